// The words of the screen as the page's text layer takes them: one JSON
// object (see text_layer.js).
#pragma once

#include <string>

#include "platform/pc/screen_text.h"

namespace web_text {

// {"width":640,"height":480,"textMode":false,
//  "title":{"x":29,"y":70,"text":"..."},"pageNumber":{...},
//  "lines":[{"x":11,"y":115,"text":"..."},...],
//  "links":[{"number":1,"target":"KAL02-01.TXT","page":0,"label":"...",
//            "x1":..,"y1":..,"x2":..,"y2":..,"line":0,"column":3},...]}
// width and height are the frame the positions are in (640x400 in text mode).
std::string ScreenTextJson(const pc::ScreenText& text, int width, int height);

}  // namespace web_text
