// The page's words over the canvas, as a reader uses them in the browser: the
// accessibility tree holds the page's lines, a selection of the layer copies
// as the page's text, the browser's find finds a word of it, Tab reaches a
// link and Enter follows it, the live region names the new page after PgDn,
// and every text cell lies over its glyph within one pixel at scales 1, 2 and
// 3. What the page should say comes from the native program's `page` command.
//   node text_layer_test.mjs --site=DIR --program=FILE --archive=FILE --work=DIR
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './browser.mjs';
import { check, finish, options } from './checks.mjs';
import { decodePng } from './png_rgb.mjs';
import { serve } from './static_server.mjs';

// The first article's first two pages as the native program's words, and
// the page that the menu's second link opens.
function nativePages() {
  const root = join(options.work, 'native');
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, 'c'), { recursive: true });
  copyFileSync(options.archive, join(root, 'kalvor02.DAT'));
  writeFileSync(join(root, 'script.txt'), 'wait 6000\nkey Enter\npage p1.txt\nkey PgDn\npage p2.txt\n' +
    'key Backspace\nkey Down\nkey Enter\npage second.txt\n');
  const run = spawnSync(options.program, ['--headless', '--drive-c=' + join(root, 'c'), '--shots=' + join(root, 'out'),
    '--script=script.txt'], { cwd: root, encoding: 'utf8', timeout: 60000 });
  check(run.status === 0, 'the native run ends with 0 (got ' + run.status + ')');
  return ['p1.txt', 'p2.txt', 'second.txt'].map((name) => readFileSync(join(root, 'out', name), 'utf8').split('\n'));
}

// Lines as a reader compares them: blanks at the ends gone, no empty lines at the end.
function plain(lines) {
  const out = lines.map((line) => line.replace(/\s+$/, ''));
  while (out.length > 0 && out[out.length - 1] === '') out.pop();
  return out;
}

async function waitForTitle(page, pattern) {
  try {
    await page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source,
      { timeout: 15000 });
    return true;
  } catch {
    return false;
  }
}

// The layer shows the page whose page number is given.
async function waitForLayer(page, pageNumber) {
  try {
    await page.waitForFunction((number) => {
      const layer = document.getElementById('text-layer');
      return layer && layer.textContent.includes(number);
    }, pageNumber, { timeout: 15000 });
    return true;
  } catch {
    return false;
  }
}

async function openFirstArticle(browser, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, 'page error: ' + e.message));
  await page.goto(options.origin + '/');
  check(await waitForTitle(page, /Főmenü/), viewport.width + 'x' + viewport.height + ': the main menu comes');
  await page.keyboard.press('Enter');
  check(await waitForTitle(page, /001\/006/) && await waitForLayer(page, '001/006'),
    'Enter opens the first article, and the layer shows it');
  return { context, page };
}

async function accessibilityTree(page, expected) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const names = new Set(nodes.filter((n) => n.name && n.name.value).map((n) => n.name.value.replace(/\s+/g, ' ').trim()));
  const body = expected.slice(2).map((line) => line.replace(/\s+/g, ' ').trim()).filter((line) => line !== '');
  const missing = body.filter((line) => !names.has(line));
  check(missing.length === 0, 'the accessibility tree holds the page\'s ' + body.length + ' lines' +
    (missing.length ? ' (missing: ' + JSON.stringify(missing.slice(0, 3)) + ')' : ''));
  const heading = nodes.find((n) => n.role && n.role.value === 'heading');
  check(heading && heading.name.value === expected[0].trim(), 'the title is the page\'s heading');
  const lang = await page.evaluate(() => [document.documentElement.lang, document.getElementById('text-layer').lang]);
  check(lang[0] === 'hu' && lang[1] === 'hu', 'the document and the text layer are in Hungarian (' + lang + ')');
}

async function copyAndFind(page, expected) {
  await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('text-layer'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await page.keyboard.press('Control+c');
  const copied = plain((await page.evaluate(() => navigator.clipboard.readText())).split('\n'));
  const want = plain(expected);
  check(JSON.stringify(copied) === JSON.stringify(want), 'Ctrl+C on the selected layer copies the page\'s text' +
    (JSON.stringify(copied) === JSON.stringify(want) ? '' : ':\n' + copied.join('\n') + '\n--- expected:\n' +
      want.join('\n')));
  const word = expected.slice(2).join(' ').split(/\s+/).find((w) => /^[a-záéíóöőúüű]{6,}$/i.test(w));
  const found = await page.evaluate((w) => {
    getSelection().removeAllRanges();
    return window.find(w) && document.getElementById('text-layer').contains(getSelection().anchorNode);
  }, word);
  check(found, 'window.find finds "' + word + '" in the layer');
}

async function liveRegion(page) {
  try {
    await page.waitForFunction(() => /1\. oldal/.test(document.getElementById('announce').textContent), null,
      { timeout: 15000 });
  } catch { /* reported below */ }
  const before = await page.evaluate(() => document.getElementById('announce').textContent);
  check(/1\. oldal, összesen 6/.test(before), 'the live region names the page ("' + before + '")');
  await page.evaluate(() => getSelection().removeAllRanges());
  await page.keyboard.press('PageDown');
  try {
    await page.waitForFunction(() => /2\. oldal/.test(document.getElementById('announce').textContent), null,
      { timeout: 15000 });
  } catch { /* reported below */ }
  const after = await page.evaluate(() => [document.getElementById('announce').textContent,
    document.getElementById('announce').getAttribute('aria-live')]);
  check(/2\. oldal, összesen 6/.test(after[0]) && after[1] === 'polite', 'after PgDn it names page 2 ("' +
    after[0] + '")');
  // The search prompt in the title bar is no new page.
  await page.keyboard.press('k');
  await page.keyboard.type('zord');
  const typed = await page.waitForFunction(() => document.getElementById('text-layer').textContent.includes('zord'),
    null, { timeout: 15000 }).then(() => true, () => false);
  await page.waitForTimeout(500);
  const prompted = await page.evaluate(() => document.getElementById('announce').textContent);
  await page.keyboard.press('Escape');
  check(typed && prompted === after[0], 'the search prompt shows in the layer and announces nothing ("' +
    prompted + '")');
}

// From the main menu, Tab reaches its second link and Enter follows it; Enter
// that reached the program would follow the first.
async function tabAndEnter(page, secondTitle) {
  await page.keyboard.press('Home');
  await page.keyboard.press('Backspace');
  check(await waitForTitle(page, /Főmenü/) && await waitForLayer(page, '001/001'), 'Backspace goes back to the menu');
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const reached = [];
  for (let n = 0; n < 12 && reached.length < 2; ++n) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => document.activeElement.classList.contains('text-link') ?
      document.activeElement.textContent : null);
    if (focused) reached.push(focused);
  }
  check(reached.length === 2, 'Tab reaches the links of the menu (' + JSON.stringify(reached) + ')');
  await page.keyboard.press('Enter');
  const title = secondTitle.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  check(await waitForTitle(page, new RegExp(' - ' + title + ' - 001/')), 'Enter on the link "' + reached[1] +
    '" follows it to "' + secondTitle + '" (' + await page.title() + ')');
  await waitForLayer(page, '001/');
  const focus = await page.evaluate(() => document.activeElement.id);
  check(focus === 'text-layer', 'the focus stays in the words of the new page (' + focus + ')');
}

// Each character of the title and of the first lines lies on a cell of the
// screen's grid, the glyph's pixels in a screenshot lie inside the
// character's box, and the cell under a blank between two words has no
// glyph, so no line is off by a cell.
async function cellsOverGlyphs(page, scale) {
  const box = await page.locator('#screen').boundingBox();
  // The program's pointer goes to the corner, away from the text.
  await page.mouse.move(box.x + box.width - 2, box.y + box.height - 2);
  await page.waitForTimeout(300);
  const shot = decodePng(await page.screenshot({ clip: box, scale: 'css' }));
  const cells = await page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const out = [];
    const lines = Array.from(document.querySelectorAll('#text-layer .text-line')).slice(0, 12);
    for (const line of lines) {
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (let i = 0; i < node.length; ++i) {
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          const r = range.getBoundingClientRect();
          const gap = node.data[i] === ' ' && i > 0 && node.data[i - 1] !== ' ' && node.data[i + 1] !== undefined &&
            node.data[i + 1] !== ' ';
          out.push({ ch: node.data[i], gap, left: r.left - canvas.left, top: r.top - canvas.top,
            right: r.right - canvas.left, bottom: r.bottom - canvas.top });
        }
      }
    }
    return out;
  });
  let worstCell = 0, worstInk = 0, inked = 0, gaps = 0, inkedGaps = 0, blankLetters = 0;
  for (const cell of cells) {
    // The cell the character should cover: 8 x 16 screen pixels on the grid
    // of the canvas's pixels.
    const cellLeft = Math.round(cell.left / scale) * scale, cellTop = Math.round(cell.top / scale) * scale;
    worstCell = Math.max(worstCell, Math.abs(cell.left - cellLeft), Math.abs(cell.top - cellTop),
      Math.abs(cell.right - (cellLeft + 8 * scale)), Math.abs(cell.bottom - (cellTop + 16 * scale)));
    if (cell.ch === ' ' && !cell.gap) continue;
    let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    for (let y = Math.max(0, cellTop); y < Math.min(shot.height, cellTop + 16 * scale); ++y) {
      for (let x = Math.max(0, cellLeft); x < Math.min(shot.width, cellLeft + 8 * scale); ++x) {
        const i = (y * shot.width + x) * 3;
        if (shot.rgb[i] + shot.rgb[i + 1] + shot.rgb[i + 2] < 120) continue;
        minX = Math.min(minX, x); maxX = Math.max(maxX, x + 1); minY = Math.min(minY, y); maxY = Math.max(maxY, y + 1);
      }
    }
    if (cell.ch === ' ') {
      gaps += 1;
      // A picture placed on the grid also paints the first row and column of
      // the cells beyond its edges.
      if (minX !== Infinity && (maxX > cellLeft + scale && maxY > cellTop + scale)) inkedGaps += 1;
      continue;
    }
    if (minX === Infinity) {
      blankLetters += 1;
      continue;
    }
    inked += 1;
    worstInk = Math.max(worstInk, cell.left - minX, maxX - cell.right, cell.top - minY, maxY - cell.bottom);
  }
  check(cells.length > 100 && inked > 50 && worstCell <= 1 && worstInk <= 1, 'scale ' + scale + ': ' +
    cells.length + ' characters on their cells within ' + worstCell.toFixed(2) + ' px, the glyphs of ' + inked +
    ' inside their boxes within ' + worstInk.toFixed(2) + ' px');
  check(gaps > 20 && inkedGaps === 0 && blankLetters === 0, 'scale ' + scale + ': no glyph under the ' + gaps +
    ' blanks between words (' + inkedGaps + ' had one), a glyph under every letter (' + blankLetters + ' had none)');
}

const expected = nativePages();
const { server, origin } = await serve([['/', options.site]]);
options.origin = origin.replace(/\/$/, '');
const browser = await launch();
try {
  const { context, page } = await openFirstArticle(browser, { width: 1400, height: 1040 });
  await accessibilityTree(page, expected[0]);
  await copyAndFind(page, expected[0]);
  await liveRegion(page);
  await tabAndEnter(page, expected[2][0].trim());
  await context.close();
  for (const [scale, viewport] of [[1, { width: 800, height: 560 }], [2, { width: 1400, height: 1040 }],
    [3, { width: 2000, height: 1500 }]]) {
    const opened = await openFirstArticle(browser, viewport);
    const size = await opened.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
    check(size === 640 * scale, 'the canvas is shown at scale ' + scale + ' (' + size + ' px wide)');
    await cellsOverGlyphs(opened.page, scale);
    await opened.context.close();
  }
} finally {
  await browser.close();
  server.close();
}
finish();
