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
  bool Unsaved;                          // changed since written, for a host that keeps settings at once
  uint32_t ChangedAtTicks;               // when, on the BIOS tick count
  bool Read;                             // the record came whole from ConfigPath's file
  uint8_t ReadBytes[ConfigRecordBytes];  // as it was read
};
extern ConfigState Config;

void ResetConfig();

// The record's file layout, little-endian.
void EncodeConfigRecord(const ConfigRecord& record, uint8_t bytes[ConfigRecordBytes]);
void DecodeConfigRecord(const uint8_t bytes[ConfigRecordBytes], ConfigRecord& record);

void LoadConfig();
void SaveConfig();

// For a host that keeps settings at once (it may stop without the exit):
// a bookmark is written when stored, and the brightness once it has rested
// for a moment, so that holding a key does not write at every step. Other
// hosts keep both for the exit's save.
void SaveSettingsNow();
void NoteSettingsChanged();
// Writes what NoteSettingsChanged noted, once it has rested.
void SaveSettingsWhenQuiet();
