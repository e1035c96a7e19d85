// A picture page of the main loop: the picture alone on the screen until a
// key or a click; F2 saves the picture meanwhile.
#pragma once

#include <string_view>

// ShowPicturePage, the wait, and the 640x480 mode back. A name that is no
// picture returns at once, without a wait.
void ViewPicture(std::string_view name);
// The wait at the end of a picture page.
void WaitAfterPicture(std::string_view name);
