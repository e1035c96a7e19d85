// Reading the page shown aloud through the browser's speech synthesis, with a
// Hungarian voice where the browser has one. The button and Ctrl+R start and
// stop it; a new page stops it. The page's words are those the program hands
// to the text layer.
'use strict';

(function () {
  const page = window.kalvorPage;
  const button = document.getElementById('read-aloud');
  const synthesis = window.speechSynthesis || null;
  const Label = 'Felolvasás';
  const StopLabel = 'Felolvasás leállítása';
  const NoVoiceLabel = 'Nincs magyar hang';
  const NoVoiceNote = 'A böngészőnek nincs magyar hangja, ezért nem tud felolvasni.';
  let reading = false;

  page.pageText = { title: '', lines: [] };

  function hungarianVoice() {
    if (!synthesis) return null;
    return synthesis.getVoices().find((voice) => /^hu([-_]|$)/i.test(voice.lang)) || null;
  }

  function show() {
    button.textContent = reading ? StopLabel : Label;
    button.title = reading ? 'Felolvasás leállítása (Ctrl+R)' : 'Az oldal felolvasása (Ctrl+R)';
    button.setAttribute('aria-pressed', String(reading));
  }

  function stop() {
    if (!reading) return;
    reading = false;
    synthesis.cancel();
    show();
  }

  // The title, then every line that holds words (not only blanks and box
  // drawing, which frames the pages), each an utterance of its own.
  function start() {
    const voice = hungarianVoice();
    if (!voice) {
      button.textContent = NoVoiceLabel;
      button.title = NoVoiceNote;
      return;
    }
    const text = page.pageText;
    const lines = [text.title].concat(text.lines).map((line) => line.trim())
      .filter((line) => /[^\s\u2500-\u259f]/.test(line));
    if (lines.length === 0) return;
    reading = true;
    show();
    lines.forEach((line, n) => {
      const utterance = new SpeechSynthesisUtterance(line);
      utterance.voice = voice;
      utterance.lang = voice.lang;
      if (n === lines.length - 1) utterance.onend = () => { reading = false; show(); };
      synthesis.speak(utterance);
    });
  }

  page.toggleReading = () => (reading ? stop() : start());
  // The words come with the text layer's (text_layer.js); a new page stops the reading.
  const showText = page.showText;
  page.showText = (words) => {
    if (showText) showText(words);
    const title = words.title ? words.title.text.trim() : '';
    const lines = (words.lines || []).map((line) => line.text);
    const changed = title !== page.pageText.title || lines.join('\n') !== page.pageText.lines.join('\n');
    page.pageText = { title, lines };
    if (changed) stop();
  };
  button.addEventListener('click', page.toggleReading);
  // The browser may list its voices only a while after the page has loaded.
  if (synthesis && synthesis.addEventListener) synthesis.addEventListener('voiceschanged', () => { if (!reading) show(); });
  show();
})();
