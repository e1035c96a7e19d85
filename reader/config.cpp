#include "reader/config.h"

#include <cstring>

#include "base/run_time_error.h"
#include "graphics/pictures.h"
#include "platform/platform.h"

namespace {

constexpr const char* ConfigFileName = "kalvor02.CFG";
constexpr const char* DriveCConfig = "C:\\kalvor02.CFG";
constexpr const char* FallbackFolder = "C:\\kalvor02";
constexpr const char* FallbackConfig = "C:\\kalvor02\\kalvor02.CFG";
// The new record is written and committed under this name beside the old one
// and then takes its place in one step, so neither a write that fails half
// way nor a kill at any point loses the record.
constexpr const char* NewRecordName = "kalvor02.$$$";

constexpr int SlotBytes = 77;

// About half a second without a further change.
constexpr uint32_t QuietTicks = 9;

template <size_t N>
void PutString(uint8_t* field, const PString<N>& s) {
  field[0] = s.length;
  std::memcpy(field + 1, s.chars, N);
}

template <size_t N>
void GetString(const uint8_t* field, PString<N>& s) {
  s.length = field[0] <= N ? field[0] : N;
  std::memcpy(s.chars, field + 1, N);
}

// The folder part of a path, with its trailing backslash ("" for none).
String255 FolderOf(const String255& path) {
  std::string_view view = path.view();
  size_t cut = view.find_last_of("\\:");
  return MakePString<255>(cut == std::string_view::npos ? std::string_view() : view.substr(0, cut + 1));
}

// A read-only file, or a directory of that name, cannot be created anew.
bool CannotBeCreated(const char* path) {
  uint16_t attributes = 0;
  return platform::DosGetAttributes(path, attributes) == 0 &&
         (attributes & (platform::DosAttrReadOnly | platform::DosAttrDirectory)) != 0;
}

bool Exists(const char* path) {
  uint16_t attributes = 0;
  return platform::DosGetAttributes(path, attributes) == 0;
}

std::string NewRecordPath(const String255& path) {
  String255 fresh = FolderOf(path);
  Append(fresh, NewRecordName);
  return ToCString(fresh);
}

enum class RecordWrite { NotCreated, Incomplete, Written };

RecordWrite WriteWholeRecord(const char* path, const uint8_t bytes[ConfigRecordBytes]) {
  platform::DosHandle handle;
  if (platform::DosCreate(path, 0, handle) != 0) return RecordWrite::NotCreated;
  uint16_t written = 0;
  bool ok =
      platform::DosWrite(handle, bytes, ConfigRecordBytes, written) == 0 && written == ConfigRecordBytes;
  ok = ok && platform::DosCommit(handle) == 0;
  ok = platform::DosClose(handle) == 0 && ok;
  return ok ? RecordWrite::Written : RecordWrite::Incomplete;
}

// Writes the record to path through a new file beside it. False when the new
// file cannot be created there (or path cannot be created), which sends the
// caller to the fallback place.
bool WriteRecordTo(const String255& path, const uint8_t bytes[ConfigRecordBytes]) {
  std::string target = ToCString(path);
  if (CannotBeCreated(target.c_str())) return false;
  const std::string freshName = NewRecordPath(path);
  // Whatever holds the name (the file of a killed save, a link) makes way.
  platform::DosDelete(freshName.c_str());
  RecordWrite result = WriteWholeRecord(freshName.c_str(), bytes);
  // No new file beside it (the folder cannot be written, or something of that
  // name stands there): the record may still go into the file itself.
  if (result == RecordWrite::NotCreated)
    return WriteWholeRecord(target.c_str(), bytes) != RecordWrite::NotCreated;
  // Where the new file cannot take the old one's place, the old record stays.
  if (result == RecordWrite::Written && platform::DosReplace(freshName.c_str(), target.c_str()) == 0)
    return true;
  platform::DosDelete(freshName.c_str());
  return true;
}

// True when path's file holds exactly bytes and looks as a new file put in its
// place would (a plain file DOS has written); a save there would leave it the
// same, so only the name a killed save may have left is cleared.
bool StillHolds(const String255& path, const uint8_t bytes[ConfigRecordBytes]) {
  const std::string target = ToCString(path);
  uint16_t attributes = 0;
  if (platform::DosGetAttributes(target.c_str(), attributes) != 0 || attributes != platform::DosAttrArchive)
    return false;
  platform::DosHandle handle;
  if (platform::DosOpen(target.c_str(), platform::DosReadOnly, handle) != 0) return false;
  // One byte more than a record, to see a longer file.
  uint8_t held[ConfigRecordBytes + 1];
  uint16_t count = 0;
  const bool read = platform::DosRead(handle, held, sizeof held, count) == 0;
  if (platform::DosClose(handle) != 0 || !read || count != ConfigRecordBytes ||
      std::memcmp(held, bytes, ConfigRecordBytes) != 0)
    return false;
  platform::DosDelete(NewRecordPath(path).c_str());
  return true;
}

// A save killed before its new file took the old one's place, when there was
// no old file yet, leaves only the new file: when it is whole, it is the
// record.
void TakeLeftNewRecord(const String255& path) {
  const std::string target = ToCString(path);
  if (Exists(target.c_str())) return;
  const std::string freshName = NewRecordPath(path);
  platform::DosHandle handle;
  if (platform::DosOpen(freshName.c_str(), platform::DosReadOnly, handle) != 0) return;
  uint32_t length = 0;
  const bool whole =
      platform::DosSeek(handle, 0, platform::DosFromEnd, length) == 0 && length == ConfigRecordBytes;
  platform::DosClose(handle);
  if (whole) platform::DosRename(freshName.c_str(), target.c_str());
}

ConfigState StartConfig() {
  ConfigState state{};
  Assign(state.ConfigPath, ConfigFileName);
  return state;
}

}  // namespace

// The program starts with the path of the current directory's file.
ConfigState Config = StartConfig();

void ResetConfig() { Config = StartConfig(); }

void EncodeConfigRecord(const ConfigRecord& record, uint8_t bytes[ConfigRecordBytes]) {
  std::memset(bytes, 0, ConfigRecordBytes);
  bytes[0] = record.Reserved;
  bytes[1] = record.TextBrightness;
  for (int i = 0; i < BookmarkCount; ++i) {
    const BookmarkSlot& slot = record.Bookmarks[i];
    uint8_t* field = bytes + 2 + SlotBytes * i;
    PutString(field, slot.Target);
    PutString(field + 13, slot.Title);
    field[74] = static_cast<uint8_t>(slot.Page & 0xFF);
    field[75] = static_cast<uint8_t>(slot.Page >> 8);
    field[76] = slot.Link;
  }
}

void DecodeConfigRecord(const uint8_t bytes[ConfigRecordBytes], ConfigRecord& record) {
  record.Reserved = bytes[0];
  record.TextBrightness = bytes[1];
  for (int i = 0; i < BookmarkCount; ++i) {
    BookmarkSlot& slot = record.Bookmarks[i];
    const uint8_t* field = bytes + 2 + SlotBytes * i;
    GetString(field, slot.Target);
    GetString(field + 13, slot.Title);
    slot.Page = static_cast<uint16_t>(field[74] | (field[75] << 8));
    slot.Link = field[76];
  }
}

void LoadConfig() {
  Config.Read = false;
  if (platform::DosFindFirst(DriveCConfig, 0x3F) == 0) Assign(Config.ConfigPath, DriveCConfig);
  TakeLeftNewRecord(Config.ConfigPath);
  // Where the file is missing or cannot be replaced, an earlier exit saved its
  // record in the fallback folder: that is the one to read.
  const std::string usual = ToCString(Config.ConfigPath);
  if ((!Exists(usual.c_str()) || CannotBeCreated(usual.c_str())) && Exists(FallbackConfig))
    Assign(Config.ConfigPath, FallbackConfig);
  std::string path = ToCString(Config.ConfigPath);
  uint16_t savedAttributes = 0;
  if (platform::DosGetAttributes(path.c_str(), savedAttributes) != 0) savedAttributes = 0;
  platform::DosSetAttributes(path.c_str(), 0);

  bool loaded = false;
  platform::DosHandle handle;
  // A file this user may only read (another owner's) is still read; the save
  // then leaves it alone.
  const bool opened = platform::DosOpen(path.c_str(), platform::DosReadWrite, handle) == 0 ||
                      platform::DosOpen(path.c_str(), platform::DosReadOnly, handle) == 0;
  if (opened) {
    uint8_t bytes[ConfigRecordBytes];
    uint16_t count = 0;
    if (platform::DosRead(handle, bytes, ConfigRecordBytes, count) == 0 && count == ConfigRecordBytes) {
      DecodeConfigRecord(bytes, Config.Record);
      Config.Read = true;
      std::memcpy(Config.ReadBytes, bytes, ConfigRecordBytes);
      CheckIo(platform::DosClose(handle));
      platform::DosSetAttributes(path.c_str(), savedAttributes);
      loaded = true;
    } else {
      // The attributes stay cleared, as after any failed read; the handle is
      // not kept open for the rest of the run.
      platform::DosClose(handle);
    }
  }
  if (!loaded) {
    Config.Record = ConfigRecord{};
    Config.Record.TextBrightness = Pictures.UiColours[0].Red;
  }
  uint8_t b = Config.Record.TextBrightness;
  Pictures.UiColours[0] = RgbTriple{b, b, b};
}

void SaveConfig() {
  uint8_t bytes[ConfigRecordBytes];
  EncodeConfigRecord(Config.Record, bytes);
  // The record as it was read and still in its file: written again it would
  // change nothing and only wait for the disk.
  if (Config.Read && std::memcmp(bytes, Config.ReadBytes, ConfigRecordBytes) == 0 &&
      StillHolds(Config.ConfigPath, bytes))
    return;
  if (WriteRecordTo(Config.ConfigPath, bytes)) return;
  platform::DosMakeDirectory(FallbackFolder);
  Assign(Config.ConfigPath, FallbackConfig);
  WriteRecordTo(Config.ConfigPath, bytes);
}

void SaveSettingsNow() {
  if (!platform::KeepSettingsAtOnce()) return;
  SaveConfig();
  Config.Unsaved = false;
}

void NoteSettingsChanged() {
  if (!platform::KeepSettingsAtOnce()) return;
  Config.Unsaved = true;
  Config.ChangedAtTicks = platform::BiosTickCount();
}

void SaveSettingsWhenQuiet() {
  if (!Config.Unsaved || platform::BiosTickCount() - Config.ChangedAtTicks < QuietTicks) return;
  SaveConfig();
  Config.Unsaved = false;
}
