// The question before the program ends, over the page on screen.
#pragma once

// Waits for "I" (yes), any other key, a click on the yes or no area, or a
// right click; true for yes. The cursor is left hidden.
bool ConfirmExit();
