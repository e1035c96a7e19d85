/*
 * Holds keys and pointer changes in one queue so that their order survives until the program
 * polls. PushKey and PushMouse stamp each item with the time and the count of mouse status calls;
 * Deliver takes items from the front and stops at the first pointer change that is not yet due.
 */
#include "platform/web/input_queue.h"

#include <algorithm>
#include <cmath>

namespace web_input {

MouseState FramePoint(double x, double y, double boxWidth, double boxHeight) {
  MouseState state;
  if (boxWidth <= 0 || boxHeight <= 0) return state;
  // In a box 1280 wide, x = 1279.5 gives 639, and x = 1280 gives 640, which is clamped to 639.
  state.x = std::clamp(static_cast<int>(std::floor(x * 640 / boxWidth)), 0, 639);
  state.y = std::clamp(static_cast<int>(std::floor(y * 480 / boxHeight)), 0, 479);
  return state;
}

void PushKey(InputQueue& queue, keys::BiosKey key, uint64_t now) {
  Item item;
  item.isKey = true;
  item.key = key;
  item.queuedAt = now;
  item.mouseCallsBefore = queue.mouseCalls;
  queue.items.push_back(item);
}

void PushMouse(InputQueue& queue, const MouseState& state, uint64_t now) {
  if (state == queue.last) return;
  const bool buttonsChange = state.left != queue.last.left || state.right != queue.last.right;
  queue.last = state;
  if (!buttonsChange && !queue.items.empty()) {
    Item& back = queue.items.back();
    if (!back.isKey && !back.buttonsChange) {
      // Only the place is replaced: the first move's queuedAt stays, so steady movement cannot
      // keep restarting the MousePatience wait.
      back.mouse = state;
      return;
    }
  }
  Item item;
  item.mouse = state;
  item.buttonsChange = buttonsChange;
  item.queuedAt = now;
  item.mouseCallsBefore = queue.mouseCalls;
  queue.items.push_back(item);
}

void Deliver(InputQueue& queue, Poll poll, uint64_t now, const Sink& sink) {
  const bool mouseCall = poll == Poll::MouseStatus;
  if (mouseCall) {
    ++queue.mouseCalls;
    ++queue.callsSinceChange;
  }
  if (poll == Poll::Keyboard) queue.keyboardSinceChange = true;
  while (!queue.items.empty()) {
    const Item front = queue.items.front();
    if (front.isKey) {
      queue.items.pop_front();
      sink.pushKey(front.key);
      continue;
    }
    const bool passDone = queue.keyboardSinceChange || now - queue.changedAt >= HoldTime;
    const bool due = mouseCall && queue.callsSinceChange >= HoldCalls && passDone;
    // No status call has come since the item was queued, so the program is not asking for the
    // mouse.
    const bool unattended =
        queue.mouseCalls == front.mouseCallsBefore && now - front.queuedAt >= MousePatience;
    if (!due && !unattended) break;
    queue.items.pop_front();
    sink.setMouse(front.mouse);
    // The next pointer change now needs HoldCalls new status calls, unless it is unattended.
    queue.callsSinceChange = 0;
    queue.keyboardSinceChange = false;
    queue.changedAt = now;
  }
}

bool Empty(const InputQueue& queue) { return queue.items.empty(); }

}  // namespace web_input
