// The page's words over the canvas: transparent, selectable text, one cell of
// text over each 8x16 glyph cell of the screen at any scale, so that the
// browser can find, copy and read out what the program shows; links as
// focusable elements that Enter follows as a click on them would; and a
// region that tells screen readers the new title and page.
//
// The program's side hands over the words whenever they change
// (kalvorPage.showText, see platform/web/text_json.h for the fields).
'use strict';

(function () {
  const page = window.kalvorPage;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');

  const layer = document.createElement('div');
  layer.id = 'text-layer';
  layer.lang = 'hu';
  layer.setAttribute('role', 'document');
  layer.setAttribute('aria-label', 'A lap szövege');
  layer.tabIndex = -1;  // keeps the focus in the words when a followed link is gone
  canvas.after(layer);

  const announcer = document.createElement('div');
  announcer.id = 'announce';
  announcer.className = 'for-screen-readers';
  announcer.lang = 'hu';
  announcer.setAttribute('aria-live', 'polite');
  announcer.setAttribute('aria-atomic', 'true');
  stage.after(announcer);

  let shown = null;  // the words last handed over
  let announced = '';  // the last announcement, and the page's lines then
  let announcedLines = '';

  // The pixel scale of the canvas on the page, and its place in the stage.
  function placeLayer() {
    layer.style.left = canvas.offsetLeft + 'px';
    layer.style.top = canvas.offsetTop + 'px';
    layer.style.width = canvas.offsetWidth + 'px';
    layer.style.height = canvas.offsetHeight + 'px';
  }

  // Each line's characters are stretched to fall on the cells: the font's own
  // advance and height are measured and scaled to 8 x 16 pixels.
  function fitLine(cellsElement, cells, scale) {
    cellsElement.style.transform = 'none';
    const width = cellsElement.offsetWidth, height = cellsElement.offsetHeight;
    if (width === 0 || height === 0) return;
    const x = cells * 8 * scale / width, y = 16 * scale / height;
    cellsElement.style.transform = 'scale(' + x + ',' + y + ')';
  }

  // A line is a block of no height in the layer's flow, moved to its place,
  // so that the lines stay lines when the browser copies or reads them; its
  // characters are in the inner element.
  function lineElement(line, scale, role) {
    const element = document.createElement('div');
    element.className = 'text-line';
    if (role) element.setAttribute('role', role);
    element.style.left = line.x * scale + 'px';
    element.style.top = line.y * scale + 'px';
    element.style.fontSize = 16 * scale + 'px';
    const cells = document.createElement('span');
    cells.className = 'text-cells';
    element.append(cells);
    return { element, cells };
  }

  // Follows a link the way a click on it does: the pointer moves onto the
  // label, the left button goes down and comes up.
  function follow(link) {
    if (!shown || !page.queue) return;
    const box = canvas.getBoundingClientRect();
    const x = (link.x1 + 2) * box.width / shown.width, y = (link.y1 + 7) * box.height / shown.height;
    const place = { type: 'pointer', x, y, width: box.width, height: box.height, right: false };
    page.queue(Object.assign({ left: false }, place));
    page.queue(Object.assign({ left: true }, place));
    page.queue(Object.assign({ left: false }, place));
  }

  function linkElement(link, text) {
    const element = document.createElement('a');
    element.className = 'text-link';
    element.tabIndex = 0;
    element.setAttribute('role', 'link');
    element.textContent = text;
    element.dataset.target = link.target;
    element.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' && e.key !== ' ') return;
      e.preventDefault();
      e.stopPropagation();
      if (!e.repeat) follow(link);
    });
    // A click that no pointer made (a screen reader's) follows it too; a
    // pointer's click reaches the program on its own.
    element.addEventListener('click', (e) => { if (e.detail === 0) follow(link); });
    return element;
  }

  // A body line's characters with its links' labels as link elements.
  function fillBodyLine(element, text, links) {
    const cells = Array.from(text);
    let column = 0;
    for (const link of links) {
      const length = Array.from(link.label).length;
      if (link.column < column || length === 0) continue;
      while (cells.length < link.column + length) cells.push(' ');
      if (link.column > column) element.append(cells.slice(column, link.column).join(''));
      element.append(linkElement(link, cells.slice(link.column, link.column + length).join('')));
      column = link.column + length;
    }
    if (column < cells.length) element.append(cells.slice(column).join(''));
    return cells.length;
  }

  // The title bar and the page number without their surrounding blanks,
  // placed where their first character is.
  function trimmedLine(line) {
    const cells = Array.from(line.text);
    let first = 0;
    while (first < cells.length && cells[first] === ' ') first += 1;
    return { x: line.x + 8 * first, y: line.y, text: cells.slice(first).join('') };
  }

  function build() {
    const hadFocus = layer.contains(document.activeElement);
    layer.replaceChildren();
    if (hadFocus) layer.focus({ preventScroll: true });
    placeLayer();
    if (!shown || shown.width === 0 || canvas.width !== shown.width) return;
    const scale = canvas.offsetWidth / shown.width;
    const fits = [];
    const add = (line, count) => { layer.append(line.element); fits.push([line.cells, count]); };
    for (const [line, role] of [[trimmedLine(shown.title), 'heading'], [trimmedLine(shown.pageNumber), null]]) {
      if (line.text === '') continue;
      const made = lineElement(line, scale, role);
      if (role) made.element.setAttribute('aria-level', '1');
      made.cells.textContent = line.text;
      add(made, Array.from(line.text).length);
    }
    // Empty lines between others hold a blank, so that a copy keeps them.
    let last = shown.lines.length - 1;
    while (last >= 0 && shown.lines[last].text === '' && !shown.links.some((link) => link.line === last)) last -= 1;
    shown.lines.slice(0, last + 1).forEach((line, index) => {
      const links = shown.links.filter((link) => link.line === index).sort((a, b) => a.column - b.column);
      const made = lineElement(line, scale, null);
      add(made, fillBodyLine(made.cells, line.text === '' && links.length === 0 ? ' ' : line.text, links));
    });
    for (const [cells, count] of fits) fitLine(cells, count, scale);
  }

  // A new page is announced; a prompt in the title bar over the same page
  // (the search, the page jump) is not.
  function announce() {
    if (!shown || shown.textMode) return;
    const title = trimmedLine(shown.title).text;
    const number = /^(\d+)\/(\d+)$/.exec(trimmedLine(shown.pageNumber).text);
    if (title === '' || !number) return;
    const text = title + ' – ' + Number(number[1]) + '. oldal, összesen ' + Number(number[2]);
    const lines = shown.lines.map((line) => line.text).join('\n');
    const samePage = announced.endsWith(' – ' + Number(number[1]) + '. oldal, összesen ' + Number(number[2])) &&
      lines === announcedLines;
    if (text === announced || samePage) return;
    announced = text;
    announcedLines = lines;
    announcer.textContent = text;
  }

  // The announcement waits until the words have rested a moment, so that a
  // page caught half drawn is never announced.
  let announceTimer = null;
  page.showText = (words) => {
    shown = words;
    build();
    clearTimeout(announceTimer);
    announceTimer = setTimeout(announce, 200);
  };
  page.textLayer = layer;

  // Ctrl+A selects the page, also while the hidden typing field has the focus
  // (where the browser would select only the field's own text).
  window.addEventListener('keydown', (e) => {
    if (!e.ctrlKey || e.altKey || (e.key !== 'a' && e.key !== 'A')) return;
    if (document.activeElement !== document.getElementById('typing')) return;
    e.preventDefault();
    document.activeElement.blur();
    getSelection().selectAllChildren(document.body);
  });

  new ResizeObserver(build).observe(canvas);
  window.addEventListener('resize', build);
})();
