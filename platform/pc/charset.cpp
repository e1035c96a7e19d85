/*
 * Converts between the program's single-byte characters and Unicode, and between Unicode and
 * UTF-8. Two constant tables give the byte-to-character direction, and the reverse direction
 * searches the same tables, so a change to an entry takes effect both ways. The string functions
 * work one character at a time through these lookups and the UTF-8 encoder and decoder. Nothing is
 * kept between calls.
 */
#include "platform/pc/charset.h"

namespace charset {
namespace {

// Code page 437, bytes 0x00-0x1F and 0x7F-0xFF (0x20-0x7E are ASCII).
constexpr char16_t LowSymbols[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by byte - 0x80, so the order of the entries is the mapping itself: an entry added or
// dropped would shift all that follow.
constexpr char16_t HighCharacters[128] = {
    // 0x80
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00CD /* I acute */,
    0x00C4,
    0x00C1 /* A acute */,
    // 0x90
    0x00C9,
    0x00E6,
    0x00C6,
    0x0151 /* o double acute */,
    0x00F6,
    0x00D3 /* O acute */,
    0x0171 /* u double acute */,
    0x00DA /* U acute */,
    0x0170 /* U double acute */,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A7 /* section sign */,
    0x20A7,
    0x0192,
    // 0xA0
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x0150 /* O double acute */,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    // 0xB0
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    // 0xC0
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    // 0xD0
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    // 0xE0
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    // 0xF0
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

// The graphics table has the square root sign U+221A here. The letter also has its own byte 0x96,
// which is what FromUnicode returns, so a text screen byte 0xFB does not come back as 0xFB.
constexpr uint8_t TextModeDoubleAcuteU = 0xFB;
// LowSymbols holds U+00A7 as well, at 0x15, and would be searched first, so FromUnicode answers
// with this byte before its loops. A byte 0x15 taken to Unicode and back therefore becomes 0x9D.
constexpr uint8_t SectionSign = 0x9D;

}  // namespace

char32_t ToUnicode(uint8_t byte) {
  if (byte < 0x20) return LowSymbols[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return 0x2302;
  return HighCharacters[byte - 0x80];
}

char32_t ToUnicodeTextMode(uint8_t byte) { return byte == TextModeDoubleAcuteU ? 0x0171 : ToUnicode(byte); }

int FromUnicode(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  // The section sign is at two places; the program writes it at 0x9D.
  if (codePoint == 0x00A7) return SectionSign;
  // Byte 0x7F is reached from two code points: U+007F by the ASCII rule above and the house symbol
  // U+2302 here.
  if (codePoint == 0x2302) return 0x7F;
  // Index 0 is U+0000, which the ASCII rule has already answered.
  for (int i = 1; i < 32; ++i) {
    if (LowSymbols[i] == codePoint) return i;
  }
  for (int i = 0; i < 128; ++i) {
    if (HighCharacters[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

// The lead byte carries the length and the top bits, and each further byte carries six bits.
// U+0151 gives 0xC0 | 5 and 0x80 | 0x11, the bytes C5 91.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// On failure codePoint is left unset, so callers must look at the length first. C5 91 starts with
// value 5 and ends as (5 << 6) | 0x11 = 0x151, length 2.
size_t DecodeUtf8(std::string_view s, size_t offset, char32_t& codePoint) {
  if (offset >= s.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(offset);
  size_t length;
  char32_t value;
  // The lowest value that needs this length. C0 AF would decode to 0x2F, below 0x80, and is
  // refused as overlong.
  char32_t smallest;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and the loop below may then read all its
  // bytes.
  if (offset + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = byte(offset + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

std::string BytesToUtf8(std::string_view bytes, Screen screen, Controls controls) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss the
    // table ranges.
    const auto b = static_cast<uint8_t>(ch);
    if ((b < 0x20 || b == 0x7F) && controls == Controls::Keep) {
      out.push_back(ch);
    } else if (b == 0x00) {
      // ToUnicode would give U+0000 and put a zero byte into the text. The blank is one-way: it
      // converts back to 0x20.
      out.push_back(' ');
    } else {
      AppendUtf8(out, screen == Screen::Text ? ToUnicodeTextMode(b) : ToUnicode(b));
    }
  }
  return out;
}

// The output is cleared before the input is read, so utf8 must not view the same string.
bool Utf8ToBytes(std::string_view utf8, std::string& bytes, size_t* badOffset) {
  bytes.clear();
  size_t offset = 0;
  while (offset < utf8.size()) {
    char32_t c;
    const size_t length = DecodeUtf8(utf8, offset, c);
    // c is set only when the length is not 0, so the lookup must stay behind this test. Both kinds
    // of failure meet in -1.
    const int b = length == 0 ? -1 : FromUnicode(c);
    if (b < 0) {
      if (badOffset != nullptr) *badOffset = offset;
      return false;
    }
    bytes.push_back(static_cast<char>(b));
    offset += length;
  }
  return true;
}

}  // namespace charset
