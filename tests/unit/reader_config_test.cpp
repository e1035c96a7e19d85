// The settings file: its record layout, where it is read from and written to,
// its defaults, and what survives a failing write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/pictures.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "tests/support/fixture_archive.h"

namespace {

constexpr size_t RecordBytes = 772;

// A record as the file holds it: the brightness at byte 1 and, when a target
// is given, bookmark slot 0 filled in.
std::string RecordFile(uint8_t brightness, const std::string& target = "", uint16_t page = 0) {
  std::string bytes(RecordBytes, '\0');
  bytes[1] = static_cast<char>(brightness);
  if (!target.empty()) {
    bytes[2] = static_cast<char>(target.size());
    bytes.replace(3, target.size(), target);
    bytes[2 + 74] = static_cast<char>(page & 0xFF);
    bytes[2 + 75] = static_cast<char>(page >> 8);
  }
  return bytes;
}

struct Place {
  std::string current;  // the folder the program runs in
  std::string driveC;   // the folder of C:\ (empty: no drive C)
  std::string CurrentFile() const { return current + "/kalvor02.CFG"; }
  std::string DriveCFile() const { return driveC + "/kalvor02.CFG"; }
  std::string FallbackFile() const { return driveC + "/kalvor02/kalvor02.CFG"; }
};

Place Start(bool withDriveC = true) {
  pc::MachineConfig config;
  if (withDriveC) config.driveCRoot = MakeTempFolder();
  Fixture fixture = MakeFixtureArchive({}, 0x5A, config);
  ResetConfig();
  ResetPictures();
  return {fixture.folder, config.driveCRoot};
}

void MakeHostReadOnly(const std::string& path) { chmod(path.c_str(), 0444); }

bool HostReadOnly(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

uint16_t DosAttributesOf(const char* path) {
  uint16_t attributes = 0xFFFF;
  platform::DosGetAttributes(path, attributes);
  return attributes;
}

bool NoBookmarks() {
  for (const BookmarkSlot& slot : Config.Record.Bookmarks) {
    if (slot.Target.length != 0) return false;
  }
  return true;
}

TEST(ConfigRecord, EveryFieldHasItsPlaceInTheFile) {
  ConfigRecord record{};
  record.Reserved = 0x11;
  record.TextBrightness = 0x22;
  Assign(record.Bookmarks[0].Target, "KAL02-01.TXT");
  Assign(record.Bookmarks[0].Title, "Bevezet\x93");
  record.Bookmarks[0].Page = 0x1234;
  record.Bookmarks[0].Link = 0x56;
  Assign(record.Bookmarks[9].Target, "HELP.TXT");
  Assign(record.Bookmarks[9].Title, std::string(60, 'T'));
  record.Bookmarks[9].Page = 0xABCD;
  record.Bookmarks[9].Link = 0xEF;

  uint8_t bytes[RecordBytes];
  EncodeConfigRecord(record, bytes);
  const std::string file(reinterpret_cast<const char*>(bytes), RecordBytes);
  EXPECT_EQ(bytes[0], 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  // Slot 0 from byte 2: target (length + 12), title (length + 60), page, link.
  EXPECT_EQ(bytes[2], 12);
  EXPECT_EQ(file.substr(3, 12), "KAL02-01.TXT");
  EXPECT_EQ(bytes[15], 8);
  EXPECT_EQ(file.substr(16, 8), "Bevezet\x93");
  EXPECT_EQ(bytes[76], 0x34);
  EXPECT_EQ(bytes[77], 0x12);
  EXPECT_EQ(bytes[78], 0x56);
  // Slot 9 from byte 2 + 9 x 77 = 695; its link is the file's last byte.
  EXPECT_EQ(bytes[695], 8);
  EXPECT_EQ(file.substr(696, 8), "HELP.TXT");
  EXPECT_EQ(bytes[708], 60);
  EXPECT_EQ(file.substr(709, 60), std::string(60, 'T'));
  EXPECT_EQ(bytes[769], 0xCD);
  EXPECT_EQ(bytes[770], 0xAB);
  EXPECT_EQ(bytes[771], 0xEF);
  // The slots between are empty.
  for (int slot = 1; slot < 9; ++slot) EXPECT_EQ(bytes[2 + 77 * slot], 0) << slot;

  ConfigRecord back{};
  DecodeConfigRecord(bytes, back);
  EXPECT_EQ(back.Reserved, 0x11);
  EXPECT_EQ(back.TextBrightness, 0x22);
  EXPECT_EQ(back.Bookmarks[0].Target.view(), "KAL02-01.TXT");
  EXPECT_EQ(back.Bookmarks[0].Title.view(), "Bevezet\x93");
  EXPECT_EQ(back.Bookmarks[0].Page, 0x1234);
  EXPECT_EQ(back.Bookmarks[0].Link, 0x56);
  EXPECT_EQ(back.Bookmarks[9].Target.view(), "HELP.TXT");
  EXPECT_EQ(back.Bookmarks[9].Title.view(), std::string(60, 'T'));
  EXPECT_EQ(back.Bookmarks[9].Page, 0xABCD);
  EXPECT_EQ(back.Bookmarks[9].Link, 0xEF);
  EXPECT_EQ(back.Bookmarks[5].Target.length, 0);
}

TEST(ConfigRecord, LengthBytesBeyondTheCapacityKeepTheFieldsWhole) {
  uint8_t bytes[RecordBytes] = {};
  bytes[2] = 200;       // target of slot 0
  bytes[2 + 13] = 255;  // title of slot 0
  for (int i = 3; i < 3 + 12; ++i) bytes[i] = 'A';
  for (int i = 16; i < 16 + 60; ++i) bytes[i] = 'B';
  ConfigRecord record{};
  DecodeConfigRecord(bytes, record);
  EXPECT_EQ(record.Bookmarks[0].Target.view(), std::string(12, 'A'));
  EXPECT_EQ(record.Bookmarks[0].Title.view(), std::string(60, 'B'));
}

TEST(LoadConfig, WithoutAFileTheDefaultsHoldAndTheExitWritesOne) {
  Place place = Start();
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 180);
  EXPECT_EQ(Config.Record.Reserved, 0);
  EXPECT_TRUE(NoBookmarks());
  EXPECT_EQ(Pictures.UiColours[0].Red, 180);
  EXPECT_EQ(Pictures.UiColours[0].Green, 180);
  EXPECT_EQ(Pictures.UiColours[0].Blue, 180);

  SaveConfig();
  const std::string written = ReadHostFile(place.CurrentFile());
  ASSERT_EQ(written.size(), RecordBytes);
  EXPECT_EQ(written, RecordFile(180));
  EXPECT_FALSE(Exists(place.current + "/kalvor02.$$$"));
  EXPECT_FALSE(Exists(place.DriveCFile()));
  EXPECT_FALSE(Exists(place.driveC + "/kalvor02"));
}

TEST(LoadConfig, TheBrightnessAndBookmarksOfTheFileAreTaken) {
  struct Case {
    const char* what;
    std::string file;
    uint8_t brightness;
    bool bookmark;
  };
  const Case cases[] = {
      {"a full record", RecordFile(90, "KAL02-03.TXT", 4), 90, true},
      {"772 zero bytes: black text", std::string(RecordBytes, '\0'), 0, false},
      {"a short file: the defaults", RecordFile(90, "KAL02-03.TXT", 4).substr(0, RecordBytes - 1), 180,
       false},
      {"an empty file: the defaults", "", 180, false},
      {"one byte: the defaults", "\x50", 180, false},
      {"773 bytes: the first 772 are the record", RecordFile(90, "KAL02-03.TXT", 4) + "x", 90, true},
      {"100,000 bytes: the first 772 are the record",
       RecordFile(90, "KAL02-03.TXT", 4) + std::string(100000 - RecordBytes, '\xEF'), 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    WriteHostFile(place.CurrentFile(), c.file);
    LoadConfig();
    EXPECT_EQ(Config.Record.TextBrightness, c.brightness);
    const RgbTriple& text = Pictures.UiColours[0];
    EXPECT_TRUE(text.Red == c.brightness && text.Green == c.brightness && text.Blue == c.brightness);
    EXPECT_EQ(!NoBookmarks(), c.bookmark);
    if (c.bookmark) {
      EXPECT_EQ(Config.Record.Bookmarks[0].Target.view(), "KAL02-03.TXT");
      EXPECT_EQ(Config.Record.Bookmarks[0].Page, 4);
    }
  }
}

// Random bytes are a record like any other: whatever they say is taken, and
// written back unchanged where the program did not change it.
TEST(LoadConfig, RandomBytesAreReadAndWrittenBackAsTheyCame) {
  std::string bytes(RecordBytes, '\0');
  uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245 + 12345;
    b = static_cast<char>(state >> 16);
  }
  Place place = Start();
  WriteHostFile(place.CurrentFile(), bytes);
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, static_cast<uint8_t>(bytes[1]));
  SaveConfig();
  const std::string back = ReadHostFile(place.CurrentFile());
  ASSERT_EQ(back.size(), RecordBytes);
  EXPECT_EQ(back.substr(0, 2), bytes.substr(0, 2));
}

TEST(LoadConfig, DriveCsFileIsPreferredAndWrittenBackThere) {
  Place place = Start();
  WriteHostFile(place.DriveCFile(), RecordFile(50));
  WriteHostFile(place.CurrentFile(), RecordFile(90));
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 50);
  Config.Record.TextBrightness = 77;
  SaveConfig();
  EXPECT_EQ(ReadHostFile(place.DriveCFile()), RecordFile(77));
  EXPECT_EQ(ReadHostFile(place.CurrentFile()), RecordFile(90));
  EXPECT_FALSE(Exists(place.driveC + "/kalvor02.$$$"));
}

TEST(LoadConfig, AReadOnlyFileIsReadButTheRecordGoesToTheFallbackFolder) {
  Place place = Start();
  const std::string old = RecordFile(60, "HELP.TXT", 2);
  WriteHostFile(place.CurrentFile(), old);
  MakeHostReadOnly(place.CurrentFile());
  ASSERT_EQ(platform::DosSetAttributes("kalvor02.CFG", platform::DosAttrReadOnly | platform::DosAttrHidden),
            0);

  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 60);
  EXPECT_EQ(Config.Record.Bookmarks[0].Target.view(), "HELP.TXT");
  // Its attributes are put back after the read.
  EXPECT_EQ(DosAttributesOf("kalvor02.CFG"), platform::DosAttrReadOnly | platform::DosAttrHidden);
  EXPECT_TRUE(HostReadOnly(place.CurrentFile()));

  Config.Record.TextBrightness = 61;
  SaveConfig();
  EXPECT_EQ(ReadHostFile(place.CurrentFile()), old);
  EXPECT_EQ(ReadHostFile(place.FallbackFile()), RecordFile(61, "HELP.TXT", 2));
  EXPECT_EQ(Config.ConfigPath.view(), "C:\\kalvor02\\kalvor02.CFG");
  EXPECT_FALSE(Exists(place.current + "/kalvor02.$$$"));

  // The next start reads the record that was saved.
  ResetConfig();
  ResetPictures();
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 61);
  EXPECT_EQ(Config.ConfigPath.view(), "C:\\kalvor02\\kalvor02.CFG");
}

// Wherever the exit had to put the record, the next start reads it.
TEST(SaveConfig, TheNextStartReadsWhatTheExitSaved) {
  struct Case {
    const char* what;
    void (*prepare)(const Place& place);
    bool withFile;  // a record in the current folder before the first run
  };
  const Case cases[] = {
      {"the folder cannot be written, no file", [](const Place& p) { chmod(p.current.c_str(), 0555); },
       false},
      {"the folder cannot be written, a file in it", [](const Place& p) { chmod(p.current.c_str(), 0555); },
       true},
      {"a folder of the new record's name, no file",
       [](const Place& p) { std::filesystem::create_directory(p.current + "/kalvor02.$$$"); }, false},
      {"a folder of the new record's name, a file",
       [](const Place& p) { std::filesystem::create_directory(p.current + "/kalvor02.$$$"); }, true},
      {"a folder of the file's name",
       [](const Place& p) { std::filesystem::create_directory(p.CurrentFile()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    if (c.withFile) WriteHostFile(place.CurrentFile(), RecordFile(60));
    c.prepare(place);
    LoadConfig();
    Config.Record.TextBrightness = 42;
    Assign(Config.Record.Bookmarks[3].Target, "KAL02-05.TXT");
    SaveConfig();
    ResetConfig();
    ResetPictures();
    LoadConfig();
    EXPECT_EQ(Config.Record.TextBrightness, 42);
    EXPECT_EQ(Config.Record.Bookmarks[3].Target.view(), "KAL02-05.TXT");
    chmod(place.current.c_str(), 0755);
  }
}

// Another user's file (mode 644) in a folder this user may write: the record
// is read, the file is never replaced, and what the run saved is what the next
// start reads. The child process gives up root to be that other user.
TEST(LoadConfig, AFileOfAnotherOwnerIsReadAndNeverReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  Place place = Start();
  const std::string theirs = RecordFile(60, "HELP.TXT", 2);
  WriteHostFile(place.CurrentFile(), theirs);
  chmod(place.CurrentFile().c_str(), 0644);
  chmod(place.current.c_str(), 0777);
  chmod(place.driveC.c_str(), 0777);
  const auto runAsAnotherUser = [&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) std::exit(2);
    const auto check = [](bool ok, const char* what) {
      if (ok) return;
      std::fprintf(stderr, "failed: %s\n", what);
      std::exit(1);
    };
    check(DosAttributesOf("kalvor02.CFG") & platform::DosAttrReadOnly, "read-only attribute");
    LoadConfig();
    check(Config.Record.TextBrightness == 60, "brightness read");
    check(Config.Record.Bookmarks[0].Target.view() == "HELP.TXT", "bookmark read");
    Config.Record.TextBrightness = 61;
    SaveConfig();
    check(ReadHostFile(place.CurrentFile()) == theirs, "their file kept");
    ResetConfig();
    ResetPictures();
    LoadConfig();
    check(Config.Record.TextBrightness == 61, "the saved record read back");
    std::exit(0);
  };
  EXPECT_EXIT(runAsAnotherUser(), testing::ExitedWithCode(0), "");
}

TEST(LoadConfig, AFailedReadLeavesTheAttributesClearedAndTheFileWritable) {
  Place place = Start();
  WriteHostFile(place.CurrentFile(), RecordFile(60).substr(0, 100));
  MakeHostReadOnly(place.CurrentFile());
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 180);
  EXPECT_EQ(DosAttributesOf("kalvor02.CFG"), 0);
  EXPECT_FALSE(HostReadOnly(place.CurrentFile()));
  // So the exit replaces the short file where it is.
  SaveConfig();
  EXPECT_EQ(ReadHostFile(place.CurrentFile()), RecordFile(180));
  EXPECT_FALSE(Exists(place.FallbackFile()));
}

TEST(LoadConfig, AFailingCloseAfterTheReadIsARunTimeError) {
  Place place = Start();
  WriteHostFile(place.CurrentFile(), RecordFile(90));
  pc::InjectDosFault(pc::DosOperation::Close, 1, 6);
  EXPECT_EQ(ExitCodeOf([] { LoadConfig(); }), 6);
  EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba 6: I/O hiba");
  pc::ClearDosFaults();
}

TEST(SaveConfig, AFailingWriteLeavesTheOldRecordWhole) {
  struct Case {
    const char* what;
    pc::DosOperation operation;
    uint16_t error;
  };
  const Case cases[] = {
      {"write", pc::DosOperation::Write, 29},
      {"close", pc::DosOperation::Close, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    const std::string old = RecordFile(90, "KAL02-07.TXT", 3);
    WriteHostFile(place.CurrentFile(), old);
    LoadConfig();
    Config.Record.TextBrightness = 10;
    pc::InjectDosFault(c.operation, 1, c.error);
    EXPECT_EQ(ExitCodeOf([] { SaveConfig(); }), -1);
    pc::ClearDosFaults();
    EXPECT_EQ(ReadHostFile(place.CurrentFile()), old);
    EXPECT_FALSE(Exists(place.current + "/kalvor02.$$$"));
    // The file could be created, so the fallback folder is not tried.
    EXPECT_FALSE(Exists(place.driveC + "/kalvor02"));
  }
}

// Links in the place of the file or of its new file are never followed: the
// files they point to keep their bytes and their read-only bit, and the save
// leaves a regular file holding the record. A FIFO of the file's name neither
// blocks the start nor is read.
TEST(SaveConfig, NothingIsWrittenOrChangedThroughALinkOrAFifo) {
  struct Case {
    const char* what;
    const char* name;  // in the program's folder
    bool fifo;
  };
  const Case cases[] = {
      {"a link in the file's place", "kalvor02.CFG", false},
      {"a link in the new file's place", "kalvor02.$$$", false},
      {"a FIFO in the file's place", "kalvor02.CFG", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    const std::string elsewhere = MakeTempFolder() + "/theirs";
    const std::string theirs = RecordFile(77, "KAL02-09.TXT", 2);
    WriteHostFile(elsewhere, theirs);
    MakeHostReadOnly(elsewhere);
    const std::string inFolder = place.current + "/" + c.name;
    if (c.fifo) {
      ASSERT_EQ(mkfifo(inFolder.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink(elsewhere, inFolder);
    }
    LoadConfig();
    EXPECT_EQ(Config.Record.TextBrightness, 180) << "nothing is read through it";
    EXPECT_TRUE(HostReadOnly(elsewhere));
    Config.Record.TextBrightness = 12;
    SaveConfig();
    EXPECT_EQ(ReadHostFile(elsewhere), theirs);
    EXPECT_TRUE(HostReadOnly(elsewhere));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(place.CurrentFile())));
    EXPECT_EQ(ReadHostFile(place.CurrentFile()), RecordFile(12));
    EXPECT_FALSE(Exists(place.driveC + "/kalvor02"));
  }
}

// The new record goes to a side file first: on a full disk that one falls
// short and is removed, and the old record stays whole.
TEST(SaveConfig, AFullDiskLeavesTheOldRecordWhole) {
  Place place = Start();
  const std::string old = RecordFile(90, "KAL02-07.TXT", 3);
  WriteHostFile(place.CurrentFile(), old);
  LoadConfig();
  Config.Record.TextBrightness = 10;
  pc::LimitDiskSpace(RecordBytes - 1);
  EXPECT_EQ(ExitCodeOf([] { SaveConfig(); }), -1);
  pc::ClearDosFaults();
  EXPECT_EQ(ReadHostFile(place.CurrentFile()), old);
  EXPECT_FALSE(Exists(place.current + "/kalvor02.$$$"));
  EXPECT_FALSE(Exists(place.driveC + "/kalvor02"));
}

// The process killed at any step of the save: the next start reads the old
// record or the new one, never the defaults. With no file before, a new file
// that is whole is the record.
TEST(SaveConfig, AKillAtAnyStepNeverLosesTheRecord) {
  const pc::DosOperation steps[] = {pc::DosOperation::GetAttributes, pc::DosOperation::Delete,
                                    pc::DosOperation::Create,        pc::DosOperation::Write,
                                    pc::DosOperation::Commit,        pc::DosOperation::Close,
                                    pc::DosOperation::Replace,       pc::DosOperation::Rename};
  for (const bool withOld : {true, false}) {
    for (const pc::DosOperation step : steps) {
      for (uint32_t nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(testing::Message()
                     << "old file " << withOld << ", step " << static_cast<int>(step) << ", call " << nth);
        Place place = Start();
        if (withOld) WriteHostFile(place.CurrentFile(), RecordFile(90, "KAL02-07.TXT", 3));
        LoadConfig();
        Config.Record.TextBrightness = 10;
        Assign(Config.Record.Bookmarks[0].Target, "KAL02-01.TXT");
        pc::InjectDosKill(step, nth);
        const int exit = ExitCodeOf([] { SaveConfig(); });
        pc::ClearDosFaults();
        ResetConfig();
        ResetPictures();
        LoadConfig();
        const uint8_t brightness = Config.Record.TextBrightness;
        if (exit == pc::KilledExitCode && withOld) {
          EXPECT_TRUE(brightness == 90 || brightness == 10) << int{brightness};
        } else if (exit == pc::KilledExitCode) {
          EXPECT_TRUE(brightness == 180 || brightness == 10) << int{brightness};
          if (Exists(place.current + "/kalvor02.$$$")) {
            EXPECT_EQ(brightness, 180) << "a new file left unread";
          }
        } else {
          EXPECT_EQ(brightness, 10);
        }
        if (brightness == 10) {
          EXPECT_EQ(Config.Record.Bookmarks[0].Target.view(), "KAL02-01.TXT");
        }
      }
    }
  }
}

// A save killed after its new file was whole, when there was no file before,
// leaves that file: the next start takes the record from it.
TEST(LoadConfig, AWholeNewFileWithoutTheFileIsTheRecord) {
  struct Case {
    const char* what;
    std::string left;
    uint8_t brightness;
  };
  const Case cases[] = {
      {"whole", RecordFile(33), 33},
      {"cut short", RecordFile(33).substr(0, RecordBytes - 1), 180},
      {"too long", RecordFile(33) + "x", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    WriteHostFile(place.current + "/kalvor02.$$$", c.left);
    LoadConfig();
    EXPECT_EQ(Config.Record.TextBrightness, c.brightness);
  }
  // Beside a settings file, a new file is a leftover and the file is the record.
  Place place = Start();
  WriteHostFile(place.CurrentFile(), RecordFile(70));
  WriteHostFile(place.current + "/kalvor02.$$$", RecordFile(33));
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 70);
}

TEST(SaveConfig, WithNeitherPlaceWritableTheSettingsAreLostQuietly) {
  // No drive C: the fallback folder cannot be made either.
  Place place = Start(false);
  const std::string old = RecordFile(60);
  WriteHostFile(place.CurrentFile(), old);
  MakeHostReadOnly(place.CurrentFile());
  LoadConfig();
  Config.Record.TextBrightness = 99;
  EXPECT_EQ(ExitCodeOf([] { SaveConfig(); }), -1);
  EXPECT_EQ(ReadHostFile(place.CurrentFile()), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.current), {}), 2);  // DAT and CFG
}

TEST(SaveConfig, ADirectoryOfTheFilesNameSendsTheRecordToTheFallbackFolder) {
  Place place = Start();
  std::filesystem::create_directory(place.CurrentFile());
  LoadConfig();
  EXPECT_EQ(Config.Record.TextBrightness, 180);
  SaveConfig();
  EXPECT_TRUE(std::filesystem::is_directory(place.CurrentFile()));
  EXPECT_EQ(ReadHostFile(place.FallbackFile()), RecordFile(180));
}

// An exit that changed nothing, with the record still in its file as read,
// leaves that file as it is; any difference on the way sends it through the
// usual replacement.
TEST(SaveConfig, AnUnchangedRecordStillInItsFileIsLeftAsItIs) {
  struct Case {
    const char* what;
    void (*change)(const Place& place);
    bool kept;  // the same file afterwards, not a new one in its place
  };
  const Case cases[] = {
      {"nothing changed", [](const Place&) {}, true},
      {"a killed save's new file beside it",
       [](const Place& place) { WriteHostFile(place.current + "/kalvor02.$$$", "left"); }, true},
      {"the record changed", [](const Place&) { Config.Record.TextBrightness = 61; }, false},
      {"the file changed since",
       [](const Place& place) { WriteHostFile(place.CurrentFile(), RecordFile(90)); }, false},
      {"the file grew",
       [](const Place& place) { WriteHostFile(place.CurrentFile(), RecordFile(60, "HELP.TXT", 2) + "x"); },
       false},
      {"the file was removed", [](const Place& place) { std::remove(place.CurrentFile().c_str()); }, false},
      {"the file was hidden",
       [](const Place&) {
         ASSERT_EQ(platform::DosSetAttributes("kalvor02.CFG", platform::DosAttrHidden), 0);
       },
       false},
  };
  const auto inodeOf = [](const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place place = Start();
    WriteHostFile(place.CurrentFile(), RecordFile(60, "HELP.TXT", 2));
    LoadConfig();
    c.change(place);
    const ino_t before = inodeOf(place.CurrentFile());
    SaveConfig();
    EXPECT_EQ(ReadHostFile(place.CurrentFile()), RecordFile(Config.Record.TextBrightness, "HELP.TXT", 2));
    EXPECT_EQ(inodeOf(place.CurrentFile()) == before, c.kept);
    EXPECT_EQ(DosAttributesOf("kalvor02.CFG"), platform::DosAttrArchive);
    EXPECT_FALSE(Exists(place.current + "/kalvor02.$$$"));
  }
}

}  // namespace
