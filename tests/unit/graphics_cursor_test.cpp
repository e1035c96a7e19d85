#include <gtest/gtest.h>

#include <vector>

#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "input/mouse.h"
#include "platform/capture/screen_image.h"
#include "platform/pc/machine.h"
#include "screen_fixture.h"
#include "test_presenter.h"

namespace {

constexpr uint32_t ScreenSize = 640 * 480;

// A screen on which every restored or clobbered pixel shows.
std::vector<uint8_t> PaintPattern() {
  uint8_t* memory = pc::MutableVideoMemory();
  for (uint32_t i = 0; i < ScreenSize; ++i) memory[i] = static_cast<uint8_t>(i * 7 + i / 640);
  return ScreenSnapshot();
}

// The screen with shape n drawn for the mouse at (mx, my): its top-left
// pixel one right of and one below the position, cut at the screen's edges.
std::vector<uint8_t> WithCursor(std::vector<uint8_t> screen, uint8_t n, int mx, int my) {
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      uint8_t pixel = CursorShapes.Pixels[n - 1][row][column];
      int x = mx + 1 + column;
      int y = my + 1 + row;
      if (pixel != 0 && x < 640 && y < 480) screen[y * 640 + x] = pixel;
    }
  }
  return screen;
}

bool NothingStoredPastTheScreen() {
  for (uint32_t i = ScreenSize; i < pc::VideoMemoryBytes; ++i) {
    if (VideoByte(i) != 0) return false;
  }
  return true;
}

pc::MachineConfig Split(uint16_t kb) {
  pc::MachineConfig config;
  config.granularityKB = kb;
  pc::UseSplitWindows(config);
  return config;
}

TEST(Cursor, DrawsEachShapeClippedAtTheEdgesAndRestoresExactly) {
  struct Position {
    int x;
    int y;
  };
  // The lower right corner, the right edge, the top left, across the first
  // bank boundary (row 102, column 256) and inside bank 2.
  const Position positions[] = {{625, 470}, {625, 100}, {0, 0}, {250, 95}, {300, 210}, {639, 479}};
  pc::MachineConfig shared16;
  shared16.granularityKB = 16;
  const pc::MachineConfig configs[] = {pc::MachineConfig{}, shared16, Split(64), Split(4)};
  for (const pc::MachineConfig& config : configs) {
    StartScreenFixture({}, config);
    for (const Position& p : positions) {
      for (uint8_t n = 1; n <= 5; ++n) {
        std::vector<uint8_t> before = PaintPattern();
        pc::SetMouseFromHost(p.x, p.y);
        Cursor.CursorShape = n;
        ShowCursor();
        ASSERT_TRUE(Cursor.CursorVisible);
        EXPECT_EQ(Cursor.CursorX, p.x);
        EXPECT_EQ(Cursor.CursorY, p.y);
        EXPECT_EQ(ScreenSnapshot(), WithCursor(before, n, p.x, p.y))
            << "shape " << int(n) << " at (" << p.x << ", " << p.y << ") split "
            << Framebuffer.SeparateWindows;
        EXPECT_TRUE(NothingStoredPastTheScreen());
        HideCursor();
        EXPECT_FALSE(Cursor.CursorVisible);
        EXPECT_EQ(ScreenSnapshot(), before) << "shape " << int(n) << " at (" << p.x << ", " << p.y
                                            << ") split " << Framebuffer.SeparateWindows;
        EXPECT_TRUE(NothingStoredPastTheScreen());
      }
    }
  }
}

// The window's screenshot leaves the pointer out: the screen as it is beneath,
// also where the pointer is cut at the edge.
TEST(Cursor, AScreenshotShowsTheScreenWithoutThePointer) {
  StartScreenFixture();
  PaintPattern();
  const screen::IndexedImage before = screen::CaptureScreen();
  for (int x : {300, 630}) {
    SCOPED_TRACE(x);
    pc::SetMouseFromHost(x, 470);
    Cursor.CursorShape = 2;
    ShowCursor();
    EXPECT_NE(screen::CaptureScreen().pixels, before.pixels);
    EXPECT_EQ(screen::CaptureScreenWithoutPointer().pixels, before.pixels);
    HideCursor();
    EXPECT_TRUE(pc::PointerCover().empty());
  }
}

TEST(Cursor, ClipsTheArrowAtTheBottomAndTheHandAtTheRight) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(625, 470);
  ShowCursor();
  // Bitmap rows 0 to 8 land on screen rows 471 to 479: the arrow's tip and
  // the start of its body.
  EXPECT_EQ(VideoByte(471 * 640 + 626), CursorOutline);
  EXPECT_EQ(VideoByte(479 * 640 + 627), CursorFill);
  HideCursor();
  Cursor.CursorShape = 2;
  pc::SetMouseFromHost(625, 100);
  ShowCursor();
  // Bitmap columns 14 and 15 would be screen columns 640 and 641, that is the
  // first two pixels of the next row; they stay as they were.
  for (int row = 0; row < 16; ++row) {
    uint32_t wrapped = (101 + row + 1) * 640;
    EXPECT_EQ(VideoByte(wrapped), before[wrapped]) << row;
    EXPECT_EQ(VideoByte(wrapped + 1), before[wrapped + 1]) << row;
  }
  EXPECT_EQ(VideoByte(106 * 640 + 639), CursorOutline);  // bitmap row 5, column 13
}

// With separate windows, CurrentBank may describe the window that the
// cursor code is not about to use.
TEST(Cursor, SavesAndRestoresWhateverTheOtherWindowLastDid) {
  struct Case {
    const char* what;
    void (*beforeShow)();
    void (*beforeHide)();
  };
  const Case cases[] = {
      {"the write window moved to bank 1 before showing, the read window still in bank 0",
       [] { SetWriteBank(1); }, [] {}},
      {"a write in bank 0 and a read in bank 1 before hiding", [] {},
       [] {
         PutPixel(0, 0, VideoByte(0));
         GetPixel(300, 140);
       }},
  };
  for (const Case& c : cases) {
    StartScreenFixture({}, Split(64));
    std::vector<uint8_t> before = PaintPattern();
    SetReadBank(0);
    SetWriteBank(0);
    c.beforeShow();
    pc::SetMouseFromHost(300, 150);  // in bank 1
    ShowCursor();
    EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 1, 300, 150)) << c.what;
    c.beforeHide();
    HideCursor();
    EXPECT_EQ(ScreenSnapshot(), before) << c.what;
  }
}

TEST(ShowCursor, ASecondCallChangesNothingAndDoesNotAskTheMouse) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(100, 100);
  ScopedTestPresenter presenter;
  ShowCursor();
  uint32_t polls = PollCount(pc::PollKind::Mouse);
  pc::SetMouseFromHost(200, 200);
  ShowCursor();
  EXPECT_EQ(PollCount(pc::PollKind::Mouse), polls);
  EXPECT_EQ(Cursor.CursorX, 100);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 1, 100, 100));
}

TEST(Cursor, VisibleIsAFlagNotACounter) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(50, 60);
  ShowCursor();
  HideCursor();
  HideCursor();
  EXPECT_EQ(ScreenSnapshot(), before);
  ShowCursor();
  EXPECT_TRUE(Cursor.CursorVisible);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 1, 50, 60));
}

TEST(HideCursor, RemovesTheShapeThatWasDrawnEvenIfTheShapeWasChangedDirectly) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(200, 200);
  Cursor.CursorShape = 2;
  ShowCursor();
  Cursor.CursorShape = 1;  // as the start-up does, without SetCursorShape
  HideCursor();
  EXPECT_EQ(ScreenSnapshot(), before);
}

TEST(UpdateCursor, RedrawsOnlyWhenTheMouseHasMoved) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(50, 60);
  ShowCursor();
  // A pixel put over the arrow's tip stays while the mouse stands still: no redraw.
  pc::MutableVideoMemory()[61 * 640 + 51] = 0x42;
  UpdateCursor();
  EXPECT_EQ(VideoByte(61 * 640 + 51), 0x42);
  pc::MutableVideoMemory()[61 * 640 + 51] = CursorOutline;
  pc::SetMouseFromHost(400, 300);
  UpdateCursor();
  EXPECT_EQ(Cursor.CursorX, 400);
  EXPECT_EQ(Cursor.CursorY, 300);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 1, 400, 300));
}

TEST(SetCursorShape, RedrawsOnlyForAnotherShape) {
  StartScreenFixture();
  std::vector<uint8_t> before = PaintPattern();
  pc::SetMouseFromHost(50, 60);
  // The current shape while hidden: nothing is drawn.
  SetCursorShape(1);
  EXPECT_FALSE(Cursor.CursorVisible);
  EXPECT_EQ(ScreenSnapshot(), before);
  // Another shape while hidden: drawn in it at the mouse position.
  SetCursorShape(3);
  EXPECT_TRUE(Cursor.CursorVisible);
  EXPECT_EQ(Cursor.CursorShape, 3);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 3, 50, 60));
  // Another shape while drawn: the old one is removed, also when the mouse moved.
  pc::SetMouseFromHost(52, 61);
  SetCursorShape(2);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 2, 52, 61));
  // Not a shape: ignored.
  SetCursorShape(0);
  SetCursorShape(6);
  EXPECT_EQ(Cursor.CursorShape, 2);
  EXPECT_EQ(ScreenSnapshot(), WithCursor(before, 2, 52, 61));
}

TEST(Cursor, DoesNothingWithoutAMouse) {
  pc::MachineConfig config;
  config.mousePresent = false;
  StartScreenFixture({}, config);
  ASSERT_FALSE(Mouse.MousePresent);
  std::vector<uint8_t> before = PaintPattern();
  ScopedTestPresenter presenter;
  ShowCursor();
  UpdateCursor();
  SetCursorShape(2);
  HideCursor();
  EXPECT_FALSE(Cursor.CursorVisible);
  EXPECT_EQ(PollCount(pc::PollKind::Mouse), 0u);
  EXPECT_EQ(ScreenSnapshot(), before);
}

}  // namespace
