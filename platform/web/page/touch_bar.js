// On a phone or a tablet, which have no keyboard, a bar of buttons beside or
// below the screen gives every command a key would: each button sends the
// program the key that does the same.
'use strict';

window.kalvorTouchBar = (function () {
  const page = window.kalvorPage;
  const coarse = window.matchMedia('(pointer: coarse)');

  const area = document.createElement('section');
  area.id = 'touch';
  area.setAttribute('aria-label', 'Gombok');
  const bar = document.createElement('div');
  bar.id = 'touch-bar';
  const marks = document.createElement('div');
  marks.id = 'touch-bookmarks';
  marks.hidden = true;
  area.append(bar, marks);
  document.getElementById('stage').after(area);

  function key(name, code, alt) {
    page.queue({ type: 'key', key: name, code: code || '', leftAlt: !!alt, ctrl: false, alt: !!alt });
  }

  function button(parent, label, action, id) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    if (id) element.id = id;
    element.addEventListener('click', action);
    parent.append(element);
    return element;
  }

  const Commands = [
    ['touch-back', 'Vissza', 'Backspace'],
    ['touch-menu', 'Főmenü', 'f'],
    ['touch-search', 'Keresés', 'k'],
    ['touch-jump', 'Ugrás', 'u'],
    ['touch-marks', 'Könyvjelzők', null],
    ['touch-darker', 'Sötétebb', '['],
    ['touch-brighter', 'Világosabb', ']'],
    ['touch-help', 'Súgó', 'F1'],
    ['touch-exit', 'Kilépés', 'Escape'],
  ];
  for (const [id, label, name] of Commands) {
    button(bar, label, name ? () => key(name) : () => showMarks(true), id);
  }

  // The bookmarks: store the page on screen into a slot (Alt and the digit),
  // open a slot (the digit), or open the list of them (the backquote).
  const Digits = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'];
  function digitRow(title, idPrefix, send) {
    const heading = document.createElement('p');
    heading.textContent = title;
    const row = document.createElement('div');
    row.className = 'touch-digits';
    for (const digit of Digits) {
      button(row, digit, () => { send(digit); showMarks(false); }, idPrefix + digit);
    }
    marks.append(heading, row);
  }
  digitRow('Ide tárolom ezt az oldalt:', 'touch-store-', (d) => key(d, 'Digit' + d, true));
  digitRow('Megnyitom:', 'touch-open-', (d) => key(d, 'Digit' + d));
  const ends = document.createElement('div');
  ends.className = 'touch-ends';
  marks.append(ends);
  button(ends, 'Könyvjelzőlista', () => { key('`', 'Backquote'); showMarks(false); }, 'touch-list');
  button(ends, 'Bezár', () => showMarks(false), 'touch-marks-close');

  function showMarks(shown) {
    marks.hidden = !shown;
    bar.hidden = shown;
  }

  // A prompt of the program takes the place of the bar while it is open.
  function prompting(on) {
    area.classList.toggle('prompting', on);
    if (on) showMarks(false);
  }

  // A touch screen larger than a tablet's both ways is a computer's, which
  // comes with a keyboard: it keeps the desktop page (taps and swipes still work).
  const LargestTablet = 1024;
  function used() {
    return coarse.matches && Math.min(window.screen.width, window.screen.height) <= LargestTablet;
  }
  function follow() {
    document.body.classList.toggle('touch', used());
    if (window.kalvorFit) window.kalvorFit.layout();
  }
  coarse.addEventListener('change', follow);
  follow();

  return { area, prompting, used };
})();
