// What the page's text layer shows: the words of the screen, handed to the
// page whenever they may have changed, in step with the canvas.
#pragma once

namespace web_text {

// Forgets what the layer shows; the next Update sends the words again.
void Reset();
// Sends the words of the screen to the page if they changed since the last time.
void Update();

}  // namespace web_text
