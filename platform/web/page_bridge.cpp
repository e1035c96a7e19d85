/*
 * Joins the C++ side to the page's window.kalvorPage object, which must exist before the first
 * call that uses it. The EM_JS functions hold the JavaScript and read or write the program's
 * memory directly; the web_page functions wrap them in C++ types. Input is pulled: NextEvent takes
 * one queued event without waiting, and WaitForEvent suspends the program while the browser runs.
 * Output goes the other way, as strings and byte ranges that the page reads during the call.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, kalvor_page_next_event, (double* numbers, char* text, int textSize), {
  const e = window.kalvorPage.takeEvent();
  if (!e) return 0;
  const n = numbers >> 3;
  if (e.type === 'key') {
    HEAPF64[n] = e.leftAlt ? 1 : 0; HEAPF64[n + 1] = e.ctrl ? 1 : 0; HEAPF64[n + 2] = e.alt ? 1 : 0;
    // Two strings share the one buffer, parted by a line break. stringToUTF8 cuts them to
    // textSize, the closing zero included.
    stringToUTF8(e.key + '\n' + e.code, text, textSize);
    return 1;
  }
  if (e.type === 'pointer') {
    HEAPF64[n] = e.x; HEAPF64[n + 1] = e.y; HEAPF64[n + 2] = e.width; HEAPF64[n + 3] = e.height;
    // A pointer event that does not say whether it hovers counts as hovering; only an explicit
    // false gives 0.
    HEAPF64[n + 4] = e.left ? 1 : 0; HEAPF64[n + 5] = e.right ? 1 : 0; HEAPF64[n + 6] = e.hovers === false ? 0 : 1;
    return 2;
  }
  if (e.type === 'wheel') { HEAPF64[n] = e.notches; return 3; }
  if (e.type === 'place') { HEAPF64[n] = e.page; stringToUTF8(e.name, text, textSize); return 5; }
  return 4;
});

EM_JS(int, kalvor_page_pointer_hovers, (), { return window.matchMedia('(hover: hover)').matches ? 1 : 0; });

// The C++ caller stays suspended until the page's promise resolves, and the browser can handle
// events meanwhile.
EM_ASYNC_JS(void, kalvor_page_wait, (int milliseconds), {
  await window.kalvorPage.waitForEvent(milliseconds);
});

EM_JS(void, kalvor_page_show_frame, (int width, int height, const unsigned char* rgba, int x, int y, int w, int h), {
  window.kalvorPage.showFrame(width, height, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), x, y, w, h);
});

EM_JS(void, kalvor_page_set_title, (const char* text), { window.kalvorPage.setTitle(UTF8ToString(text)); });

EM_JS(void, kalvor_page_show_text, (const char* json), {
  if (window.kalvorPage.showText) window.kalvorPage.showText(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, kalvor_page_capture_shot, (const char* name), { window.kalvorPage.captureShot(UTF8ToString(name)); });

EM_JS(void, kalvor_page_offer_download, (const char* name, const unsigned char* bytes, int size, const char* note), {
  window.kalvorPage.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size), UTF8ToString(note));
});

EM_JS(void, kalvor_page_save_folder, (), { window.kalvorPage.saveFolder(); });

EM_JS(void, kalvor_page_show_place, (const char* name, int page, int steps), {
  window.kalvorPage.showPlace(UTF8ToString(name), page, steps);
});

EM_JS(void, kalvor_page_show_prompt, (const char* kind, int maxLength, const char* typable), {
  if (window.kalvorPage.showPrompt) window.kalvorPage.showPrompt(UTF8ToString(kind), maxLength, UTF8ToString(typable));
});

EM_JS(void, kalvor_page_program_ended, (int code, const char* text), {
  window.kalvorPage.programEnded(code, UTF8ToString(text));
});
// clang-format on

namespace web_page {

PageEvent NextEvent() {
  // Seven, because a pointer event fills indexes 0 to 6; another kind of event that fills more
  // needs a larger array.
  double numbers[7] = {};
  char text[160] = {};
  PageEvent event;
  switch (kalvor_page_next_event(numbers, text, sizeof text)) {
    case 1: {
      event.kind = EventKind::Key;
      const std::string both(text);
      const size_t split = both.find('\n');
      event.key = both.substr(0, split);
      // Without a line break the whole text is the key and the code stays empty.
      event.code = split == std::string::npos ? "" : both.substr(split + 1);
      event.leftAlt = numbers[0] != 0;
      event.ctrl = numbers[1] != 0;
      event.alt = numbers[2] != 0;
      break;
    }
    case 2:
      event.kind = EventKind::Pointer;
      event.x = numbers[0];
      event.y = numbers[1];
      event.width = numbers[2];
      event.height = numbers[3];
      event.left = numbers[4] != 0;
      event.right = numbers[5] != 0;
      event.hovers = numbers[6] != 0;
      break;
    case 3:
      event.kind = EventKind::Wheel;
      // The cast drops any fraction: 1.5 notches count as 1, and 0.5 as none.
      event.notches = static_cast<int>(numbers[0]);
      break;
    case 4:
      event.kind = EventKind::Redraw;
      break;
    case 5:
      event.kind = EventKind::Place;
      event.name = text;
      event.page = static_cast<int>(numbers[0]);
      break;
    default:
      break;
  }
  return event;
}

bool PointerHovers() { return kalvor_page_pointer_hovers() != 0; }
double NowMilliseconds() { return emscripten_get_now(); }
void WaitForEvent(int milliseconds) { kalvor_page_wait(milliseconds); }
// A sleep of 0 still returns to the browser's event loop, so pending events and painting get their
// turn.
void Yield() { emscripten_sleep(0); }

void ShowFrame(int width, int height, const uint8_t* rgba, int x, int y, int w, int h) {
  kalvor_page_show_frame(width, height, rgba, x, y, w, h);
}
void SetTitle(const std::string& utf8) { kalvor_page_set_title(utf8.c_str()); }
void ShowText(const std::string& json) { kalvor_page_show_text(json.c_str()); }
void CaptureShot(const std::string& name) { kalvor_page_capture_shot(name.c_str()); }
void OfferDownload(const std::string& name, const uint8_t* bytes, size_t size, const std::string& note) {
  // The size goes along because the bytes may hold zeros; the name and note end at their first
  // zero byte.
  kalvor_page_offer_download(name.c_str(), bytes, static_cast<int>(size), note.c_str());
}
void SaveFolder() { kalvor_page_save_folder(); }
void ShowPlace(const std::string& name, int page, int historySteps) {
  kalvor_page_show_place(name.c_str(), page, historySteps);
}
void ShowPrompt(const std::string& kind, int maxLength, const std::string& typable) {
  kalvor_page_show_prompt(kind.c_str(), maxLength, typable.c_str());
}
void ProgramEnded(int code, const std::string& closingTextUtf8) {
  kalvor_page_program_ended(code, closingTextUtf8.c_str());
}

}  // namespace web_page
