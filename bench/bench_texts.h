// Deterministic texts for the benchmarks: words of Hungarian prose in the
// program's character set, laid out in lines of a fixed visible width.
#pragma once

#include <cstdint>
#include <string>

// A small linear congruential generator: the same bytes on every run, so that
// figures from different runs compare.
struct BenchRandom {
  uint32_t state = 12345;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
  uint32_t Below(uint32_t bound) { return Next() % bound; }
};

// Accented letters in the program's character set (\xA0 a-acute, \x82
// e-acute, \xA1 i-acute, \xA2 o-acute, \x94 o-umlaut, \x93 o-double-acute,
// \xA3 u-acute, \x81 u-umlaut).
inline const char* const BenchWords[] = {
    "a",           "az",         "\x82s",       "hogy",     "nem",           "volt",
    "alma",        "k\x94nyv",   "olvas\xA2",   "g\x82p",   "program",       "f\xA0jl",
    "mem\xA2ria",  "lemez",      "sz\x94veg",   "oldal",    "k\x82p",        "sz\xA1n",
    "\xA3js\xA0g", "cikk",       "\x81zenet",   "tart\xA2", "h\xA0l\xA2zat", "gyors",
    "lass\xA3",    "\x94r\x94m", "v\x82g\x81l", "m\xA0sik", "ut\xA0n",       "el\x93tt",
    "minden",      "sok"};
inline constexpr int BenchWordCount = sizeof(BenchWords) / sizeof(BenchWords[0]);

// One line of exactly width visible characters (words and single blanks,
// padded with blanks), without its line end.
inline std::string BenchLine(BenchRandom& random, int width) {
  std::string line;
  while (true) {
    std::string word = BenchWords[random.Below(BenchWordCount)];
    size_t needed = line.empty() ? word.size() : word.size() + 1;
    if (line.size() + needed > static_cast<size_t>(width)) break;
    if (!line.empty()) line += ' ';
    line += word;
  }
  line.resize(static_cast<size_t>(width), ' ');
  return line;
}

// Title line, then lines of width characters, each ended with CR LF, until
// the body holds at least bytes bytes.
inline std::string BenchText(BenchRandom& random, const std::string& title, size_t bytes, int width = 76) {
  std::string text = title + "\r\n";
  while (text.size() < bytes) text += BenchLine(random, width) + "\r\n";
  return text;
}

inline uint16_t BenchPagesOf(const std::string& text) {
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  size_t bodyLines = lines > 0 ? lines - 1 : 0;
  return static_cast<uint16_t>((bodyLines + 17) / 18);
}
