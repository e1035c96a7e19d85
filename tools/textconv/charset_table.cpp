#include "tools/textconv/charset_table.h"

#include <array>

namespace textconv {
namespace {

// Code page 437 from 0x80 up, with the nine codes that hold the Hungarian
// capitals and small letters it lacks, and the section sign at 0x9D.
constexpr std::array<char32_t, 128> kHighHalf = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'Í', U'Ä', U'Á',
    U'É', U'æ', U'Æ', U'ő', U'ö', U'Ó', U'ű', U'Ú', U'Ű', U'Ö', U'Ü', U'¢', U'£', U'§', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'Ő', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', 0,
};

// The symbols that code page 437 shows for the bytes below 0x20 (0x00 is blank).
constexpr std::array<char32_t, 32> kLowSymbols = {
    0,     U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', 0,     U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

}  // namespace

std::optional<uint8_t> CharsetByteOf(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return static_cast<uint8_t>(cp);
  if (cp == U'⌂') return 0x7F;
  for (size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<uint8_t>(0x80 + i);
  }
  for (size_t i = 0; i < kLowSymbols.size(); ++i) {
    if (kLowSymbols[i] != 0 && kLowSymbols[i] == cp) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}

}  // namespace textconv
