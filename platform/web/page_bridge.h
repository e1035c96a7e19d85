// The calls between the program's side and the web page (page.js): frames,
// the title, input events, waits that the page can cut short, shots,
// downloads and the end of the program. Only the browser build links this.
#pragma once

#include <cstdint>
#include <string>

namespace web_page {

enum class EventKind { None, Key, Pointer, Wheel, Redraw, Place };

struct PageEvent {
  EventKind kind = EventKind::None;
  std::string key, code;                            // Key
  bool leftAlt = false, ctrl = false, alt = false;  // Key
  double x = 0, y = 0, width = 0, height = 0;       // Pointer: in the canvas's box, CSS pixels
  bool left = false, right = false;                 // Pointer
  bool hovers = true;                               // Pointer: a mouse's, which stays over the screen
  int notches = 0;                                  // Wheel: away from the user is positive
  std::string name;                                 // Place: the entry the address names
  int page = 0;                                     // Place: 0 for none
};

// The next event the page queued, or kind None.
PageEvent NextEvent();
// True where the page's main pointer hovers (a mouse), false where it only
// touches (a finger).
bool PointerHovers();
// Milliseconds on the page's monotonic clock.
double NowMilliseconds();
// Sleeps, giving the browser its turn, until the time has passed or the page
// has an event.
void WaitForEvent(int milliseconds);
// Gives the browser its turn and comes back at once.
void Yield();

// Puts rgba (width x height, 4 bytes a pixel) into the canvas, only the
// rectangle given.
void ShowFrame(int width, int height, const uint8_t* rgba, int x, int y, int w, int h);
void SetTitle(const std::string& utf8);
// The words of the screen for the page's text layer (web_text::ScreenTextJson).
void ShowText(const std::string& json);
// A script's shot: the page keeps what the canvas shows now under this name.
void CaptureShot(const std::string& name);
void OfferDownload(const std::string& name, const uint8_t* bytes, size_t size, const std::string& note);
// The text and page on screen, and how the program's history moved to it
// (above 0: a new place; below 0: back; 0: the same step).
void ShowPlace(const std::string& name, int page, int historySteps);
// The program now reads keys as a new answer: kind is "", "search", "page"
// or "yesno"; typable holds every character the answer may hold, as UTF-8.
void ShowPrompt(const std::string& kind, int maxLength, const std::string& typable);
// Writes the program's folder to the browser's storage.
void SaveFolder();
// The program ended with this code; the text screen is shown on the page.
void ProgramEnded(int code, const std::string& closingTextUtf8);

}  // namespace web_page
