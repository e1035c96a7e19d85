// The page around the program: loads the archive and the program, keeps the
// program's folder in the browser's storage, turns the page's events into a
// queue the program takes from, and shows frames, saves and the closing text.
'use strict';

(function () {
  const ArchiveName = 'kalvor02.DAT';
  // Written by the build: a compressed answer says no length to count against.
  const ArchiveBytes = 0;
  const StorageRoot = '/dos';
  const DriveC = StorageRoot + '/c';
  const Folder = DriveC + '/KALVOR02';
  const ScriptPath = '/script.txt';
  const ShotsFolder = '/shots';

  const query = new URLSearchParams(location.search);
  const scriptName = query.get('script');
  const parameters = (query.get('args') || '').split(/\s+/).filter(Boolean);
  // Parameters that make the program write files to download: the program
  // starts with them only after a click on the button that says so. The
  // program finds its words anywhere in a parameter, in any case.
  const WritingWords = ['KIMENT'];
  const writes = parameters.some((p) => WritingWords.some((w) => p.toUpperCase().includes(w)));

  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  const saved = document.getElementById('saved');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const closing = document.getElementById('closing');

  const page = {
    state: 'loading',  // loading, running, ended, failed
    events: [],
    wake: null,
    shots: {},
    shotNames: [],
    downloads: [],
    exitCode: null,
    startedAt: performance.now(),
    firstFrameAt: null,
    saving: Promise.resolve(),
  };
  window.kalvorPage = page;

  function say(text) { status.textContent = text; }

  // ---- Input ------------------------------------------------------------------

  function queue(event) {
    if (page.state !== 'running' || scriptName) return;
    page.events.push(event);
    if (page.wake) { const wake = page.wake; page.wake = null; wake(); }
  }
  page.queue = queue;
  page.takeEvent = () => page.events.shift();
  page.waitForEvent = (milliseconds) => new Promise((resolve) => {
    if (page.events.length > 0) { resolve(); return; }
    const timer = setTimeout(() => { page.wake = null; resolve(); }, milliseconds);
    page.wake = () => { clearTimeout(timer); resolve(); };
  });

  let leftAltDown = false;
  // Keys the browser keeps, which the program never uses: its fullscreen, its
  // tools, reload with F5, find, copy, select all, print, zoom, and Tab between
  // the page's links and buttons.
  const browserKeys = new Set(['F11', 'F12', 'F5', 'Tab']);
  window.addEventListener('keydown', (e) => {
    if (e.code === 'AltLeft') leftAltDown = true;
    if (browserKeys.has(e.key) || (e.ctrlKey && !e.altKey && /^[wWtTlLfFcCaApP0=+-]$/.test(e.key))) return;
    if (window.kalvorTyping.composes(e) || window.kalvorTyping.pastes(e)) return;
    // The page's own fields and buttons (a prompt's, the touch bar's) keep their keys.
    if (e.target.closest && e.target.closest('#touch')) return;
    e.preventDefault();
    // Ctrl+R reads the page aloud, as in the window; the program never takes it.
    if (e.ctrlKey && !e.altKey && /^[rR]$/.test(e.key)) { if (!e.repeat && page.toggleReading) page.toggleReading(); return; }
    if (e.altKey && e.key === 'Enter') { if (!e.repeat) toggleFullscreen(); return; }
    queue({ type: 'key', key: e.key, code: e.code, leftAlt: leftAltDown && e.altKey, ctrl: e.ctrlKey, alt: e.altKey });
  });
  window.addEventListener('keyup', (e) => { if (e.code === 'AltLeft') leftAltDown = false; });
  window.addEventListener('blur', () => { leftAltDown = false; });

  // Pointer and touch: where on the canvas, and which buttons; a touch is the
  // left button while the finger is down. A finger has no hover, so a touch
  // first moves the pointer there and then presses.
  function pointer(e) {
    const box = canvas.getBoundingClientRect();
    const touch = e.pointerType === 'touch' || e.pointerType === 'pen';
    const down = e.type !== 'pointerup' && e.type !== 'pointercancel';
    const place = { type: 'pointer', x: e.clientX - box.left, y: e.clientY - box.top, width: box.width,
      height: box.height, hovers: !touch };
    if (touch && e.type === 'pointerdown') queue(Object.assign({ left: false, right: false }, place));
    queue(Object.assign(place, {
      left: touch ? down : (e.buttons & 1) !== 0,
      right: !touch && (e.buttons & 2) !== 0,
    }));
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    stage.addEventListener(type, (e) => {
      if (e.target.closest && e.target.closest('#closing')) return;
      // A finger's taps, swipes and long presses are told apart in gestures.js.
      if (e.pointerType === 'touch') { window.kalvorGestures.handle(e); return; }
      // A mouse over the words may also select them; a click that selected
      // nothing gives the focus back to typing.
      const selects = e.pointerType === 'mouse' && e.target.closest && e.target.closest('#text-layer');
      if (type === 'pointerdown' && !selects) { window.kalvorTyping.focus(); stage.setPointerCapture(e.pointerId); }
      if (type === 'pointerup' && selects && getSelection().isCollapsed) window.kalvorTyping.focus();
      pointer(e);
      if (!selects) e.preventDefault();
    });
  }
  stage.addEventListener('contextmenu', (e) => e.preventDefault());

  // The wheel pages; a touchpad's small steps are added up to notches.
  let wheelRest = 0;
  stage.addEventListener('wheel', (e) => {
    e.preventDefault();
    const perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
    wheelRest += -e.deltaY / perNotch;
    const notches = Math.trunc(wheelRest);
    if (notches === 0) return;
    wheelRest -= notches;
    queue({ type: 'wheel', notches });
  }, { passive: false });

  // ---- Screen -------------------------------------------------------------------

  // Centred on black, at the size screen_fit.js chooses.
  function layout() { window.kalvorFit.layout(); }
  window.addEventListener('resize', () => { layout(); queue({ type: 'redraw' }); });
  document.addEventListener('fullscreenchange', () => { layout(); queue({ type: 'redraw' }); });
  layout();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  page.showFrame = (width, height, rgba, x, y, w, h) => {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      layout();
    }
    context.putImageData(new ImageData(rgba, width, height), 0, 0, x, y, w, h);
    window.kalvorFit.copy(x, y, w, h);
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
  };
  page.setTitle = (text) => { document.title = text; };
  page.showPlace = (name, number, steps) => window.kalvorPlace.shown(name, number, steps);
  page.captureShot = (name) => {
    const frame = context.getImageData(0, 0, canvas.width, canvas.height);
    frame.title = document.title;
    page.shots[name] = frame;
    page.shotNames.push(name);
  };

  // ---- Files --------------------------------------------------------------------

  page.offerDownload = (name, bytes, note) => {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    page.downloads.push({ name, size: bytes.length, note });
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    link.title = note;
    if (saved.childElementCount === 0) saved.append('Mentve:');
    saved.append(' ', link);
    say('A program mentett (' + note + '): ' + name + ' letölthető.');
    if (!scriptName) link.click();
  };

  function syncFolder(populate) {
    return new Promise((resolve) => {
      Module.FS.syncfs(populate, (error) => {
        if (error) console.warn('kalvor02: the browser storage did not answer:', error);
        resolve();
      });
    });
  }
  page.saveFolder = () => { page.saving = page.saving.then(() => syncFolder(false)); return page.saving; };
  // A tab that is hidden may be closed or frozen without another word: what
  // the program has written so far goes to the browser's storage now.
  function saveWhileHidden() { if (page.state === 'running' && window.Module && Module.FS) page.saveFolder(); }
  document.addEventListener('visibilitychange', () => { if (document.hidden) saveWhileHidden(); });
  window.addEventListener('pagehide', saveWhileHidden);

  function removeArchive() {
    try { Module.FS.unlink(Folder + '/' + ArchiveName); } catch (e) { /* already gone */ }
  }

  page.programEnded = (code, text) => {
    page.exitCode = code;
    document.getElementById('closing-text').textContent = text.replace(/^\s*\n/, '').replace(/\s+$/, '');
    // The closing text is shown once, in the overlay, not behind it as well.
    canvas.style.visibility = 'hidden';
    document.body.classList.add('ended');
    closing.hidden = false;
    say(code === 0 ? 'A program véget ért.' : 'A program véget ért, kilépési kódja ' + code + '.');
    // The archive is fetched afresh each time; the rest of the folder stays.
    removeArchive();
    page.saveFolder().then(() => { page.state = 'ended'; });
  };
  // Reading again starts the magazine at its main menu, without parameters
  // that write files.
  document.getElementById('again').addEventListener('click', () => {
    const again = new URLSearchParams(location.search);
    if (writes) again.delete('args');
    const search = again.toString();
    location.assign(location.pathname + (search ? '?' + search : ''));
  });

  // ---- Loading ------------------------------------------------------------------

  async function fetchWithProgress(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
    const total = encoded ? ArchiveBytes : Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    progress.hidden = false;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      if (total > 0) progress.value = received / total;
      say('A lapszám töltődik: ' + Math.round(received / 1024) + ' KB' +
          (total > 0 ? ' / ' + Math.round(total / 1024) + ' KB' : ''));
    }
    progress.hidden = true;
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const part of parts) { bytes.set(part, offset); offset += part.length; }
    return bytes;
  }

  function makeFolders(path) {
    let sofar = '';
    for (const name of path.split('/').filter(Boolean)) {
      sofar += '/' + name;
      try { Module.FS.mkdir(sofar); } catch (e) { /* exists */ }
    }
  }

  function fail(error) {
    page.state = 'failed';
    progress.hidden = true;
    say('A lapszám nem nyitható meg: ' + error.message);
  }

  // Resolves when the reader clicks the button that says what the parameters
  // will do; at once when they write nothing.
  function confirmWriting(loads) {
    if (!writes) return Promise.resolve();
    const button = document.getElementById('start-writing');
    button.hidden = false;
    // The archive's progress takes the status line meanwhile; the question
    // comes back once it has arrived.
    const ask = () => {
      if (!button.hidden) say('A(z) ' + parameters.join(' ') + ' paraméter minden cikket és képet elment.');
    };
    ask();
    loads.then(ask, () => {});
    return new Promise((resolve) => button.addEventListener('click', () => {
      button.hidden = true;
      resolve();
    }, { once: true }));
  }

  // A script drives the program and writes the visitor's stored settings,
  // so it is taken only as a relative path to a file of this page's own site:
  // no other origin, no data: or blob: address, no redirect away.
  function ownScriptAddress(name) {
    if (/^[a-z][a-z0-9+.-]*:|^[\\/]{2}|\\/i.test(name)) return null;
    const address = new URL(name, location.href);
    return address.origin === location.origin ? address.href : null;
  }

  // The archive and the program are fetched at the same time; the program
  // waits for the archive (and a script) before it runs.
  async function start() {
    const scriptAddress = scriptName ? ownScriptAddress(scriptName) : null;
    if (scriptName && !scriptAddress) {
      throw new Error('a(z) ' + scriptName + ' szkript nem ennek a webhelynek a fájlja; relatív útvonalat adj meg');
    }
    const loads = Promise.all([
      fetchWithProgress(ArchiveName),
      scriptName ? fetch(scriptAddress, { redirect: 'error' }).then((r) => {
        if (!r.ok) throw new Error(scriptName + ': ' + r.status);
        return r.text();
      }) : Promise.resolve(null),
    ]);
    loads.catch(fail);
    await confirmWriting(loads);
    const args = ['--drive-c=' + DriveC];
    if (scriptName) args.push('--script=' + ScriptPath, '--shots=' + ShotsFolder);
    const place = scriptName ? null : window.kalvorPlace.start();
    if (place !== null) args.push(place);
    window.kalvorPlace.listen(queue);
    window.kalvorTyping.listen(queue);
    window.kalvorTyping.focus();
    window.Module = {
      canvas,
      arguments: args.concat(parameters),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [() => {
        const FS = Module.FS;
        makeFolders(StorageRoot);
        FS.mount(FS.filesystems.IDBFS, {}, StorageRoot);
        Module.addRunDependency('storage');
        Promise.all([loads, syncFolder(true)]).then(([[archive, script]]) => {
          say('A program indul…');
          makeFolders(Folder);
          FS.writeFile(Folder + '/' + ArchiveName, archive);
          if (script !== null) FS.writeFile(ScriptPath, script);
          FS.chdir(Folder);
          page.state = 'running';
          say(scriptName ? 'Fut a szkript: ' + scriptName + '.' : 'Olvasható.');
          Module.removeRunDependency('storage');
        }, () => {});
      }],
      onAbort: (what) => fail(new Error(String(what))),
    };
    const program = document.createElement('script');
    program.src = 'kalvor02.js';
    program.onerror = () => fail(new Error('kalvor02.js did not load'));
    document.body.appendChild(program);
  }

  say('A lapszám töltődik…');
  start().catch(fail);
  // After the first visit the page, the program and the archive come from
  // the browser's cache of them, also offline.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service_worker.js').catch((e) =>
      console.warn('kalvor02: no offline copy:', e.message));
  }
})();
