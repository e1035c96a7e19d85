// The words of the screen as the page's text layer receives them.
#include "platform/web/text_json.h"

#include <gtest/gtest.h>

namespace {

// The whole output is compared as one string, so the order of the keys and the absence of spaces
// are part of what is checked.
TEST(TextJson, CarriesThePlacesTheLinesAndTheLinksWithTheirTextEscaped) {
  pc::ScreenText text;
  text.title = {29, 70, "   C\xC3\xADm"};
  text.pageNumber = {544, 70, "001/002"};
  text.lines = {{11, 115, "\"id\xC3\xA9z\xC5\x91\" \\ \x01"}, {11, 131, ""}};
  pc::ScreenTextLink link;
  link.number = 1;
  link.target = "KAL02-01.TXT";
  link.page = 3;
  link.label = "Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91";
  link.x1 = 36;
  link.y1 = 116;
  link.x2 = 116;
  link.y2 = 132;
  link.line = 0;
  link.column = 3;
  text.links = {link};
  EXPECT_EQ(web_text::ScreenTextJson(text, 640, 480),
            "{\"width\":640,\"height\":480,\"textMode\":false,"
            "\"title\":{\"x\":29,\"y\":70,\"text\":\"   C\xC3\xADm\"},"
            "\"pageNumber\":{\"x\":544,\"y\":70,\"text\":\"001/002\"},"
            "\"lines\":[{\"x\":11,\"y\":115,\"text\":\"\\\"id\xC3\xA9z\xC5\x91\\\" \\\\ \\u0001\"},"
            "{\"x\":11,\"y\":131,\"text\":\"\"}],"
            "\"links\":[{\"number\":1,\"target\":\"KAL02-01.TXT\",\"page\":3,"
            "\"label\":\"Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91\",\"x1\":36,\"y1\":116,\"x2\":116,\"y2\":132,"
            "\"line\":0,\"column\":3}]}");
  // An untouched screen still gives every key: title and page number as objects with zeros and
  // empty text, lines and links as empty lists.
  pc::ScreenText screen;
  screen.textMode = true;
  EXPECT_EQ(web_text::ScreenTextJson(screen, 640, 400),
            "{\"width\":640,\"height\":400,\"textMode\":true,\"title\":{\"x\":0,\"y\":0,\"text\":\"\"},"
            "\"pageNumber\":{\"x\":0,\"y\":0,\"text\":\"\"},\"lines\":[],\"links\":[]}");
}

}  // namespace
