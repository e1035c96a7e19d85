// The reader's place in the page's address: "#KAL02-03.TXT/8" names a text
// and its page, the bare address the main menu. A page turned replaces the
// address, a new place (a link, the menu, help, search, bookmarks) is a new
// entry of the browser's history, so that the browser's Back does what
// Backspace does and its Forward opens the place its address names.
'use strict';

window.kalvorPlace = (function () {
  const MainMenu = 'FOMENU.TXT';
  const LongestName = 12;

  // Where this page's entries stand in the browser's history (0: the first).
  let index = 0;
  let reported = false;
  let lastAddress = null;
  // Backs the program made itself, whose popstate is still to come.
  let ownBacks = 0;
  // Browser moves handed to the program, whose report is still to come.
  let browserBacks = 0;
  let browserForwards = 0;
  let send = null;

  // {name, page} of an address's fragment; null for none. A name the program
  // cannot hold is kept as one that names no text, so the main menu opens.
  function parse(hash) {
    let text = hash.replace(/^#/, '');
    try { text = decodeURIComponent(text); } catch (e) { /* as it stands */ }
    if (text === '') return null;
    const slash = text.lastIndexOf('/');
    const name = slash < 0 ? text : text.slice(0, slash);
    const pageText = slash < 0 ? '' : text.slice(slash + 1);
    const page = /^\d{1,9}$/.test(pageText) ? Math.min(Number(pageText), 65535) : 0;
    const usable = name.length >= 1 && name.length <= LongestName && /^[\x21-\x7e]+$/.test(name);
    return { name: usable ? name : '-', page };
  }

  function address(name, page) {
    const bare = location.pathname + location.search;
    if (name.toUpperCase() === MainMenu && page <= 1) return bare;
    return bare + '#' + encodeURIComponent(name).replace(/%2F/gi, '/') + '/' + page;
  }

  function ours(state) { return state && typeof state.kalvorPlace === 'number' ? state.kalvorPlace : null; }

  function put(replace, url) {
    const state = { kalvorPlace: index };
    if (replace) history.replaceState(state, '', url); else history.pushState(state, '', url);
  }

  // The --open option for the place in the address, or null. A fresh visit
  // of an address with a place gets the main menu's entry below it, as the
  // program's history has the main menu below that place.
  function start() {
    const place = parse(location.hash);
    const restored = ours(history.state);
    if (restored !== null) {
      index = restored;
    } else if (place !== null) {
      const url = location.href;
      index = 0;
      put(true, location.pathname + location.search);
      index = 1;
      put(false, url);
    } else {
      put(true, location.href);
    }
    return place === null ? null : '--open=' + place.name + (place.page > 0 ? ':' + place.page : '');
  }

  // The program shows a place; steps says how its history moved.
  function shown(name, page, steps) {
    const url = address(name, page);
    lastAddress = url;
    if (!reported || steps === 0) {
      reported = true;
      put(true, url);
    } else if (steps > 0) {
      if (browserForwards > 0) {
        browserForwards -= 1;
        put(true, url);
      } else {
        index += 1;
        put(false, url);
      }
    } else if (browserBacks > 0) {
      browserBacks -= 1;
      put(true, url);
    } else {
      const back = Math.min(-steps, index);
      if (back === 0) { put(true, url); return; }
      ownBacks += 1;
      history.go(-back);
    }
  }

  function popped(event) {
    const to = ours(event.state);
    if (ownBacks > 0) {
      ownBacks -= 1;
      if (to !== null) index = to;
      if (lastAddress !== null) put(true, lastAddress);
      return;
    }
    if (to !== null && to < index) {
      for (let n = index - to; n > 0; --n) {
        browserBacks += 1;
        send({ type: 'key', key: 'Backspace', code: 'Backspace', leftAlt: false, ctrl: false, alt: false });
      }
      index = to;
      return;
    }
    // Forward, or an address typed in: the place it names opens as a link.
    if (to !== null) {
      index = to;
    } else {
      index += 1;
      put(true, location.href);
    }
    const place = parse(location.hash) || { name: MainMenu, page: 0 };
    browserForwards += 1;
    send({ type: 'place', name: place.name, page: place.page });
  }

  // queue takes the page's events for the program.
  function listen(queue) {
    send = queue;
    window.addEventListener('popstate', popped);
  }

  return { start, shown, listen, parse };
})();
