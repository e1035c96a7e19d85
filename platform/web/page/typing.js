// Text that comes without a key of its own: a dead key and the letter after
// it, an input method's composition, a paste. The page keeps a hidden text
// field focused; what lands in it reaches the program as the keys it stands
// for, one character at a time (Hungarian letters included).
'use strict';

window.kalvorTyping = (function () {
  const field = document.getElementById('typing');

  // Keys that only start or feed a composition: the browser is left to put
  // the finished text into the field.
  function composes(e) {
    return e.key === 'Dead' || e.key === 'Process' || e.key === 'Unidentified' || e.isComposing ||
      e.keyCode === 229;
  }

  // Ctrl+V and Shift+Insert paste into the field rather than reach the program.
  function pastes(e) {
    return (e.ctrlKey && !e.altKey && (e.key === 'v' || e.key === 'V')) || (e.shiftKey && e.key === 'Insert');
  }

  function listen(queue) {
    field.addEventListener('input', (e) => {
      if (e.isComposing) return;
      const text = field.value;
      field.value = '';
      for (const character of text.replace(/\r\n?/g, '\n')) {
        if (character === '\n') continue;
        queue({ type: 'key', key: character, code: '', leftAlt: false, ctrl: false, alt: false });
      }
    });
    field.addEventListener('compositionend', () => field.dispatchEvent(new Event('input')));
  }

  function focus() { field.focus({ preventScroll: true }); }

  return { composes, pastes, listen, focus };
})();
