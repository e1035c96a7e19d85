// The bytes of the article markup. An escape byte introduces every command;
// the byte after it says which. The reader, the export and the generated
// pages read and write them, and so do the text converter and the packer.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint8_t MarkupEscape = 0xEF;
// Escape, quote, picture name, quote.
constexpr uint8_t PictureQuote = 0x22;
// Escape, quote, target (":" and a page), quote, label, then the link end.
constexpr uint8_t LinkQuote = 0x27;
constexpr uint8_t PageSeparator = 0x3A;
// The escape twice: the end of a link's label.
constexpr uint8_t LinkEndByte = MarkupEscape;
// Escape and a digit: the text colour of that number.
constexpr uint8_t FirstColourDigit = '0';
constexpr uint8_t LastColourDigit = '5';
// A byte the texts may carry (DOS's end-of-file mark) that is skipped.
constexpr uint8_t IgnoredByte = 0x1A;

constexpr bool IsColourDigit(uint8_t b) { return b >= FirstColourDigit && b <= LastColourDigit; }

// The commands as text, for the pages the program writes itself: colour 4
// (yellow) and back to 0, and the start and the end of a link.
constexpr std::string_view Yellow = "\xEF\x34";
constexpr std::string_view Normal = "\xEF\x30";
constexpr std::string_view LinkStart = "\xEF'";
constexpr std::string_view LinkEnd = "\xEF\xEF";
