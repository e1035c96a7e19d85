/*
 * Builds the fixed table of key presses and mouse clicks from which ActionOf picks by input byte,
 * using small constexpr helpers that fill the unused fields with zero.
 */
#include "fuzz/fuzz_actions.h"

namespace fuzz {

namespace {

constexpr Action Key(uint8_t character, uint8_t scan = 0) {
  return {Action::Kind::Key, character, scan, 0, 0};
}
// Extended keys carry character 0, and the scan code alone tells them apart.
constexpr Action Extended(uint8_t scan) { return {Action::Kind::Key, 0, scan, 0, 0}; }
constexpr Action Left(int x, int y) { return {Action::Kind::LeftClick, 0, 0, x, y}; }
constexpr Action Right(int x, int y) { return {Action::Kind::RightClick, 0, 0, x, y}; }

}  // namespace

// Order matters: a byte selects by remainder, so with 42 entries byte 43 gives index 1, the key
// 1Bh. Adding or moving entries changes what stored inputs do.
const Action Actions[] = {
    Key(0x0D),      Key(0x1B),      Key(0x08),      Key('\t'),      Extended(0x48),  Extended(0x50),
    Extended(0x4B), Extended(0x4D), Extended(0x49), Extended(0x51), Extended(0x47),  Extended(0x4F),
    Extended(0x3B), Extended(0x3C), Extended(0x44), Extended(0x10), Extended(0x78),  Extended(0x7A),
    Extended(0x81), Key('1'),       Key('3'),       Key('0'),       Key('['),        Key(']'),
    Key('k'),       Key('i'),       Key('n'),       Key('a'),       Key(' '),        Left(570, 420),
    Left(610, 420), Left(570, 440), Left(600, 440), Left(610, 460), Left(100, 75),   Left(560, 75),
    Left(10, 250),  Left(630, 250), Left(60, 117),  Left(300, 250), Right(300, 250), Right(570, 420),
};
const size_t ActionCount = sizeof Actions / sizeof Actions[0];

}  // namespace fuzz
