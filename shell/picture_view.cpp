#include "shell/picture_view.h"

#include "archive/entry_reader.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/platform.h"

namespace {

enum class Answer { None, Key, ExtendedKey, Button };

}  // namespace

void ViewPicture(std::string_view name) {
  if (!ShowPicturePage(name)) return;
  WaitAfterPicture(name);
  SetGraphicsMode();
}

void WaitAfterPicture(std::string_view name) {
  while (platform::KeyWaiting()) platform::ReadKeyByte();
  Answer answer = Answer::None;
  while (answer == Answer::None) {
    if (platform::KeyWaiting()) answer = platform::ReadKeyByte() == 0 ? Answer::ExtendedKey : Answer::Key;
    if (Mouse.MousePresent && (LeftButton() || RightButton())) answer = Answer::Button;
    // F2 saves the picture and keeps it on the screen; other keys end the page.
    if (answer == Answer::ExtendedKey && platform::ReadKeyByte() == keys::F2.scan) {
      ExportEntry(name);
      answer = Answer::None;
    }
  }
  // The click that ended the picture must not reach the page shown next.
  if (answer == Answer::Button) {
    while (LeftButton() || RightButton()) {
    }
  }
}
