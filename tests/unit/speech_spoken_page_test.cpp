// The script's `speak` on pages of the sample issue, against espeak-ng's own
// command on the page's text as `page` writes it: a 16-bit mono WAV of about
// the same length, the Hungarian voice's phonemes for the page's words, and
// every line in its place, link labels included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/speech/espeak_voice.h"
#include "platform/speech/reading.h"
#include "platform/speech/wav_file.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 4096> buffer{};
  for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    out.append(buffer.data(), got);
  return out;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A `page` file: the title, the page number, then the text area's lines.
speech::ShownPage PageOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  speech::ShownPage page;
  if (lines.empty()) return page;
  page.title.utf8 = lines[0];
  for (size_t n = 2; n < lines.size(); ++n) page.lines.push_back({lines[n], {}});
  return page;
}

// What is read of the page, one line each, as espeak-ng's command is given it.
std::string ReadText(const speech::ShownPage& page) {
  std::string text;
  for (const speech::ShownLine& line : speech::ReadingOrder(page)) text += line.utf8 + "\n";
  return text;
}

struct Wav {
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

Wav ReadWav(const std::string& bytes) {
  Wav wav;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
  const auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const auto u32 = [&](size_t at) { return uint32_t{u16(at)} | uint32_t{u16(at + 2)} << 16; };
  // The chunks after the header: "fmt " and "data" (the command's file may hold others).
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = u32(at + 4);
    if (id == "fmt ") {
      wav.channels = u16(at + 10);
      wav.rate = u32(at + 12);
      wav.bits = u16(at + 22);
    }
    if (id == "data") {
      const size_t end = std::min(bytes.size(), at + 8 + size);
      for (size_t s = at + 8; s + 1 < end; s += 2) wav.samples.push_back(static_cast<int16_t>(u16(s)));
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

double Seconds(const Wav& wav) {
  return wav.rate == 0 ? 0 : static_cast<double>(wav.samples.size()) / wav.rate;
}

class SpokenPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("spoken_pages_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "c");
    fs::copy_file(fs::path(KALVOR_BINARY_DIR) / "kalvor02.DAT", folder_ / "kalvor02.DAT");
    // The first article; then back, and the eighth link of the main menu,
    // the letters, whose first page has a picture and a link in a line.
    std::ofstream(folder_ / "script.txt") << "wait 6000\nkey Enter\npage first.txt\nspeak first.wav\n"
                                             "key Backspace\nkey Down\nkey Down\nkey Down\nkey Down\n"
                                             "key Down\nkey Down\nkey Down\nkey Enter\n"
                                             "page letters.txt\nspeak letters.wav\n";
    const std::string command =
        "cd '" + folder_.string() + "' && '" + KALVOR_BINARY_DIR +
        "/kalvor02' --drive-c=c --script=script.txt --shots=out >stdout.txt 2>stderr.txt";
    exitCode_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  void SetUp() override {
    ASSERT_EQ(exitCode_, 0) << ReadAll(folder_ / "stderr.txt");
    ASSERT_EQ(speech::Prepare({"hu", 175}), speech::Readiness::Ready) << speech::Problem();
  }

  static speech::ShownPage Page(const char* name) { return PageOf(ReadAll(folder_ / "out" / name)); }
  static Wav Spoken(const char* name) { return ReadWav(ReadAll(folder_ / "out" / name)); }

  static fs::path folder_;
  static int exitCode_;
};
fs::path SpokenPages::folder_;
int SpokenPages::exitCode_ = -1;

TEST_F(SpokenPages, TheFileIs16BitMonoAndAsLongAsTheCommandMakesOfThePage) {
  for (const char* name : {"first", "letters"}) {
    SCOPED_TRACE(name);
    const speech::ShownPage page = Page((std::string(name) + ".txt").c_str());
    const Wav ours = Spoken((std::string(name) + ".wav").c_str());
    EXPECT_EQ(ours.channels, 1);
    EXPECT_EQ(ours.bits, 16);
    EXPECT_EQ(ours.rate, 22050u);
    const fs::path text = folder_ / (std::string(name) + "-read.txt");
    std::ofstream(text) << ReadText(page);
    const fs::path reference = folder_ / (std::string(name) + "-command.wav");
    ASSERT_EQ(
        std::system(("espeak-ng -v hu -w '" + reference.string() + "' -f '" + text.string() + "'").c_str()),
        0);
    const double ratio = Seconds(ours) / Seconds(ReadWav(ReadAll(reference)));
    EXPECT_GE(ratio, 0.7) << Seconds(ours);
    EXPECT_LE(ratio, 1.4) << Seconds(ours);
    EXPECT_GT(Seconds(ours), 10.0);
  }
}

TEST_F(SpokenPages, TheHungarianVoiceSpeaksThePagesWordsDoubleAcutesIncluded) {
  const speech::ShownPage page = Page("first.txt");
  ASSERT_NE(page.title.utf8.find("Beköszöntő"), std::string::npos) << page.title.utf8;
  const fs::path text = folder_ / "first-read.txt";
  std::ofstream(text) << ReadText(page);
  const std::string command = Output("espeak-ng -v hu -q -x -f '" + text.string() + "'");
  EXPECT_EQ(Words(speech::Phonemes(ReadText(page))), Words(command));
  // Lines of the page with ő and with ű, and the voice's long rounded vowels for them.
  bool sawO = false, sawU = false;
  for (const speech::ShownLine& line : speech::ReadingOrder(page)) {
    const std::string phonemes = speech::Phonemes(line.utf8);
    if (line.utf8.find("ő") != std::string::npos) {
      sawO = true;
      EXPECT_NE(phonemes.find("Y:"), std::string::npos) << line.utf8 << ": " << phonemes;
    }
    if (line.utf8.find("ű") != std::string::npos) {
      sawU = true;
      EXPECT_NE(phonemes.find("y:"), std::string::npos) << line.utf8 << ": " << phonemes;
    }
  }
  EXPECT_TRUE(sawO && sawU);
}

TEST_F(SpokenPages, ALinkIsReadWhereItStandsInItsLine) {
  const speech::ShownPage page = Page("letters.txt");
  bool found = false;
  for (const speech::ShownLine& line : page.lines) {
    found = found || line.utf8.find("elérhetőségét az impresszumban találod.") != std::string::npos;
  }
  EXPECT_TRUE(found) << ReadText(page);
  // The file is the speech of those lines one after the other. The voice
  // carries a little of each utterance into the next, so the lengths agree
  // to within 1 %; the line with the link alone is some 7 % of the page.
  speech::SpokenPage spoken;
  ASSERT_TRUE(speech::SpeakLines(speech::ReadingOrder(page), spoken));
  const double ours = static_cast<double>(Spoken("letters.wav").samples.size());
  EXPECT_NEAR(ours / static_cast<double>(spoken.samples.size()), 1.0, 0.01);
}

}  // namespace
