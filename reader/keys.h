// The keys the reader's prompts and loops know: characters of ordinary keys
// and scan codes of extended keys.
#pragma once

#include <cstdint>

constexpr uint8_t Backspace = 0x08;
constexpr uint8_t Enter = 0x0D;
constexpr uint8_t Escape = 0x1B;

constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanPageUp = 0x49;
constexpr uint8_t ScanPageDown = 0x51;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanF1 = 0x3B;
constexpr uint8_t ScanF2 = 0x3C;
constexpr uint8_t ScanF10 = 0x44;
constexpr uint8_t ScanAlt1 = 0x78;
constexpr uint8_t ScanAlt0 = 0x81;
