// The headless presenter driving small programs that use only the platform
// interface, as the real program does.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_presenter.h"
#include "platform/headless/script.h"
#include "platform/pc/machine.h"
#include "platform/pc/text_font.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// One decoded picture. The pixels are palette indices, one byte each, row after row with no
// padding, so At(x, y) reads pixels[y * width + x]; at 640 wide, (639, 479) is element 307199. At
// does no range check, which is why tests compare the size before they look at single pixels.
struct Png {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a palette picture with libpng and gives back raw indices, since no transformation is
// switched on. False means that the file did not open or that libpng gave up on its contents. The
// row buffers are width bytes long, which fits one channel of 8 bits and is the form the tests
// expect of a shot.
bool ReadPng(const fs::path& path, Png& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where setjmp then returns nonzero. Both
  // structures and the file have to be released on this path as well as at the normal end.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The colours belong to info, so they are copied out before png_destroy_read_struct frees them.
  // A picture without a palette leaves out.palette empty.
  if (png_get_PLTE(png, info, &colours, &count) != 0) out.palette.assign(colours, colours + count);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    png_read_row(png, out.pixels.data() + static_cast<size_t>(y) * out.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

// Binary mode hands over the bytes as written, so a comparison also checks the line endings. A
// missing file gives an empty string, which then fails the comparison.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a fresh machine and a folder of its own for the script's output. The platform
// functions are free functions working on shared state, so that state has to be reset before a
// test and the presenter stopped after it. A test calls Start first, then plays the program: it
// draws, polls and waits, and the script moves on as it does.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart, and the test name keeps
    // the tests of one process apart.
    dir_ = fs::temp_directory_path() / ("headless_runner_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pc::ResetMachine(pc::MachineConfig{});
  }
  void TearDown() override {
    // The presenter is stopped before its output folder is removed.
    headless::Stop();
    fs::remove_all(dir_);
  }
  // Parses the script and starts the presenter, with output names taken relative to dir_. It
  // returns void because ASSERT_TRUE needs that; a script that does not parse is reported with the
  // parser's own message and is not started.
  void Start(const std::string& text) {
    script::ParseResult parsed = script::Parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    headless::Start(std::move(parsed.steps), dir_.string());
  }
  // Waits for one key as the program does, and returns it.
  static uint8_t WaitKey() { return platform::ReadKeyByte(); }

  fs::path dir_;
};

// Sets one colour as a VGA program does: the index goes to port 3C8h, then red, green and blue in
// that order to 3C9h. Components have 6 bits, so 63 is full strength.
void SetDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  platform::PortOut(0x3C8, index);
  platform::PortOut(0x3C9, r);
  platform::PortOut(0x3C9, g);
  platform::PortOut(0x3C9, b);
}

void PutVesaPixel(int x, int y, uint8_t colour) {
  // 64 KB granularity: the bank is the window position.
  const uint32_t offset = static_cast<uint32_t>(y) * 640 + x;
  // The window is set for each pixel, so callers may draw in any order. For (10, 200) the offset
  // is 128010, which is bank 1 and position 62474 within it; for (639, 479) it is 307199, bank 4
  // and position 45055.
  platform::VesaSetWindow(0, static_cast<uint16_t>(offset >> 16));
  platform::VideoWriteWindow()[offset & 0xFFFF] = colour;
}

// Two shots stand on either side of a key, and the program changes colour 5 once the key has
// arrived. The first picture must therefore keep the old colour and the second show the new one.
TEST_F(HeadlessRun, ShotOfTheVesaModeHoldsIndicesAndTheDacPalette) {
  Start("shot first.png\nkey Enter\nshot sub/dir/second.png\n");
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  PutVesaPixel(0, 0, 5);
  PutVesaPixel(639, 0, 6);
  PutVesaPixel(10, 200, 7);   // in the second bank
  PutVesaPixel(639, 479, 8);  // the last byte of the screen, fifth bank
  SetDac(5, 63, 0, 1);
  SetDac(6, 32, 16, 8);
  SetDac(255, 1, 2, 62);
  // The shot stands before the key in the script, so it has been taken by the time the key is
  // returned.
  EXPECT_EQ(WaitKey(), 0x0D);
  // After the first shot: a changed colour must show in the second one.
  SetDac(5, 0, 63, 0);
  // This wait lets the second shot happen. The script then has nothing left, and the wait ends
  // with WindowClosed instead of a key.
  EXPECT_THROW(WaitKey(), platform::WindowClosed);

  Png first;
  ASSERT_TRUE(ReadPng(dir_ / "first.png", first));
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.height, 480);
  EXPECT_EQ(first.bitDepth, 8);
  EXPECT_EQ(first.colourType, PNG_COLOR_TYPE_PALETTE);
  // An assertion that ends the test here, because the checks below index the palette up to 255.
  ASSERT_EQ(first.palette.size(), 256u);
  EXPECT_EQ(first.At(0, 0), 5);
  EXPECT_EQ(first.At(1, 0), 0);
  EXPECT_EQ(first.At(639, 0), 6);
  EXPECT_EQ(first.At(10, 200), 7);
  EXPECT_EQ(first.At(639, 479), 8);
  struct Colour {
    int index, r, g, b;
  };
  // (v x 255 + 31) / 63 for each 6-bit component.
  for (const Colour& c :
       {Colour{5, 255, 0, 4}, Colour{6, 130, 65, 32}, Colour{255, 4, 8, 251}, Colour{0, 0, 0, 0}}) {
    // Worked through for colour 6: 32 gives (8160 + 31) / 63 = 130, 16 gives 4111 / 63 = 65 and 8
    // gives 2071 / 63 = 32, all rounded down by the integer division.
    EXPECT_EQ(first.palette[c.index].red, c.r) << c.index;
    EXPECT_EQ(first.palette[c.index].green, c.g) << c.index;
    EXPECT_EQ(first.palette[c.index].blue, c.b) << c.index;
  }
  Png second;
  ASSERT_TRUE(ReadPng(dir_ / "sub" / "dir" / "second.png", second));
  EXPECT_EQ(second.palette[5].red, 0);
  EXPECT_EQ(second.palette[5].green, 255);
  // A finished shot leaves no temporary file beside it.
  EXPECT_FALSE(fs::exists(dir_ / "first.png.tmp"));
}

// The shot is the first step of the script, yet it must hold all 40 pixels of the diagonal.
// Neither the mouse reads between the strokes nor the pause at row 20 may count as the program
// being done; the wait for a key does.
TEST_F(HeadlessRun, AShotWaitsUntilTheProgramStopsDrawing) {
  Start("shot drawn.png\nkey x\n");
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  // Drawing that reads the mouse between its strokes, as the pointer code
  // does, and then a pause that keeps a button visibly pressed.
  for (int row = 0; row < 40; ++row) {
    uint16_t buttons, x, y;
    // Three reads for each of 40 rows make 120 polls before the drawing ends, so a presenter that
    // took the shot after a modest number of polls would miss the lower rows.
    for (int i = 0; i < 3; ++i) platform::MouseGetStatus(buttons, x, y);
    PutVesaPixel(row, row, 1);
    if (row == 20) platform::DelayMilliseconds(100);
  }
  EXPECT_EQ(WaitKey(), 'x');
  Png shot;
  ASSERT_TRUE(ReadPng(dir_ / "drawn.png", shot));
  for (int row = 0; row < 40; ++row) EXPECT_EQ(shot.At(row, row), 1) << row;
}

// Mode 13h has one byte per pixel and 320 bytes per row. Its last pixel is at 199 * 320 + 319 =
// 63999, inside a single 64 KB window, so no bank is selected here.
TEST_F(HeadlessRun, ShotOfMode13hIs320x200) {
  Start("shot low.png\n");
  platform::BiosSetVideoMode(0x13);
  platform::VideoWriteWindow()[199 * 320 + 319] = 9;
  platform::VideoWriteWindow()[320] = 3;  // first pixel of the second row
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
  Png shot;
  ASSERT_TRUE(ReadPng(dir_ / "low.png", shot));
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 200);
  EXPECT_EQ(shot.At(319, 199), 9);
  EXPECT_EQ(shot.At(0, 1), 3);
  EXPECT_EQ(shot.At(0, 0), 0);
}

// Uses a font of two made-up letters so that single pixels tell the glyph from its background. A
// cell is 8 by 16 pixels, hence 640 by 400 for 80 columns and 25 rows.
TEST_F(HeadlessRun, TextModeShotDrawsCellsInTheTextFontAndColours) {
  uint8_t saved[256][16];
  // The font outlives this test, so it is copied before it is replaced and put back after the
  // shot.
  std::memcpy(saved, platform::TextModeFont(), sizeof saved);
  uint8_t font[256][16] = {};
  // The highest bit is the leftmost pixel: F0h lights x 0 to 3 of the cell and leaves x 4 to 7 in
  // the background colour.
  for (int row = 0; row < 16; ++row) font['A'][row] = 0xF0;  // left half lit
  font['B'][15] = 0x01;                                      // one pixel, bottom right
  platform::SetTextModeFont(font);

  Start("shot text.png\n");
  platform::ConsoleTextColor(14);
  platform::ConsoleTextBackground(1);
  platform::ConsoleWrite("A", 1);
  platform::ConsoleTextColor(0x80 | 2);  // blinking green
  platform::ConsoleTextBackground(5);
  // Columns and rows count from 1, so column 79 covers x 624 to 631 and row 25 covers y 384 to
  // 399. The one lit pixel of 'B' lands at (631, 399), and x 632 already belongs to the untouched
  // column 80.
  platform::ConsoleGotoXY(79, 25);  // the last column would scroll the screen
  platform::ConsoleWrite("B", 1);
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
  // Restored before the ASSERT lines below, since one of them failing would leave the test at
  // once.
  platform::SetTextModeFont(saved);

  Png shot;
  ASSERT_TRUE(ReadPng(dir_ / "text.png", shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
  // Text mode has 16 colours, and the picture's palette holds just these, unlike the 256 entries
  // of a VESA shot.
  ASSERT_EQ(shot.palette.size(), 16u);
  EXPECT_EQ(shot.At(0, 0), 14);
  EXPECT_EQ(shot.At(3, 15), 14);
  EXPECT_EQ(shot.At(4, 0), 1);
  EXPECT_EQ(shot.At(7, 15), 1);
  EXPECT_EQ(shot.At(8, 0), 0);  // an untouched cell: grey on black, blank
  // The blink bit is not part of the background.
  EXPECT_EQ(shot.At(631, 399), 2);
  EXPECT_EQ(shot.At(630, 399), 5);
  EXPECT_EQ(shot.At(631, 384), 5);
  EXPECT_EQ(shot.At(632, 399), 0);
  EXPECT_EQ(shot.palette[14].red, 0xFF);
  EXPECT_EQ(shot.palette[14].green, 0xFF);
  EXPECT_EQ(shot.palette[14].blue, 0x55);
  EXPECT_EQ(shot.palette[1].blue, 0xAA);
  EXPECT_EQ(shot.palette[6].green, 0x55);  // brown, not dark yellow
}

// The dump has one line for each of the 25 rows. Blanks at the end of a row are dropped, while
// leading and inner ones stay.
TEST_F(HeadlessRun, TextDumpIsTheTextScreenInUtf8WithoutTrailingBlanks) {
  Start("text screen.txt\n");
  // "Árvíztűrő" in the program's set, then u with double acute at FBh, which
  // only the text screen shows as that letter.
  const char line1[] = "\x8Frv\xA1zt\x96r\x93 \xFB   \r\n";
  // The size less one leaves out the terminating zero byte. The CR LF at the end puts the next
  // write at the start of row 2.
  platform::ConsoleWrite(line1, sizeof line1 - 1);
  platform::ConsoleWrite("  x  ", 5);
  platform::ConsoleGotoXY(79, 25);
  platform::ConsoleWrite("\xDB", 1);
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
  std::string expected = "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 \xC5\xB1\n  x\n";
  // Rows 3 to 24 were never written, and each gives a bare line end, 22 in all. Row 25 then keeps
  // its 78 leading blanks because the block in column 79 follows them.
  for (int row = 3; row <= 24; ++row) expected += "\n";
  expected += std::string(78, ' ') + "\xE2\x96\x88\n";
  EXPECT_EQ(ReadText(dir_ / "screen.txt"), expected);
}

// A key with a character arrives as one byte. A key without one, such as Up or Alt+Q, arrives as
// two: a zero, then its scan code.
TEST_F(HeadlessRun, TypedTextArrivesAsTheProgramsCodes) {
  Start("type \xC5\x90r \xC5\xB1!\nkey Up\nkey Alt+Q\nkey Enter\n");
  std::string got;
  for (uint8_t b = WaitKey(); b != 0x0D; b = WaitKey()) got.push_back(static_cast<char>(b));
  // Five typed characters and two keys of two bytes make 9. The length is given because the zero
  // bytes would otherwise end the string early.
  EXPECT_EQ(got, std::string("\xA7r \x96!\x00\x48\x00\x10", 9));
}

// If an emptying loop took a key, the rounds would slip: with 'a' lost, the first wait would
// return 'b', the second 'c', and the third would end in WindowClosed.
TEST_F(HeadlessRun, AKeyIsNotSwallowedByALoopThatEmptiesTheKeyboard) {
  Start("key a\nkey b\nkey c\n");
  std::string got;
  for (int round = 0; round < 3; ++round) {
    // Empty the buffer, keep a button pressed for a moment, empty it again,
    // then wait: every scripted key must reach the wait.
    while (platform::KeyWaiting()) platform::ReadKeyByte();
    // The pause lets virtual time pass between the two emptying loops, and even so the key must
    // not turn up in the second one.
    platform::DelayMilliseconds(50);
    while (platform::KeyWaiting()) platform::ReadKeyByte();
    got.push_back(static_cast<char>(WaitKey()));
  }
  EXPECT_EQ(got, "abc");
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
}

// One reading of the mouse. In buttons, 1 is the left button and 2 is the right.
struct MouseSeen {
  uint16_t buttons, x, y;
};

// Polls the mouse until the buttons differ from `from`.
MouseSeen WaitButtons(uint16_t from) {
  // Starting with the old state makes the loop read the mouse at least once. It ends on a change,
  // or by WindowClosed once the script is over.
  uint16_t buttons = from, x = 0, y = 0;
  while (buttons == from) platform::MouseGetStatus(buttons, x, y);
  return {buttons, x, y};
}

// Each WaitButtons takes up the state that the last one returned, so the whole run must read 0, 1,
// 0, 2, 0, 2, 0. A press released before the program had read it would make one of these waits
// miss its change.
TEST_F(HeadlessRun, ClickPressesAndReleasesOnlyAfterTheProgramSawTheButton) {
  Start("click left 100 50\nclick right\nmove 10 20\npress right\nrelease right\n");
  // FFFFh is the driver's answer when a mouse is installed.
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  const MouseSeen down = WaitButtons(0);
  EXPECT_EQ(down.buttons, 1);
  EXPECT_EQ(down.x, 100);
  EXPECT_EQ(down.y, 50);
  EXPECT_EQ(WaitButtons(1).buttons, 0);
  const MouseSeen right = WaitButtons(0);
  EXPECT_EQ(right.buttons, 2);
  EXPECT_EQ(right.x, 100);  // no position: where the pointer was
  EXPECT_EQ(WaitButtons(2).buttons, 0);
  const MouseSeen pressed = WaitButtons(0);
  EXPECT_EQ(pressed.buttons, 2);
  EXPECT_EQ(pressed.x, 10);
  EXPECT_EQ(pressed.y, 20);
  EXPECT_EQ(WaitButtons(2).buttons, 0);
  EXPECT_THROW(WaitButtons(0), platform::WindowClosed);
}

// The program asks the keyboard 30 times for every look at the mouse. The button has to stay down
// until the mouse itself is read, however many other polls come in between.
TEST_F(HeadlessRun, AClickWaitsForAProgramThatLooksAtTheMouseLessOftenThanAtTheKeyboard) {
  Start("click left 7 8\nwait 100\n");
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  std::vector<uint16_t> seen;
  try {
    while (true) {
      for (int i = 0; i < 30; ++i) platform::KeyWaiting();
      uint16_t buttons, x, y;
      platform::MouseGetStatus(buttons, x, y);
      // Records changes only, so the length of each state does not matter.
      if (seen.empty() || seen.back() != buttons) seen.push_back(buttons);
    }
  } catch (const platform::WindowClosed&) {
  }
  // Before the click the program may see the button up.
  if (!seen.empty() && seen.front() == 0) seen.erase(seen.begin());
  // A button released during the keyboard polls would never be seen down, and the list would be
  // empty here after the leading 0 is removed.
  EXPECT_EQ(seen, (std::vector<uint16_t>{1, 0}));
}

// This program never reads the mouse, so nobody will see the press. The click must still come to
// an end and let the key after it through.
TEST_F(HeadlessRun, AClickReachesAProgramWithoutAMouseDriverToo) {
  pc::MachineConfig config;
  config.mousePresent = false;
  // Replaces the default machine from SetUp, and has to come before Start.
  pc::ResetMachine(config);
  Start("click left\nkey a\n");
  EXPECT_EQ(WaitKey(), 'a');
}

// Now() counts virtual microseconds, and polling alone moves it on. The key may not come before
// 5000 ms are over; the 50 ms above that leave room for the polls around the wait.
TEST_F(HeadlessRun, WaitLetsVirtualTimePassWhileTheProgramWaits) {
  Start("wait 5000\nkey a\n");
  while (!platform::KeyWaiting()) {
  }
  const uint64_t arrival = headless::Now();
  EXPECT_GE(arrival, 5000000u);
  EXPECT_LT(arrival, 5050000u);
  // The BIOS clock ticks 18.2 times a second, so ticks are microseconds * 182 / 10000000; 5000000
  // gives 91.
  EXPECT_EQ(platform::BiosTickCount(), arrival * 182 / 10000000);
}

TEST_F(HeadlessRun, TimedWaitsOfTheProgramEndWithoutInput) {
  // An intro that waits five seconds or for a key, then a pressed-button pause.
  Start("wait 8000\nkey Esc\n");
  const uint32_t start = platform::BiosTickCount();
  while (platform::BiosTickCount() - start < 91 && !platform::KeyWaiting()) {
  }
  const uint64_t afterIntro = headless::Now();
  EXPECT_GE(afterIntro, 5000000u);
  EXPECT_LT(afterIntro, 5100000u);
  platform::DelayMilliseconds(100);
  // A delay moves virtual time by exactly its length: 100 ms are 100000 microseconds.
  EXPECT_EQ(headless::Now(), afterIntro + 100000);
  EXPECT_EQ(WaitKey(), 0x1B);
  EXPECT_GE(headless::Now(), 8000000u);
}

// The end of the script is reported by one exception. After that the input calls answer as if
// nothing happened, so a program can run its shutdown code, which may poll again.
TEST_F(HeadlessRun, TheEndOfTheScriptClosesTheWindowOnce) {
  Start("key a\n");
  EXPECT_EQ(WaitKey(), 'a');
  EXPECT_FALSE(headless::ScriptEnded());
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
  EXPECT_TRUE(headless::ScriptEnded());
  // One step was done, the key; the end of the script does not count as a step.
  EXPECT_EQ(headless::StepsDone(), 1u);
  // The shutdown afterwards sees no more input and is not closed again.
  EXPECT_FALSE(platform::KeyWaiting());
  uint16_t buttons, x, y;
  EXPECT_NO_THROW(platform::MouseGetStatus(buttons, x, y));
}

// The first caption file is written before the key arrives and so holds the caption from before
// SetCaption; the second holds the new one. Each file ends with a line feed that the caption
// itself lacks.
TEST_F(HeadlessRun, CaptionIsRecordedAndWrittenAsUtf8) {
  Start("caption before.txt\nkey a\ncaption after.txt\n");
  EXPECT_EQ(headless::CaptionUtf8(), "%[kal-vor]% #02");
  EXPECT_EQ(WaitKey(), 'a');
  // The literal is split because a hex escape takes in all hex digits that follow: written
  // together, the 'b' of "bra" and the '1' would become part of the codes before them.
  platform::SetCaption(
      "\x8F"
      "bra \x9D"
      "1");
  EXPECT_EQ(headless::CaptionUtf8(),
            "\xC3\x81"
            "bra \xC2\xA7"
            "1");
  EXPECT_THROW(WaitKey(), platform::WindowClosed);
  EXPECT_EQ(ReadText(dir_ / "before.txt"), "%[kal-vor]% #02\n");
  EXPECT_EQ(ReadText(dir_ / "after.txt"),
            "\xC3\x81"
            "bra \xC2\xA7"
            "1\n");
}

// "plain" is a file, so no folder of that name can be made for the two outputs. Each failed step
// leaves a message naming its script line, and the key after them still arrives.
TEST_F(HeadlessRun, AnOutputThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  Start("shot plain/x.png\ntext plain/y.txt\nkey a\n");
  EXPECT_EQ(WaitKey(), 'a');
  // Ends the test if the count is wrong, since the next lines index both messages.
  ASSERT_EQ(headless::Failures().size(), 2u);
  EXPECT_NE(headless::Failures()[0].find("line 1"), std::string::npos);
  EXPECT_NE(headless::Failures()[1].find("line 2"), std::string::npos);
}

}  // namespace
