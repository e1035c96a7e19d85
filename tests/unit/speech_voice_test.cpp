// espeak-ng's library as the program loads it: the Hungarian voice speaks,
// its phonemes are those of the espeak-ng command, and a missing voice or a
// stop are told apart from speech.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/speech/espeak_voice.h"
#include "platform/speech/reading.h"

namespace {

// The words of a text's phonemes, whatever blanks and line breaks are between them.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What the espeak-ng command prints for the text with -q -x.
std::string CommandPhonemes(const std::string& voice, const std::string& text) {
  const std::string command = "espeak-ng -v " + voice + " -q -x '" + text + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) out += buffer.data();
  return out;
}

class Voice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(speech::Prepare({"hu", 175}), speech::Readiness::Ready) << speech::Problem();
  }
};

TEST_F(Voice, ThePhonemesAreThoseOfTheCommandWithTheHungarianVoice) {
  const std::string lines[] = {
      "Ősszel a szűk utcán tűz ég.",
      "Hosszú idő múlva érkezett meg a nyár.",
  };
  for (const std::string& line : lines) {
    const std::string ours = speech::Phonemes(line);
    EXPECT_EQ(Words(ours), Words(CommandPhonemes("hu", line))) << line;
    // The English voice says the same words otherwise.
    EXPECT_NE(Words(ours), Words(CommandPhonemes("en", line))) << line;
  }
  // ő and ű are the voice's long rounded vowels.
  const std::string rounded = speech::Phonemes("Ősszel a szűk utcán.");
  EXPECT_NE(rounded.find("Y:"), std::string::npos) << rounded;
  EXPECT_NE(rounded.find("y:"), std::string::npos) << rounded;
}

TEST_F(Voice, ALineIsSpokenAtTheVoicesRateAndAStopEndsItEarly) {
  EXPECT_GT(speech::SampleRate(), 8000);
  std::vector<int16_t> samples;
  ASSERT_TRUE(speech::Synthesize("Jó napot kívánok, kedves olvasó.", samples));
  const double seconds = static_cast<double>(samples.size()) / speech::SampleRate();
  EXPECT_GT(seconds, 0.8);
  EXPECT_LT(seconds, 5.0);

  // Twice the rate: clearly shorter.
  ASSERT_EQ(speech::Prepare({"hu", 350}), speech::Readiness::Ready);
  std::vector<int16_t> faster;
  ASSERT_TRUE(speech::Synthesize("Jó napot kívánok, kedves olvasó.", faster));
  EXPECT_LT(faster.size(), samples.size() * 3 / 4);

  const std::atomic<bool> stop{true};
  std::vector<int16_t> stopped;
  EXPECT_FALSE(speech::Synthesize("Jó napot kívánok, kedves olvasó.", stopped, &stop));
  EXPECT_LT(stopped.size(), samples.size() / 4);
}

TEST_F(Voice, AVoiceThatIsNotThereIsToldAndTheVoiceBeforeItIsNotKept) {
  EXPECT_EQ(speech::Prepare({"no-such-voice", 175}), speech::Readiness::NoVoice);
  EXPECT_NE(speech::Problem().find("no-such-voice"), std::string::npos);
  std::vector<int16_t> samples;
  EXPECT_FALSE(speech::Synthesize("szó", samples));
  EXPECT_TRUE(samples.empty());
  EXPECT_EQ(speech::Prepare({"hu", 175}), speech::Readiness::Ready);
  EXPECT_TRUE(speech::Problem().empty());
}

TEST_F(Voice, APageIsSpokenLineByLineWithTheStartOfEach) {
  const std::vector<speech::ShownLine> lines = {{"Cím", {}}, {"Első sor.", {}}, {"Második sor.", {}}};
  speech::SpokenPage spoken;
  ASSERT_TRUE(speech::SpeakLines(lines, spoken));
  ASSERT_EQ(spoken.lineStarts.size(), 3u);
  EXPECT_EQ(spoken.lineStarts[0], 0u);
  EXPECT_LT(spoken.lineStarts[0], spoken.lineStarts[1]);
  EXPECT_LT(spoken.lineStarts[1], spoken.lineStarts[2]);
  EXPECT_LT(spoken.lineStarts[2], spoken.samples.size());
  EXPECT_EQ(speech::LineAt(spoken.lineStarts, spoken.lineStarts[1] - 1), 0u);
  EXPECT_EQ(speech::LineAt(spoken.lineStarts, spoken.lineStarts[1]), 1u);
  EXPECT_EQ(speech::LineAt(spoken.lineStarts, spoken.samples.size() - 1), 2u);
}

}  // namespace
