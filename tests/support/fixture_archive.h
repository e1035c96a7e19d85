// Small archives made in a test: the entries are scrambled into a
// kalvor02.DAT in a fresh temporary folder, the emulated PC starts in that
// folder, and the archive module uses the fixture's directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"

struct FixtureEntry {
  std::string name;
  std::string bytes;  // the plain bytes
  uint16_t pages = 0;
};

struct Fixture {
  std::string folder;  // host folder holding kalvor02.DAT; the machine's current directory
};

// Resets the machine with config (its currentDirectory replaced by the new
// folder; a currentDirectory given is used as the folder instead, its archive
// rewritten, so that a fuzzer's inputs do not each leave a folder behind), the archive module with the
// fixture directory, and the entry reader and XMS modules to their start (no buffers, no copy). Does not open
// the archive.
Fixture MakeFixtureArchive(const std::vector<FixtureEntry>& entries, uint8_t key = 0x5A,
                           pc::MachineConfig config = {});

// TextBuffer and WorkBuffer from the machine's heap, as the start-up takes them.
void AllocateEntryBuffers();

// A new empty folder under the host's temporary directory, removed with
// everything in it when the test program ends.
std::string MakeTempFolder();

// length bytes that differ from their neighbours and repeat only far apart, so
// that a window or a copy at the wrong place shows; seed picks the sequence.
std::string PatternBytes(size_t length, uint32_t seed);

// The whole content of a host file ("" when missing).
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);

// Row 1..25 of the text screen as bytes, without its trailing blanks.
std::string ScreenRowText(int row);

// The exit code with which run ended the program (DosExit), or -1 when it returned.
template <class Run>
int ExitCodeOf(Run&& run) {
  try {
    run();
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}
