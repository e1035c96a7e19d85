// The page shown, as reading aloud takes it from the screen's words.
#include "platform/pc/screen_text.h"
#include "platform/speech/reading.h"

namespace speech {
namespace {

// The screen's text cells.
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

int Characters(const std::string& utf8) {
  int count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The line's words without the blanks around them, and the cells they cover.
ShownLine LineOf(const pc::ScreenTextLine& line) {
  const size_t first = line.text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = line.text.find_last_not_of(' ');
  std::string words = line.text.substr(first, last - first + 1);
  const int cells = Characters(words);
  // Blanks are one byte each, so `first` counts the cells before the words.
  return {std::move(words),
          {line.x + static_cast<int>(first) * CellWidth, line.y, cells * CellWidth, CellHeight}};
}

}  // namespace

ShownPage CurrentPage() {
  const pc::ScreenText text = pc::CurrentScreenText();
  ShownPage page;
  page.title = LineOf(text.title);
  for (const pc::ScreenTextLine& line : text.lines) page.lines.push_back(LineOf(line));
  return page;
}

uint64_t PageVersion() { return pc::ScreenTextVersion(); }

}  // namespace speech
