// What reading a page aloud says, and the WAV file it can be written to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/speech/reading.h"
#include "platform/speech/wav_file.h"

namespace {

// Trimming takes the blanks at both ends of a text but leaves its rectangle alone: the title still
// spans all 104 pixels. A line that mixes a frame with words keeps its frame characters.
TEST(Reading, TheTitleComesFirstThenTheLinesThatHoldWordsWithoutTheirBlanksOrFrames) {
  speech::ShownPage page;
  page.title = {"   Egy cím   ", {8, 0, 104, 16}};
  page.lines = {{"  első sor", {16, 40, 80, 16}}, {"", {0, 56, 0, 16}},
                {"     ", {0, 72, 40, 16}},       {"ő és ű ", {0, 88, 56, 16}},
                {" ╔════╗ ", {0, 104, 64, 16}},   {"│ 01  Beköszöntő │", {0, 120, 144, 16}}};
  const std::vector<speech::ShownLine> order = speech::ReadingOrder(page);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], (speech::ShownLine{"Egy cím", {8, 0, 104, 16}}));
  EXPECT_EQ(order[1], (speech::ShownLine{"első sor", {16, 40, 80, 16}}));
  EXPECT_EQ(order[2].utf8, "ő és ű");
  EXPECT_EQ(order[3].utf8, "│ 01  Beköszöntő │");
  // A page without a title gives no entry at all, not an empty one.
  EXPECT_TRUE(speech::ReadingOrder(speech::ShownPage{}).empty());
}

TEST(Reading, TheLineHeardIsTheLastThatStartedBeforeTheSample) {
  const std::vector<size_t> starts = {0, 100, 250};
  struct Case {
    size_t played, line;
  };
  for (const Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{249, 1}, Case{250, 2}, Case{9999, 2}}) {
    EXPECT_EQ(speech::LineAt(starts, c.played), c.line) << c.played;
  }
}

TEST(WavFile, TheHeaderSays16BitMonoAtTheRateAndTheSamplesFollowLittleEndian) {
  const std::string bytes = speech::WavBytes({1, -2, 0x1234}, 22050);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  const auto u16 = [&](size_t at) {
    // The cast to uint8_t comes first because char may be signed, and a byte such as 0xFE would
    // then widen to a negative number.
    return static_cast<unsigned>(static_cast<uint8_t>(bytes[at])) |
           static_cast<unsigned>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes: 50 - 8 = 42.
  EXPECT_EQ(u32(4), 36u + 6u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: 22050 samples of 2 bytes each.
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(32), 2u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(u16(44), 1u);
  EXPECT_EQ(u16(46), 0xFFFEu);
  EXPECT_EQ(u16(48), 0x1234u);
}

TEST(WavFile, AFileThatCannotBeWrittenSaysWhy) {
  std::string error;
  EXPECT_FALSE(speech::WriteWav("/nonexistent-folder/x.wav", {0}, 22050, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
