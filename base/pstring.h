// The program's strings: single bytes in the program's character set, a
// length and a fixed capacity (at most 255). Assigning or appending more than
// the capacity keeps the first characters, as the program's records expect.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <size_t Capacity>
struct PString {
  static_assert(Capacity >= 1 && Capacity <= 255);
  uint8_t length = 0;
  char chars[Capacity] = {};

  // Character i, counted from 1 as the program counts.
  char& at1(size_t i) {
    assert(i >= 1 && i <= Capacity);
    return chars[i - 1];
  }
  char at1(size_t i) const {
    assert(i >= 1 && i <= Capacity);
    return chars[i - 1];
  }
  std::string_view view() const { return std::string_view(chars, length); }
};

using String255 = PString<255>;

template <size_t N>
void Assign(PString<N>& target, std::string_view source) {
  target.length = static_cast<uint8_t>(source.size() < N ? source.size() : N);
  if (target.length > 0) std::memcpy(target.chars, source.data(), target.length);
}

template <size_t N, size_t M>
void Assign(PString<N>& target, const PString<M>& source) {
  Assign(target, source.view());
}

template <size_t N>
void Append(PString<N>& target, char c) {
  if (target.length < N) target.chars[target.length++] = c;
}

template <size_t N>
void Append(PString<N>& target, std::string_view source) {
  for (char c : source) Append(target, c);
}

template <size_t N>
PString<N> MakePString(std::string_view source) {
  PString<N> s;
  Assign(s, source);
  return s;
}

template <size_t N>
bool operator==(const PString<N>& a, std::string_view b) {
  return a.view() == b;
}

template <size_t N, size_t M>
bool operator==(const PString<N>& a, const PString<M>& b) {
  return a.view() == b.view();
}

// A null-terminated copy, for the platform's path arguments.
template <size_t N>
std::string ToCString(const PString<N>& s) {
  return std::string(s.view());
}
