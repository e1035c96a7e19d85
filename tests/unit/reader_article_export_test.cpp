// Writing an article to a plain file: the impressum, the body without its
// markup, and the pictures it shows as files of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "platform/pc/machine.h"
#include "reader/article_export.h"
#include "tests/support/fixture_archive.h"

namespace {

const std::string Impressum =
    "Impresszum\r\n\xEF"
    "4Kiadja:\xEF"
    "0 a szerkeszt\x93s\x82g\r\n";

// Starts the machine over an issue of the impressum, the given texts and the
// pictures P1.PCX to P3.PCX, with the archive open and the buffers taken.
Fixture StartExport(std::vector<FixtureEntry> texts, bool withImpressum = true) {
  std::vector<FixtureEntry> entries = {
      {"P1.PCX", "picture one"}, {"P2.PCX", "picture two"}, {"P3.PCX", "picture three"}};
  if (withImpressum) entries.push_back({"IMPRESUM.TXT", Impressum, 1});
  for (FixtureEntry& text : texts) entries.push_back(std::move(text));
  Fixture fixture = MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  return fixture;
}

std::string Exported(const Fixture& fixture, const char* name) {
  return ReadHostFile(fixture.folder + "/" + name);
}

TEST(ArticleExport, DropsTheMarkupAndKeepsEverythingElse) {
  struct Case {
    const char* what;
    std::string body;
    std::string written;
  };
  const Case cases[] = {
      {"colour commands around a word",
       "a \xEF"
       "2zold\xEF"
       "0 b",
       "a zold b"},
      {"a link keeps only its label", "lasd \xEF'KAL02-02.TXT:3'a masikat\xEF\xEF!", "lasd a masikat!"},
      {"a link to a first page", "\xEF'HELP.TXT'Sugo\xEF\xEF", "Sugo"},
      {"a picture leaves no text", "x\xEF\"P1.PCX\"y", "xy"},
      {"escape then nine keeps the nine",
       "\xEF"
       "9 es \xEF"
       "5vege",
       "9 es vege"},
      {"escape then a letter keeps the letter",
       "\xEF"
       "Abc",
       "Abc"},
      {"CR, LF and 0x1A stay", "sor\r\nmasik\x1A sor\r\n", "sor\r\nmasik\x1A sor\r\n"},
      {"an escape at the very end vanishes", "vege\xEF", "vege"},
      {"an unclosed picture runs to the end", "a\xEF\"P1.PCX", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = StartExport({{"CIKK.TXT", "A cikk c\xA1me\r\n" + c.body, 1}});
    EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), -1);
    EXPECT_EQ(Exported(fixture, "CIKK.TXT"), Impressum + c.written);
  }
}

TEST(ArticleExport, WritesThePicturesAfterTheTextLastNamedFirst) {
  const std::string body = "\xEF\"p1.pcx\"elso\r\n\xEF\"P2.PCX\" masodik \xEF\"P3.PCX\"\r\n\xEF\"P1.PCX\"";
  Fixture fixture = StartExport({{"CIKK.TXT", "Cim\r\n" + body, 1}});
  ArticleExport("CIKK.TXT");
  EXPECT_EQ(Exported(fixture, "CIKK.TXT"), Impressum + "elso\r\n masodik \r\n");
  EXPECT_EQ(Exported(fixture, "P1.PCX"), "picture one");
  EXPECT_EQ(Exported(fixture, "P2.PCX"), "picture two");
  EXPECT_EQ(Exported(fixture, "P3.PCX"), "picture three");

  // The creates after the export file's own go from the last picture command
  // to the first: failing the second of them leaves P3.PCX unwritten only.
  fixture = StartExport({{"CIKK.TXT", "Cim\r\n\xEF\"P1.PCX\"\xEF\"P2.PCX\"\xEF\"P3.PCX\"", 1}});
  pc::InjectDosFault(pc::DosOperation::Create, 2, 5);
  EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), -1);
  pc::ClearDosFaults();
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/P3.PCX"));
  EXPECT_EQ(Exported(fixture, "P2.PCX"), "picture two");
  EXPECT_EQ(Exported(fixture, "P1.PCX"), "picture one");
}

TEST(ArticleExport, MoreThanTwentyPicturesAreAllWritten) {
  std::vector<FixtureEntry> texts;
  std::string body;
  for (int i = 1; i <= 25; ++i) {
    const std::string name = "Q" + std::to_string(i) + ".PCX";
    texts.push_back({name, "q" + std::to_string(i)});
    body += "\xEF\"" + name + "\"";
  }
  texts.push_back({"CIKK.TXT", "Cim\r\n" + body + "kesz", 1});
  Fixture fixture = StartExport(texts);
  ArticleExport("CIKK.TXT");
  EXPECT_EQ(Exported(fixture, "CIKK.TXT"), Impressum + "kesz");
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(Exported(fixture, ("Q" + std::to_string(i) + ".PCX").c_str()), "q" + std::to_string(i)) << i;
  }
}

TEST(ArticleExport, StreamsTextsLongerThanTheWindows) {
  // Markup lies across the 30,000-byte boundaries of the text window and of
  // the output buffer, and the impressum is longer than one window too.
  std::string body;
  std::string written;
  while (body.size() < 95000) {
    body +=
        "sor \xEF"
        "3szin\xEF"
        "0 \xEF'HELP.TXT'link\xEF\xEF.\r\n";
    written += "sor szin link.\r\n";
  }
  const std::string longImpressum = "Impresszum\r\n" + std::string(70001, 'i');
  std::vector<FixtureEntry> entries = {{"IMPRESUM.TXT", longImpressum, 1},
                                       {"HOSSZU.TXT", "Cim\r\n" + body, 9}};
  Fixture fixture = MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  ArticleExport("HOSSZU.TXT");
  const std::string file = Exported(fixture, "HOSSZU.TXT");
  EXPECT_EQ(file.size(), longImpressum.size() + written.size());
  EXPECT_TRUE(file == longImpressum + written);
}

TEST(ArticleExport, OddTextsStillGiveAFile) {
  struct Case {
    const char* what;
    bool impressum;
    std::string text;
    std::string written;  // after the impressum, when there is one
  };
  const Case cases[] = {
      {"a text without a CR is all title", true, "csak cim", ""},
      {"an empty text", true, "", ""},
      {"no impressum in the issue", false, "Cim\r\ntorzs", "torzs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = StartExport({{"CIKK.TXT", c.text, 1}}, c.impressum);
    EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), -1);
    EXPECT_EQ(Exported(fixture, "CIKK.TXT"), (c.impressum ? Impressum : "") + c.written);
  }
}

TEST(ArticleExport, ASecondExportReplacesTheFiles) {
  Fixture fixture = StartExport({{"CIKK.TXT", "Cim\r\nrovid\xEF\"P1.PCX\"", 1}});
  WriteHostFile(fixture.folder + "/CIKK.TXT", std::string(5000, 'o'));
  WriteHostFile(fixture.folder + "/P1.PCX", std::string(5000, 'o'));
  ArticleExport("CIKK.TXT");
  ArticleExport("CIKK.TXT");
  EXPECT_EQ(Exported(fixture, "CIKK.TXT"), Impressum + "rovid");
  EXPECT_EQ(Exported(fixture, "P1.PCX"), "picture one");
}

TEST(ArticleExport, AFailingExportFileEndsTheProgram) {
  struct Case {
    const char* what;
    pc::DosOperation operation;
    uint32_t nth;
    uint16_t error;
  };
  // The picture's file is closed before the export file.
  const Case cases[] = {
      {"create", pc::DosOperation::Create, 1, 5},
      {"write", pc::DosOperation::Write, 1, 29},
      {"close", pc::DosOperation::Close, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = StartExport({{"CIKK.TXT", "Cim\r\ntorzs\xEF\"P1.PCX\"", 1}});
    pc::InjectDosFault(c.operation, c.nth, c.error);
    EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), c.error);
    pc::ClearDosFaults();
    EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba " + std::to_string(c.error) + ": I/O hiba");
  }

  // A full disk: the write falls short, which the check reports as a write
  // fault, and the text that could not be written whole is not left behind.
  {
    Fixture full = StartExport({{"CIKK.TXT", "Cim\r\ntorzs", 1}});
    pc::LimitDiskSpace(0);
    EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), 29);
    pc::ClearDosFaults();
    EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba 29: I/O hiba");
    EXPECT_FALSE(std::filesystem::exists(full.folder + "/CIKK.TXT"));
    EXPECT_TRUE(pc::TakeCreatedFiles().empty());
  }

  // A link of the same name is refused as a read-only file is: the file it
  // points to stays as it was.
  {
    Fixture linked = StartExport({{"CIKK.TXT", "Cim\r\ntorzs", 1}});
    WriteHostFile(linked.folder + "/elsewhere", "theirs");
    std::filesystem::create_symlink(linked.folder + "/elsewhere", linked.folder + "/CIKK.TXT");
    EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), 5);
    EXPECT_EQ(ReadHostFile(linked.folder + "/elsewhere"), "theirs");
  }

  // A read-only file of the same name cannot be replaced.
  Fixture fixture = StartExport({{"CIKK.TXT", "Cim\r\ntorzs", 1}});
  WriteHostFile(fixture.folder + "/CIKK.TXT", "regi");
  chmod((fixture.folder + "/CIKK.TXT").c_str(), 0444);
  EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), 5);
  EXPECT_EQ(Exported(fixture, "CIKK.TXT"), "regi");
}

// Room for the text but not for its pictures: the text is kept whole, the
// pictures that did not fit are removed, and the run goes on as after any
// failed copy of an entry.
TEST(ArticleExport, PicturesThatDoNotFitAreRemovedAndTheTextKept) {
  Fixture fixture = StartExport({{"CIKK.TXT", "Cim\r\ntorzs\xEF\"P1.PCX\"\xEF\"P2.PCX\"", 1}});
  const size_t text = Impressum.size() + 5;
  // P2.PCX is written first and fits; P1.PCX gets five of its eleven bytes.
  pc::LimitDiskSpace(text + 11 + 5);
  pc::TakeCreatedFiles();
  EXPECT_EQ(ExitCodeOf([] { ArticleExport("CIKK.TXT"); }), -1);
  pc::ClearDosFaults();
  EXPECT_EQ(Exported(fixture, "CIKK.TXT"), Impressum + "torzs");
  EXPECT_EQ(Exported(fixture, "P2.PCX"), "picture two");
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/P1.PCX"));
  // What the run reports as written is what holds bytes.
  EXPECT_EQ(pc::TakeCreatedFiles(),
            (std::vector<std::string>{fixture.folder + "/CIKK.TXT", fixture.folder + "/P2.PCX"}));
}

}  // namespace
