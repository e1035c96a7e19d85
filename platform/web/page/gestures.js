// A finger on the screen: a tap is a click of the left button where it
// landed, a long press a click of the right one (the first or last page on
// the arrow buttons, back elsewhere), a swipe to the left or right turns the
// page. Two fingers and the black around the picture are the browser's:
// pinch-zoom and panning.
'use strict';

window.kalvorGestures = (function () {
  const page = window.kalvorPage;
  const canvas = document.getElementById('screen');
  const TapSlop = 12;  // CSS pixels a tap may wander
  const SwipeDistance = 50;
  const LongPressMilliseconds = 550;

  let touch = null;  // the finger being followed

  function onScreen(target) {
    return target === canvas || (target.closest && target.closest('#text-layer') !== null);
  }

  function pointerAt(x, y, left, right) {
    const box = canvas.getBoundingClientRect();
    return { type: 'pointer', x: x - box.left, y: y - box.top, width: box.width, height: box.height, left, right,
      hovers: false };
  }

  // A finger has no hover: the pointer moves there first, then presses.
  function click(x, y, right) {
    page.queue(pointerAt(x, y, false, false));
    page.queue(pointerAt(x, y, !right, right));
    page.queue(pointerAt(x, y, false, false));
  }

  function key(name) {
    page.queue({ type: 'key', key: name, code: '', leftAlt: false, ctrl: false, alt: false });
  }

  function forget() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }

  function down(e) {
    // A second finger makes it a pinch: nothing of the first one counts.
    if (touch) { touch.spent = true; clearTimeout(touch.timer); return; }
    if (!onScreen(e.target) || !e.isPrimary) return;
    touch = { id: e.pointerId, x: e.clientX, y: e.clientY, spent: false, timer: 0 };
    touch.timer = setTimeout(() => {
      if (!touch || touch.spent) return;
      touch.spent = true;
      click(touch.x, touch.y, true);
    }, LongPressMilliseconds);
  }

  function moved(e) {
    if (Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > TapSlop) clearTimeout(touch.timer);
  }

  function up(e) {
    const dx = e.clientX - touch.x, dy = e.clientY - touch.y;
    if (!touch.spent) {
      if (Math.abs(dx) >= SwipeDistance && Math.abs(dx) > 2 * Math.abs(dy)) key(dx < 0 ? 'PageDown' : 'PageUp');
      else if (Math.hypot(dx, dy) <= TapSlop) click(touch.x, touch.y, false);
    }
    forget();
  }

  function handle(e) {
    if (e.type === 'pointerdown') { down(e); return; }
    if (!touch || e.pointerId !== touch.id) return;
    if (e.type === 'pointermove') moved(e);
    else if (e.type === 'pointerup') up(e);
    else forget();
  }

  return { handle };
})();
