// While the program reads an answer key by key (a search text, a page
// number, yes or no to leaving), a touch screen gets a real field for it:
// the phone's keyboard, its input methods and a paste type into the field,
// and what the field holds reaches the program as the keys it reads, as it
// changes. Enter or the button beside it end the answer as Enter would, the
// close button as Esc.
'use strict';

(function () {
  const page = window.kalvorPage;
  const touchBar = window.kalvorTouchBar;

  const form = document.createElement('form');
  form.id = 'prompt';
  form.hidden = true;
  form.autocomplete = 'off';
  const label = document.createElement('label');
  label.id = 'prompt-label';
  label.htmlFor = 'prompt-input';
  const input = document.createElement('input');
  input.id = 'prompt-input';
  input.spellcheck = false;
  input.setAttribute('autocapitalize', 'off');
  input.setAttribute('autocorrect', 'off');
  const ok = document.createElement('button');
  ok.type = 'submit';
  ok.id = 'prompt-ok';
  const close = document.createElement('button');
  close.type = 'button';
  close.id = 'prompt-close';
  close.textContent = '×';
  close.setAttribute('aria-label', 'Bezár');
  form.append(label, input, ok, close);
  touchBar.area.append(form);

  let kind = '';
  let maxLength = 0;
  let typable = new Set();
  let sent = [];  // the characters the program holds
  let composing = false;

  function key(name) {
    page.queue({ type: 'key', key: name, code: '', leftAlt: false, ctrl: false, alt: false });
  }

  // What the program can hold of the field: its characters, no leading zero
  // in a page number, no more than it takes.
  function wanted() {
    const characters = Array.from(input.value).filter((c) => typable.has(c));
    if (kind === 'page') while (characters[0] === '0') characters.shift();
    return characters.slice(0, maxLength);
  }

  // The keys that turn what the program holds into what the field holds.
  function sync() {
    if (composing || kind === '' || kind === 'yesno') return;
    const next = wanted();
    let same = 0;
    while (same < sent.length && same < next.length && sent[same] === next[same]) same += 1;
    for (let n = sent.length; n > same; --n) key('Backspace');
    for (const character of next.slice(same)) key(character);
    sent = next;
    const text = next.join('');
    if (input.value !== text) input.value = text;
  }

  input.addEventListener('compositionstart', () => { composing = true; });
  input.addEventListener('compositionend', () => { composing = false; sync(); });
  input.addEventListener('input', (e) => { if (!e.isComposing) sync(); });
  input.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { e.preventDefault(); key('Escape'); }
  });
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    if (kind === 'yesno') { key('i'); return; }
    composing = false;
    sync();
    key('Enter');
  });
  close.addEventListener('click', () => key(kind === 'yesno' ? 'n' : 'Escape'));

  const Kinds = {
    search: { label: 'Keresés:', ok: 'Keres', mode: 'search', hint: 'search', type: 'search' },
    page: { label: 'Oldal:', ok: 'Ugrás', mode: 'numeric', hint: 'go', type: 'text' },
    yesno: { label: 'Kilépsz a magazinból?', ok: 'Igen', mode: '', hint: '', type: 'text' },
  };

  // A new, empty answer of this kind ('' when the program reads none).
  page.showPrompt = (newKind, length, characters) => {
    const shown = touchBar.used() && Kinds[newKind] !== undefined;
    kind = shown ? newKind : '';
    maxLength = length;
    typable = new Set(Array.from(characters));
    sent = [];
    composing = false;
    input.value = '';
    form.hidden = !shown;
    form.className = shown ? 'prompt-' + kind : '';
    touchBar.prompting(shown);
    if (!shown) return;
    const look = Kinds[kind];
    label.textContent = look.label;
    ok.textContent = look.ok;
    close.textContent = kind === 'yesno' ? 'Nem' : '×';
    close.setAttribute('aria-label', kind === 'yesno' ? 'Nem' : 'Bezár');
    input.hidden = kind === 'yesno';
    input.type = look.type;
    input.inputMode = look.mode;
    input.enterKeyHint = look.hint;
    input.maxLength = kind === 'page' ? length + 8 : length * 2;
    if (kind === 'yesno') ok.focus({ preventScroll: true });
    else input.focus({ preventScroll: true });
  };
})();
