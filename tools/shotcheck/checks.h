// One line of a screen check file, run against the shots of a case:
//
//   cells FILE X Y FG BG |TEXT|   the cells DrawText would paint for TEXT at
//                                 (X, Y) (UTF-8, between the first and the
//                                 last bar) are there, in FG on BG
//   index FILE X Y N              pixel (X, Y) has palette index N
//   palette FILE N R G B          palette entry N shows red, green, blue
//   same FILE1 FILE2 [X1 Y1 X2 Y2]  the two shots are equal in the rectangle
//                                 (both edges included; the whole screen
//                                 without one): the same indices, showing
//                                 the same colours
#pragma once

#include <string>

// "" when the check holds; otherwise what is wrong. A line that is no check
// sets malformed and says why.
std::string RunCheck(const std::string& line, const std::string& shotsDir, bool& malformed);
