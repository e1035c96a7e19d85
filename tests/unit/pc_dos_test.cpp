/*
 * Runs the DOS file services against real folders on the host and checks both sides: the DOS error
 * number or data a call returns, and what the host file system then holds. The fixture makes a
 * fresh temporary root for a test, with one folder as the current directory and a sibling as drive
 * C, and resets the machine onto them. Its small helpers expect success, while tests of failures
 * call the services directly and compare the number. Open handles, attributes, the current
 * directory and injected faults live in the machine and not in the fixture, so a reset has to come
 * before the first call. The last test needs no folders and covers program parameters and exit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A missing file also gives an empty string, so comparing with "" would not prove that the file
// exists.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next DOS call looks at it. Earlier contents are replaced.
void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Looks at the permission bits (0222 is write for owner, group or others) instead of trying to
// write, because a privileged user can write whatever the bits say. A missing file counts as not
// writable.
bool HostWritable(const fs::path& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

// A machine whose current directory and drive C are fresh temporary folders.
class Dos : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's inside the string itself, so root may be taken from pattern only
  // after the call. The machine is reset last, when both folders it is given exist.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pc_dos_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    current = root / "work";
    driveC = root / "c";
    fs::create_directories(current);
    fs::create_directories(driveC);
    config.currentDirectory = current.string();
    config.driveCRoot = driveC.string();
    pc::ResetMachine(config);
  }
  void TearDown() override {
    pc::ResetMachine(pc::MachineConfig{});  // closes what a test left open
    fs::remove_all(root);
  }

  // A function that returns a value cannot use ASSERT, so a failed open is reported and the test
  // goes on with whatever the handle then holds.
  platform::DosHandle Open(const char* path, uint8_t mode) {
    platform::DosHandle handle = 0;
    EXPECT_EQ(platform::DosOpen(path, mode, handle), 0) << path;
    return handle;
  }

  platform::DosHandle Create(const char* path, uint16_t attributes = 0) {
    platform::DosHandle handle = 0;
    EXPECT_EQ(platform::DosCreate(path, attributes, handle), 0) << path;
    return handle;
  }

  // The service takes a 16-bit length, so one call can pass at most 65535 bytes; a longer string
  // would be cut by the cast and fail the count check. An empty string is a request of its own: it
  // sets the file's length to the current position.
  static void Write(platform::DosHandle handle, const std::string& bytes) {
    uint16_t count = 0;
    EXPECT_EQ(platform::DosWrite(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), count), 0);
    EXPECT_EQ(count, bytes.size());
  }

  // The odd starting value shows up in the caller's comparison if a seek reports success without
  // storing a position.
  static uint32_t Seek(platform::DosHandle handle, int32_t offset, uint8_t origin) {
    uint32_t position = 0xDEAD;
    EXPECT_EQ(platform::DosSeek(handle, offset, origin, position), 0);
    return position;
  }

  // The result is cut to the count the service reports, so a short read at the end of the file
  // shows as a shorter string and a read past it as "".
  static std::string Read(platform::DosHandle handle, uint16_t bytes) {
    std::string buffer(bytes, '\0');
    uint16_t count = 0;
    EXPECT_EQ(platform::DosRead(handle, buffer.data(), bytes, count), 0);
    buffer.resize(count);
    return buffer;
  }

  // root is the parent of the other two and belongs to neither drive, which lets a test place a
  // file there that no DOS path may reach.
  fs::path root, current, driveC;
  // Kept after SetUp so that a test can change one setting and reset the machine with the rest
  // unchanged.
  pc::MachineConfig config;
};

TEST_F(Dos, OpenReportsDosErrorNumbers) {
  Put(current / "DATA.BIN", "x");
  Put(current / "LOCKED.BIN", "x");
  fs::create_directories(current / "SUB");
  ASSERT_EQ(platform::DosSetAttributes("LOCKED.BIN", platform::DosAttrReadOnly), 0);
  struct Case {
    const char* path;
    uint8_t mode;
    uint16_t error;
  };
  // A missing last part of the path gives 2, while a missing folder before it gives 3; DATA.BIN\X
  // is 3 as well, since DATA.BIN is a file and cannot be passed through. Mode 3 lies past the
  // three valid modes 0 to 2 and gives 12 even though the file exists.
  const Case cases[] = {
      {"DATA.BIN", platform::DosReadWrite, 0},
      {"MISSING.BIN", platform::DosReadOnly, 2},
      {"NOWHERE\\DATA.BIN", platform::DosReadOnly, 3},
      {"DATA.BIN\\X", platform::DosReadOnly, 3},
      {"DATA.BIN", 3, 12},
      {"SUB", platform::DosReadOnly, 5},
      {"LOCKED.BIN", platform::DosReadOnly, 0},
      {"LOCKED.BIN", platform::DosWriteOnly, 5},  // also when the host user could write
      {"LOCKED.BIN", platform::DosReadWrite, 5},
      {"D:\\DATA.BIN", platform::DosReadOnly, 3},
      {"", platform::DosReadOnly, 3},
  };
  for (const Case& c : cases) {
    platform::DosHandle handle = 0;
    const uint16_t error = platform::DosOpen(c.path, c.mode, handle);
    EXPECT_EQ(error, c.error) << c.path << " mode " << int(c.mode);
    if (error == 0) {
      EXPECT_EQ(platform::DosClose(handle), 0);
    }
  }
}

TEST_F(Dos, CreateEmptiesAFileButNotAReadOnlyOne) {
  Put(current / "OLD.TXT", "old contents");
  // The lower-case name finds OLD.TXT, so the existing file is emptied under its own name and no
  // second one appears. This needs a host file system that tells case apart.
  const platform::DosHandle handle = Create("old.txt");
  Write(handle, "new");
  platform::DosClose(handle);
  EXPECT_EQ(Slurp(current / "OLD.TXT"), "new");
  EXPECT_FALSE(fs::exists(current / "old.txt"));

  ASSERT_EQ(platform::DosSetAttributes("OLD.TXT", platform::DosAttrReadOnly), 0);
  platform::DosHandle refused = 0;
  // The refusal must come before the file is emptied, which is why its contents are compared again
  // afterwards.
  EXPECT_EQ(platform::DosCreate("OLD.TXT", 0, refused), 5);
  EXPECT_EQ(Slurp(current / "OLD.TXT"), "new");

  // A new file keeps the case it was given.
  platform::DosClose(Create("Saved.Txt"));
  EXPECT_TRUE(fs::exists(current / "Saved.Txt"));
  platform::DosHandle nowhere = 0;
  EXPECT_EQ(platform::DosCreate("NODIR\\A.TXT", 0, nowhere), 3);
}

TEST_F(Dos, ZeroByteWriteCutsOrExtendsTheFileAtThePosition) {
  const platform::DosHandle handle = Create("F.BIN");
  Write(handle, "hello world");
  EXPECT_EQ(Seek(handle, 5, platform::DosFromStart), 5u);
  Write(handle, "");
  // The handle is still open here, so a write has to reach the host file without waiting for the
  // close.
  EXPECT_EQ(Slurp(current / "F.BIN"), "hello");
  EXPECT_EQ(Seek(handle, 8, platform::DosFromStart), 8u);
  Write(handle, "");
  // The length 8 is given because a string built from the literal alone would stop at the first
  // zero byte: five letters and three zeros that fill the gap from 5 to 8.
  EXPECT_EQ(Slurp(current / "F.BIN"), std::string("hello\0\0\0", 8));
  platform::DosClose(handle);
}

TEST_F(Dos, SeekMovesFromEachOriginAndMayPassTheEnd) {
  Put(current / "F.BIN", "0123456789");
  const platform::DosHandle handle = Open("F.BIN", platform::DosReadWrite);
  // The position runs on from call to call: 3, plus 2 read is 5, plus 1 is 6, the four bytes left
  // take it to 10, and 2 back from the end is 8. At 100 a read succeeds with no bytes, and writing
  // one byte there makes the file 101 long.
  EXPECT_EQ(Seek(handle, 3, platform::DosFromStart), 3u);
  EXPECT_EQ(Read(handle, 2), "34");
  EXPECT_EQ(Seek(handle, 1, platform::DosFromCurrent), 6u);
  EXPECT_EQ(Read(handle, 10), "6789");  // fewer bytes only at the end
  EXPECT_EQ(Seek(handle, -2, platform::DosFromEnd), 8u);
  EXPECT_EQ(Read(handle, 1), "8");
  EXPECT_EQ(Seek(handle, 100, platform::DosFromStart), 100u);
  EXPECT_EQ(Read(handle, 4), "");
  Write(handle, "!");
  EXPECT_EQ(fs::file_size(current / "F.BIN"), 101u);

  uint32_t position = 7;
  // A position before the start gives 25 and an origin other than 0 to 2 gives 1. The seek by 0
  // from the current position that follows is how the position is read back.
  EXPECT_EQ(platform::DosSeek(handle, -1, platform::DosFromStart, position), 25);
  EXPECT_EQ(platform::DosSeek(handle, 0, 3, position), 1);
  EXPECT_EQ(Seek(handle, 0, platform::DosFromCurrent), 101u);  // the failures moved nothing
  platform::DosClose(handle);
}

TEST_F(Dos, NamesMatchWithoutRegardToCaseAndAnExactMatchWins) {
  fs::create_directories(current / "Sub" / "Deeper");
  Put(current / "Sub" / "Deeper" / "Kalvor02.Dat", "mixed");
  Put(current / "a.txt", "lower");
  Put(current / "A.TXT", "upper");
  struct Case {
    const char* path;
    const char* contents;
  };
  const Case cases[] = {
      {"SUB\\DEEPER\\KALVOR02.DAT", "mixed"},
      {"sub/deeper/kalvor02.dat", "mixed"},
      {".\\Sub\\..\\SUB\\Deeper\\kalvor02.DAT", "mixed"},
      {"a.txt", "lower"},
      {"A.TXT", "upper"},
      {"a.TXT", "upper"},  // no exact match: the first by host order
  };
  for (const Case& c : cases) {
    platform::DosHandle handle = 0;
    // ASSERT ends the test here, since reading through a handle that was never opened would only
    // add misleading failures.
    ASSERT_EQ(platform::DosOpen(c.path, platform::DosReadOnly, handle), 0) << c.path;
    EXPECT_EQ(Read(handle, 20), c.contents) << c.path;
    platform::DosClose(handle);
  }
}

TEST_F(Dos, ReadOnlyAttributeIsTheHostWritePermission) {
  Put(current / "F.DAT", "x");
  uint16_t attributes = 0;
  ASSERT_EQ(platform::DosGetAttributes("F.DAT", attributes), 0);
  // A file the program has set no attributes on reports the archive bit. Setting replaces the
  // whole set, so that bit is gone after read-only is set, and setting 0 later reads back as 0 and
  // not as archive again.
  EXPECT_EQ(attributes, platform::DosAttrArchive);

  ASSERT_EQ(platform::DosSetAttributes("F.DAT", platform::DosAttrReadOnly), 0);
  EXPECT_FALSE(HostWritable(current / "F.DAT"));
  ASSERT_EQ(platform::DosGetAttributes("f.dat", attributes), 0);
  EXPECT_EQ(attributes, platform::DosAttrReadOnly);

  ASSERT_EQ(platform::DosSetAttributes("F.DAT", 0), 0);
  EXPECT_TRUE(HostWritable(current / "F.DAT"));
  ASSERT_EQ(platform::DosGetAttributes("F.DAT", attributes), 0);
  EXPECT_EQ(attributes, 0);

  // A file made read-only outside is read-only here.
  fs::permissions(current / "F.DAT", fs::perms::owner_read | fs::perms::group_read);
  // The permission was changed behind the machine's back, so the read-only bit has to come from
  // the host file and not from the remembered attributes.
  ASSERT_EQ(platform::DosGetAttributes("F.DAT", attributes), 0);
  EXPECT_EQ(attributes & platform::DosAttrReadOnly, platform::DosAttrReadOnly);

  // The other bits are kept for the run.
  ASSERT_EQ(platform::DosSetAttributes("F.DAT", platform::DosAttrHidden | platform::DosAttrArchive), 0);
  // The new set lacks the read-only bit, so setting it also has to give the write permission back;
  // otherwise the bit would show up in this exact comparison.
  ASSERT_EQ(platform::DosGetAttributes("F.DAT", attributes), 0);
  EXPECT_EQ(attributes, platform::DosAttrHidden | platform::DosAttrArchive);

  fs::create_directories(current / "DIR");
  ASSERT_EQ(platform::DosGetAttributes("DIR", attributes), 0);
  EXPECT_EQ(attributes, platform::DosAttrDirectory);
  EXPECT_EQ(platform::DosGetAttributes("NONE", attributes), 2);
  EXPECT_EQ(platform::DosSetAttributes("NONE", 0), 2);
}

TEST_F(Dos, DriveCIsTheMappedFolder) {
  Put(driveC / "kalvor02.CFG", "config");
  EXPECT_EQ(platform::DosFindFirst("C:\\kalvor02.CFG", 0x3F), 0);
  EXPECT_EQ(platform::DosFindFirst("kalvor02.CFG", 0x3F), 2);  // not in the current directory
  platform::DosHandle handle = 0;
  ASSERT_EQ(platform::DosOpen("c:\\KALVOR02.cfg", platform::DosReadOnly, handle), 0);
  EXPECT_EQ(Read(handle, 10), "config");
  platform::DosClose(handle);

  // The folder kalvor02 can stand beside kalvor02.CFG, as the extension is part of the name.
  // Making it a second time gives 5.
  EXPECT_EQ(platform::DosMakeDirectory("C:\\kalvor02"), 0);
  EXPECT_EQ(platform::DosMakeDirectory("C:\\kalvor02"), 5);
  platform::DosClose(Create("C:\\kalvor02\\kalvor02.CFG"));
  EXPECT_TRUE(fs::exists(driveC / "kalvor02" / "kalvor02.CFG"));
  // Nothing above the root: ".." stays there.
  EXPECT_EQ(platform::DosChangeDirectory("C:\\.."), 0);
  // The bare name gave 2 before and is found now: changing to a directory with a drive letter also
  // makes that drive the one that bare names are looked up on.
  EXPECT_EQ(platform::DosFindFirst("kalvor02.CFG", 0x3F), 0);

  // An empty root means there is no drive C, so its paths fail with 3, as a missing folder does.
  config.driveCRoot.clear();
  pc::ResetMachine(config);
  EXPECT_EQ(platform::DosOpen("C:\\kalvor02.CFG", platform::DosReadOnly, handle), 3);
  EXPECT_EQ(platform::DosCreate("C:\\kalvor02.CFG", 0, handle), 3);
  EXPECT_EQ(platform::DosMakeDirectory("C:\\kalvor02"), 3);
}

// Off drive C, the root of the current drive is the folder the program
// started in: no path reaches a host file outside it (here: one in the
// parent folder, and the host's own folders).
TEST_F(Dos, EveryPathStaysInsideItsDrivesFolder) {
  Put(root / "OUTSIDE.TXT", "theirs");
  Put(current / "INSIDE.TXT", "ours");
  fs::create_directories(current / "SUB");
  struct Case {
    const char* path;
    uint16_t error;  // of DosGetAttributes
  };
  const Case cases[] = {
      {"..\\OUTSIDE.TXT", 2},
      {"..\\..\\..\\OUTSIDE.TXT", 2},
      {"\\..\\OUTSIDE.TXT", 2},
      {"\\SUB\\..\\..\\OUTSIDE.TXT", 2},
      {"\\tmp", 2},
      {"/etc/passwd", 3},
      {"..\\INSIDE.TXT", 0},
      {"\\INSIDE.TXT", 0},
      {"\\SUB\\..\\..\\INSIDE.TXT", 0},
  };
  for (bool inSub : {false, true}) {
    EXPECT_EQ(platform::DosChangeDirectory(inSub ? "SUB" : "\\"), 0);
    for (const Case& c : cases) {
      uint16_t attributes = 0;
      EXPECT_EQ(platform::DosGetAttributes(c.path, attributes), c.error) << c.path << " from SUB: " << inSub;
    }
  }
  // A file made through such a path lands inside.
  EXPECT_EQ(platform::DosChangeDirectory("\\SUB"), 0);
  // From \SUB the first ".." reaches the root and the second has nowhere to go, so the file lands
  // in the starting folder.
  platform::DosClose(Create("..\\..\\MADE.TXT"));
  EXPECT_TRUE(fs::exists(current / "MADE.TXT"));
  EXPECT_FALSE(fs::exists(root / "MADE.TXT"));
}

TEST_F(Dos, ChangeDirectoryMovesOnlyTheMachine) {
  // The host process has a current directory of its own, compared at the end: the machine must
  // keep its directory as a separate setting, or relative host paths elsewhere in the process
  // would shift.
  const fs::path processDirectory = fs::current_path();
  EXPECT_EQ(platform::DosMakeDirectory("SAVED.2"), 0);
  EXPECT_EQ(platform::DosChangeDirectory("saved.2"), 0);
  platform::DosClose(Create("KAL02-01.TXT"));
  EXPECT_TRUE(fs::exists(current / "SAVED.2" / "KAL02-01.TXT"));
  EXPECT_EQ(platform::DosChangeDirectory(".."), 0);
  EXPECT_EQ(platform::DosFindFirst("SAVED.2\\KAL02-01.TXT", 0), 0);
  EXPECT_EQ(platform::DosChangeDirectory("MISSING"), 3);
  // A file named as the directory gives 3, the same as a name that does not exist.
  EXPECT_EQ(platform::DosChangeDirectory("SAVED.2\\KAL02-01.TXT"), 3);
  EXPECT_EQ(fs::current_path(), processDirectory);
}

TEST_F(Dos, DeleteAndRenameKeepReadOnlyFilesAndExistingNames) {
  Put(current / "KALVOR02.NEW", "fresh");
  Put(current / "kalvor02.CFG", "old");
  Put(current / "LOCKED", "x");
  ASSERT_EQ(platform::DosSetAttributes("LOCKED", platform::DosAttrReadOnly), 0);
  fs::create_directories(current / "DIR");
  struct Case {
    const char* path;
    uint16_t error;
  };
  for (const Case c : {Case{"LOCKED", 5}, Case{"DIR", 5}, Case{"NONE", 2}, Case{"NODIR\\X", 3}}) {
    EXPECT_EQ(platform::DosDelete(c.path), c.error) << c.path;
  }
  EXPECT_TRUE(fs::exists(current / "LOCKED"));

  // Rename never replaces a file, and the clash is found without regard to case. A program that
  // wants to replace one has to delete the old name first, as the next calls do.
  EXPECT_EQ(platform::DosRename("kalvor02.new", "KALVOR02.CFG"), 5);  // the new name exists
  EXPECT_EQ(platform::DosDelete("KALVOR02.cfg"), 0);
  EXPECT_FALSE(fs::exists(current / "kalvor02.CFG"));
  EXPECT_EQ(platform::DosRename("kalvor02.new", "kalvor02.CFG"), 0);
  EXPECT_EQ(Slurp(current / "kalvor02.CFG"), "fresh");
  EXPECT_FALSE(fs::exists(current / "KALVOR02.NEW"));

  EXPECT_EQ(platform::DosRename("NONE", "OTHER"), 2);
  EXPECT_EQ(platform::DosRename("kalvor02.CFG", "C:\\kalvor02.CFG"), 17);  // another drive
  // Within one drive a rename may also move the file to another folder.
  EXPECT_EQ(platform::DosRename("kalvor02.CFG", "DIR\\MOVED.CFG"), 0);
  EXPECT_TRUE(fs::exists(current / "DIR" / "MOVED.CFG"));
}

TEST_F(Dos, FindFirstHonoursTheAttributeMask) {
  Put(current / "SHOWN.TXT", "");
  Put(current / "SECRET.TXT", "");
  ASSERT_EQ(platform::DosSetAttributes("SECRET.TXT", platform::DosAttrHidden), 0);
  fs::create_directories(current / "FOLDER");
  struct Case {
    const char* path;
    uint16_t mask;
    uint16_t error;
  };
  // The mask adds to what is found: plain files match with any mask, hidden ones need 0x02 and
  // folders 0x10. S?CRET.* fits SECRET.TXT, but with mask 0 the hidden file is passed over. A
  // pattern that finds nothing gives 18, a plain name 2, and a missing folder 3.
  const Case cases[] = {
      {"SHOWN.TXT", 0, 0},   {"shown.txt", 0x3F, 0},       {"SECRET.TXT", 0, 2}, {"SECRET.TXT", 0x02, 0},
      {"FOLDER", 0, 2},      {"FOLDER", 0x10, 0},          {"*.TXT", 0, 0},      {"S?CRET.*", 0, 18},
      {"S?CRET.*", 0x06, 0}, {"MISSING\\SHOWN.TXT", 0, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DosFindFirst(c.path, c.mask), c.error) << c.path << c.mask;
}

TEST_F(Dos, HandlesAreCheckedAndLimitedToTwenty) {
  Put(current / "F.BIN", "abc");
  std::vector<platform::DosHandle> handles;
  // All twenty are opened on the same file, so the limit counts handles and not files.
  for (int i = 0; i < 20; ++i) handles.push_back(Open("F.BIN", platform::DosReadOnly));
  platform::DosHandle extra = 0;
  EXPECT_EQ(platform::DosOpen("F.BIN", platform::DosReadOnly, extra), 4);
  EXPECT_EQ(platform::DosCreate("G.BIN", 0, extra), 4);
  // std::unique only drops equal neighbours, so the handles are sorted first; an unchanged end
  // then proves that no number was given out twice.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
  for (platform::DosHandle h : handles) EXPECT_EQ(platform::DosClose(h), 0);
  EXPECT_EQ(platform::DosClose(handles[0]), 6);

  char byte;
  uint16_t count;
  uint32_t position;
  // All twenty are closed by now, so a handle that was once valid, 0 and 999 all have to be
  // refused with 6.
  EXPECT_EQ(platform::DosRead(handles[0], &byte, 1, count), 6);
  EXPECT_EQ(platform::DosWrite(0, &byte, 1, count), 6);
  EXPECT_EQ(platform::DosSeek(999, 0, 0, position), 6);

  const platform::DosHandle reader = Open("F.BIN", platform::DosReadOnly);
  EXPECT_EQ(platform::DosWrite(reader, "x", 1, count), 5);
  // A write of no bytes would cut the file at position 0, so it needs the same check of the open
  // mode as any other write. The contents compared at the end show that nothing was lost.
  EXPECT_EQ(platform::DosWrite(reader, "", 0, count), 5);
  const platform::DosHandle writer = Open("F.BIN", platform::DosWriteOnly);
  EXPECT_EQ(platform::DosRead(writer, &byte, 1, count), 5);
  EXPECT_EQ(Slurp(current / "F.BIN"), "abc");
}

TEST_F(Dos, InjectedFaultHitsTheNthCallOnly) {
  Put(current / "F.BIN", "abcdef");
  const platform::DosHandle handle = Open("F.BIN", platform::DosReadOnly);
  // The arguments are the operation, which call from now on fails, and the error it returns: the
  // first read works, the second gives 30, and the third works again.
  pc::InjectDosFault(pc::DosOperation::Read, 2, 30);
  EXPECT_EQ(Read(handle, 2), "ab");
  char buffer[2];
  // Starts at a value no two-byte read could give, so the 0 expected below must have been stored
  // by the failing call.
  uint16_t count = 99;
  EXPECT_EQ(platform::DosRead(handle, buffer, 2, count), 30);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Read(handle, 2), "cd");  // the failed read did not move the position

  struct Case {
    pc::DosOperation operation;
    // A plain function pointer takes only lambdas without captures, so the calls below cannot use
    // the fixture's members and name their files and handle directly.
    uint16_t (*call)();
  };
  const Case cases[] = {
      {pc::DosOperation::Open,
       [] {
         platform::DosHandle h;
         return platform::DosOpen("F.BIN", 0, h);
       }},
      {pc::DosOperation::Create,
       [] {
         platform::DosHandle h;
         return platform::DosCreate("G.BIN", 0, h);
       }},
      {pc::DosOperation::Seek,
       [] {
         uint32_t p;
         return platform::DosSeek(5, 0, 0, p);
       }},
      {pc::DosOperation::GetAttributes,
       [] {
         uint16_t a;
         return platform::DosGetAttributes("F.BIN", a);
       }},
      {pc::DosOperation::SetAttributes, [] { return platform::DosSetAttributes("F.BIN", 0); }},
      {pc::DosOperation::FindFirst, [] { return platform::DosFindFirst("F.BIN", 0); }},
      {pc::DosOperation::MakeDirectory, [] { return platform::DosMakeDirectory("NEW"); }},
      {pc::DosOperation::ChangeDirectory, [] { return platform::DosChangeDirectory("."); }},
      {pc::DosOperation::Delete, [] { return platform::DosDelete("F.BIN"); }},
      {pc::DosOperation::Rename, [] { return platform::DosRename("F.BIN", "H.BIN"); }},
  };
  for (const Case& c : cases) {
    pc::InjectDosFault(c.operation, 1, 29);
    EXPECT_EQ(c.call(), 29) << static_cast<int>(c.operation);
  }
  // An injected fault stands in place of the operation: the failed create and make-directory left
  // nothing behind, and F.BIN survived both the delete and the rename.
  EXPECT_FALSE(fs::exists(current / "G.BIN"));
  EXPECT_FALSE(fs::exists(current / "NEW"));
  EXPECT_TRUE(fs::exists(current / "F.BIN"));

  pc::InjectDosFault(pc::DosOperation::Close, 3, 6);
  pc::ClearDosFaults();
  EXPECT_EQ(platform::DosClose(handle), 0);
}

TEST(DosProgram, ParametersSplitAtBlanksAndExitIsRecorded) {
  pc::MachineConfig config;
  // Blanks split inside an entry as well as between entries: a tab counts as one, and two spaces
  // in a row make no empty parameter. The two strings therefore give four parameters.
  config.parameters = {"kiment", "noxms\tNOANIM  x"};
  pc::ResetMachine(config);
  EXPECT_EQ(platform::ParamCount(), 4);
  // Index 0 is empty, the parameters count from 1, and an index past the last, here 5, gives an
  // empty string instead of failing.
  const char* want[] = {"", "kiment", "noxms", "NOANIM", "x", ""};
  for (int i = 0; i <= 5; ++i) EXPECT_STREQ(platform::ParamStr(i), want[i]) << i;

  EXPECT_EQ(pc::LastExitCode(), -1);
  try {
    // DosExit leaves by throwing ProgramExit, so the test process lives on and can look at the
    // code. The machine records the code too, where -1 stands for no exit yet.
    platform::DosExit(3);
    FAIL() << "DosExit returned";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 3);
  }
  EXPECT_EQ(pc::LastExitCode(), 3);
}

}  // namespace
