/*
 * Replays short scripts of page events and program polls through the input queue and compares what
 * was delivered, and in what order. Replay pushes the events and makes the polls, and the queue
 * hands its deliveries to Recorder, whose two functions append lines to Trace. The cases pin down
 * when a mouse state may be replaced by the next one and when a key has to wait behind the mouse.
 * A second test checks the scaling of canvas positions.
 */
#include "platform/web/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What reached the machine, one entry per delivery: "key c" or "mouse x,y LR".
std::vector<std::string> Trace;

void RecordKey(keys::BiosKey key) {
  Trace.push_back("key " + std::string(1, static_cast<char>(key.character)));
}

void RecordMouse(const web_input::MouseState& s) {
  // Both buttons are always written, so a release shows as "--" and can be told from a missing
  // delivery.
  Trace.push_back("mouse " + std::to_string(s.x) + "," + std::to_string(s.y) + " " + (s.left ? "L" : "-") +
                  (s.right ? "R" : "-"));
}

constexpr web_input::Sink Recorder = {RecordKey, RecordMouse};

// One step: an event from the page ('m' move or button state, 'k' key), or
// polls of the program ('M' one mouse status call, 'K' a keyboard poll, 'P'
// a pass of the input loop: a keyboard poll and HoldCalls status calls) at a
// time.
struct Step {
  char what;
  int x = 0, y = 0;
  bool left = false, right = false;
  // Steps that leave this out all happen at time 0, so in those cases no waiting time passes and
  // only the polls move the queue on.
  uint64_t at = 0;
};

std::vector<std::string> Replay(const std::vector<Step>& steps) {
  Trace.clear();
  // A new queue for each script keeps undelivered input of one case out of the next.
  web_input::InputQueue queue;
  for (const Step& s : steps) {
    if (s.what == 'm') web_input::PushMouse(queue, {s.x, s.y, s.left, s.right}, s.at);
    if (s.what == 'k') web_input::PushKey(queue, {static_cast<uint8_t>(s.x), 0}, s.at);
    using web_input::Poll;
    // For 'P' the keyboard poll must come before the status calls, as in a pass of the program's
    // loop.
    if (s.what == 'K' || s.what == 'P') web_input::Deliver(queue, Poll::Keyboard, s.at, Recorder);
    // 'K' and the two event steps give 0 here and make no status call.
    const int calls = s.what == 'M' ? 1 : s.what == 'P' ? web_input::HoldCalls : 0;
    for (int n = 0; n < calls; ++n) web_input::Deliver(queue, Poll::MouseStatus, s.at, Recorder);
  }
  return Trace;
}

struct Case {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> want;
};

TEST(InputQueue, TheProgramSeesEachChangeInTheOrderItCame) {
  // Only the whole trace is compared, so a case proves order and number of deliveries but not
  // which poll made them. Extra polls at the end of a script show that nothing more comes out. A
  // press and release followed by one 'P' and nine 'M' must still end with "mouse 5,5 L-", because
  // status calls alone do not release the next change. The double click needs four passes for its
  // four changes. The last two cases move time forward, up to HoldTime and MousePatience, to test
  // the ways out for programs that poll just one device.
  const Case cases[] = {
      {"a move, then a press: the move is seen first",
       {{'m', 10, 20}, {'m', 10, 20, true}, {'P'}, {'P'}},
       {"mouse 10,20 --", "mouse 10,20 L-"}},
      {"a press and its release before the program looks: both are seen",
       {{'m', 5, 5, true}, {'m', 5, 5, false}, {'P'}, {'P'}, {'P'}},
       {"mouse 5,5 L-", "mouse 5,5 --"}},
      {"a double click is two clicks",
       {{'m', 1, 1, true}, {'m', 1, 1}, {'m', 1, 1, true}, {'m', 1, 1}, {'P'}, {'P'}, {'P'}, {'P'}},
       {"mouse 1,1 L-", "mouse 1,1 --", "mouse 1,1 L-", "mouse 1,1 --"}},
      {"moves in a row are one move to the last place",
       {{'m', 1, 1}, {'m', 2, 2}, {'m', 3, 3}, {'P'}, {'P'}},
       {"mouse 3,3 --"}},
      {"a move after a press is not merged into the press",
       {{'m', 1, 1, true}, {'m', 9, 9, true}, {'P'}, {'P'}},
       {"mouse 1,1 L-", "mouse 9,9 L-"}},
      {"a key behind a click waits for the click",
       {{'m', 4, 4, true}, {'m', 4, 4}, {'k', 'x'}, {'K'}, {'P'}, {'K'}, {'P'}},
       {"mouse 4,4 L-", "mouse 4,4 --", "key x"}},
      {"keys before a click go in at once",
       {{'k', 'a'}, {'k', 'b'}, {'m', 2, 2, false, true}, {'K'}, {'P'}},
       {"key a", "key b", "mouse 2,2 -R"}},
      {"status calls without a keyboard poll, as the pointer drawing makes, do not use up a click",
       {{'m', 5, 5, true},
        {'m', 5, 5, false},
        {'P'},
        {'M'},
        {'M'},
        {'M'},
        {'M'},
        {'M'},
        {'M'},
        {'M'},
        {'M'},
        {'M'}},
       {"mouse 5,5 L-"}},
      {"a pass that does not ask the driver often enough keeps the state",
       {{'m', 5, 5, true}, {'m', 5, 5, false}, {'K'}, {'M'}, {'K'}, {'M'}, {'M'}, {'M'}},
       {"mouse 5,5 L-"}},
      {"a loop that only reads the mouse gets the next change after a while",
       {{'m', 5, 5, true},
        {'m', 5, 5, false},
        {'P'},
        {'P', 0, 0, false, false, 10},
        {'M', 0, 0, false, false, 10},
        {'M', 0, 0, false, false, web_input::HoldTime}},
       {"mouse 5,5 L-", "mouse 5,5 --"}},
      {"a program that only reads the keyboard gets the pointer after a while",
       {{'m', 7, 7, true, false, 0},
        {'k', 'q', 0, false, false, 0},
        {'K', 0, 0, false, false, 1000},
        {'K', 0, 0, false, false, web_input::MousePatience}},
       {"mouse 7,7 L-", "key q"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Replay(c.steps), c.want) << c.what;
}

TEST(InputQueue, CanvasPlacesBecomeFramePlaces) {
  struct Place {
    double x, y, w, h;
    int wantX, wantY;
  };
  const Place places[] = {
      {0, 0, 1280, 960, 0, 0},    {640, 480, 1280, 960, 320, 240},   {1279.9, 959.9, 1280, 960, 639, 479},
      {-30, -1, 1280, 960, 0, 0}, {2000, 1000, 1280, 960, 639, 479}, {320, 200, 640, 400, 320, 240},
  };
  for (const Place& p : places) {
    // The result is a full mouse state, but only its position is compared here.
    const web_input::MouseState s = web_input::FramePoint(p.x, p.y, p.w, p.h);
    EXPECT_EQ(s.x, p.wantX) << p.x << "," << p.y;
    EXPECT_EQ(s.y, p.wantY) << p.x << "," << p.y;
  }
}

}  // namespace
