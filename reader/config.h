// The settings that survive between runs: text brightness and ten
// bookmarks, one 772-byte record in kalvor02.CFG.
#pragma once

#include <cstdint>

#include "base/pstring.h"

struct BookmarkSlot {
  PString<12> Target;  // empty: the slot is unused
  PString<60> Title;
  uint16_t Page;
  uint8_t Link;
};

constexpr int BookmarkCount = 10;
constexpr int ConfigRecordBytes = 772;

struct ConfigRecord {
  uint8_t Reserved;
  uint8_t TextBrightness;
  BookmarkSlot Bookmarks[BookmarkCount];
};

struct ConfigState {
  ConfigRecord Record;
  String255 ConfigPath;
};
extern ConfigState Config;

void ResetConfig();

// The record's file layout, little-endian.
void EncodeConfigRecord(const ConfigRecord& record, uint8_t bytes[ConfigRecordBytes]);
void DecodeConfigRecord(const uint8_t bytes[ConfigRecordBytes], ConfigRecord& record);

void LoadConfig();
void SaveConfig();
