// The wait at the end of a picture page; F2 saves the picture meanwhile.
#pragma once

#include <string_view>

void WaitAfterPicture(std::string_view name);
