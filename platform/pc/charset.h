// The program's character set: code page 437 with eight Hungarian letters and
// a section sign in place of nine of its characters. The text screen shows the
// same set except at 0xFB, where its font has u with double acute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace charset {

// The character a byte stands for in graphics mode. 0x00 gives U+0000 (a
// blank glyph); 0x01-0x1F and 0x7F give the code page 437 symbols.
char32_t ToUnicode(uint8_t byte);
// The same on the text screen.
char32_t ToUnicodeTextMode(uint8_t byte);
// The byte of a character, or -1 when the set lacks it. U+0000-U+007F map to
// themselves (so line breaks survive); the symbols of 0x01-0x1F map there too.
int FromUnicode(char32_t codePoint);

enum class Screen { Graphics, Text };
enum class Controls {
  Symbols,  // 0x00-0x1F and 0x7F as the glyphs the screen shows (0x00 as a blank)
  Keep      // 0x00-0x1F and 0x7F as themselves
};

std::string BytesToUtf8(std::string_view bytes, Screen screen = Screen::Graphics,
                        Controls controls = Controls::Symbols);
// False when the text is not valid UTF-8 or holds a character the set lacks;
// badOffset (if given) then receives the offset of the first such sequence
// and bytes holds the conversion up to it.
bool Utf8ToBytes(std::string_view utf8, std::string& bytes, size_t* badOffset = nullptr);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes one UTF-8 sequence at offset; returns its length (0 when invalid).
size_t DecodeUtf8(std::string_view utf8, size_t offset, char32_t& codePoint);

}  // namespace charset
