// The page on a phone held upright and sideways, by touch alone (no keyboard):
// the screen fills the width or the height, and taps on the buttons and the
// screen, swipes and the prompt's field read the magazine from the first
// article to the exit. Shots of both layouts go to the work folder.
//   node phone_test.mjs --site=DIR --work=DIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './browser.mjs';
import { check, finish, options } from './checks.mjs';
import { serve } from './static_server.mjs';

async function waitForTitle(page, pattern, timeout = 15000) {
  try {
    await page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source, { timeout });
    return true;
  } catch {
    return false;
  }
}

// The centre of a page element, or of a frame pixel through the canvas's box.
async function centreOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return box && { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
async function framePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

async function tap(page, point) { await page.touchscreen.tap(point.x, point.y); }
async function tapButton(page, selector) {
  const point = await centreOf(page, selector);
  if (!point) return check(false, selector + ' is on the page');
  await tap(page, point);
}
async function tapFrame(page, x, y) {
  // The program takes a link under a pointer once its page is drawn.
  await page.waitForTimeout(250);
  await tap(page, await framePoint(page, x, y));
}

// A finger drawn across the screen, through the browser's touch input.
async function swipe(page, cdp, from, to) {
  const point = (p) => [{ x: p.x, y: p.y }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let step = 1; step <= 6; ++step) {
    const p = { x: from.x + (to.x - from.x) * step / 6, y: from.y + (to.y - from.y) * step / 6 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  // The finger stops before it lifts: no fling, which would swallow the next tap.
  await page.waitForTimeout(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The summed brightness of the text area's pixels as the canvas shows them.
async function textLight(page) {
  return page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(12, 100, 616, 288).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
    return sum;
  });
}

async function canvasBytes(page) {
  return page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return text;
  });
}

async function typeIntoPrompt(page, name, text, kind) {
  const field = page.locator('#prompt-input');
  const shown = await field.waitFor({ state: 'visible', timeout: 5000 }).then(() => true, () => false);
  check(shown, name + ': the ' + kind + ' prompt shows a field to type into');
  if (!shown) return;
  check(await field.getAttribute('inputmode') === (kind === 'page' ? 'numeric' : 'search'),
    name + ': its keyboard is the ' + (kind === 'page' ? 'numeric' : 'search') + ' one');
  await tapButton(page, '#prompt-input');
  await page.keyboard.insertText(text);
  await page.waitForTimeout(200);
  await page.screenshot({ path: join(options.work, 'phone-' + name + '-' + kind + '.png') });
  await tapButton(page, '#prompt-ok');
}

async function measureLayout(page, name, portrait) {
  const box = await page.locator('#screen').boundingBox();
  const viewport = page.viewportSize();
  const share = portrait ? box.width / viewport.width : box.height / viewport.height;
  check(share >= 0.95, name + ': the screen takes ' + Math.round(share * 100) + ' % of the ' +
    (portrait ? 'width' : 'height'));
  const layer = await page.locator('#text-layer').boundingBox();
  check(layer !== null && ['x', 'y', 'width', 'height'].every((k) => Math.abs(layer[k] - box[k]) <= 1),
    name + ': the words\' layer lies on the screen at its scale');
  const fits = await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth &&
    Array.from(document.querySelectorAll('#bar > *')).every((e) => e.hidden ||
      e.getBoundingClientRect().right <= window.innerWidth));
  check(fits, name + ': the header fits the width');
  const small = await page.evaluate(() => Array.from(document.querySelectorAll('#touch-bar button'))
    .filter((b) => { const r = b.getBoundingClientRect(); return r.width < 44 || r.height < 44; }).length);
  const count = await page.locator('#touch-bar button').count();
  check(count === 9 && small === 0, name + ': nine buttons of at least 44 px (' + small + ' smaller)');
}

async function readByTouch(browser, origin, name, viewport) {
  const portrait = viewport.height > viewport.width;
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, name + ': page error: ' + e.message));
  const cdp = await context.newCDPSession(page);
  await page.goto(origin + '/');
  check(await waitForTitle(page, /Főmenü/, 30000), name + ': the main menu comes after the intro');
  await page.waitForTimeout(300);
  await measureLayout(page, name, portrait);
  await page.screenshot({ path: join(options.work, 'phone-' + name + '.png') });

  // A finger lifts: the program's pointer, left where it touched, is not shown.
  const untouched = await canvasBytes(page);
  await tapFrame(page, 320, 172);
  await page.waitForTimeout(400);
  check(await canvasBytes(page) === untouched, name + ': a tap on nothing leaves no pointer on the screen');

  await tapFrame(page, 150, 234);
  check(await waitForTitle(page, /Fraktálok.*001\/012/), name + ': a tap on a menu link opens the article');
  const middle = await framePoint(page, 320, 300);
  await swipe(page, cdp, { x: middle.x + 80, y: middle.y }, { x: middle.x - 80, y: middle.y });
  check(await waitForTitle(page, /002\/012/), name + ': a swipe to the left turns the page');
  await swipe(page, cdp, { x: middle.x - 80, y: middle.y }, { x: middle.x + 80, y: middle.y });
  check(await waitForTitle(page, /001\/012/), name + ': a swipe to the right turns it back');

  await tapButton(page, '#touch-search');
  await typeIntoPrompt(page, name, 'ősz', 'search');
  check(await waitForTitle(page, /Keresés: ősz/), name + ': the field searches for "ősz" (' + await page.title() + ')');
  await page.waitForFunction(() => document.getElementById('prompt').hidden, null, { timeout: 5000 })
    .catch(() => {});
  check(await page.locator('#touch-bar').isVisible(), name + ': the buttons come back after the search');
  await tapFrame(page, 200, 154);
  check(await waitForTitle(page, /Beköszöntő.*001\/006/), name + ': a tap follows the first hit (' +
    await page.title() + ')');

  await tapButton(page, '#touch-jump');
  await typeIntoPrompt(page, name, '3', 'page');
  check(await waitForTitle(page, /Beköszöntő.*003\/006/), name + ': the page field jumps to page 3');

  await tapButton(page, '#touch-marks');
  await tapButton(page, '#touch-store-2');
  await tapButton(page, '#touch-menu');
  check(await waitForTitle(page, /Főmenü/), name + ': the main menu button opens the main menu');
  await tapButton(page, '#touch-marks');
  await tapButton(page, '#touch-list');
  check(await waitForTitle(page, /Könyvjelzők/), name + ': the list of bookmarks opens');
  await tapFrame(page, 200, 218);
  check(await waitForTitle(page, /Beköszöntő.*003\/006/), name + ': bookmark 2 from the list opens page 3');

  await page.waitForTimeout(300);
  const before = await textLight(page);
  for (let n = 0; n < 6; ++n) await tapButton(page, '#touch-brighter');
  await page.waitForTimeout(400);
  const after = await textLight(page);
  check(after > before, name + ': the brighter button lights the text (' + before + ' -> ' + after + ')');

  await tapButton(page, '#touch-back');
  check(await waitForTitle(page, /Könyvjelzők/), name + ': the back button returns to the list');
  await page.screenshot({ path: join(options.work, 'phone-' + name + '-list.png') });

  await tapButton(page, '#touch-exit');
  const asked = await page.locator('#prompt-ok').waitFor({ state: 'visible', timeout: 5000 })
    .then(() => true, () => false);
  check(asked && await page.locator('#prompt-ok').textContent() === 'Igen', name + ': the exit asks with Igen and Nem');
  await page.screenshot({ path: join(options.work, 'phone-' + name + '-exit.png') });
  await tapButton(page, '#prompt-ok');
  const ended = await page.waitForFunction(() => window.kalvorPage.state === 'ended', null, { timeout: 15000 })
    .then(() => true, () => false);
  check(ended, name + ': Igen leaves the program');
  const closing = await page.evaluate(() => {
    const text = document.getElementById('closing-text');
    const box = text.getBoundingClientRect();
    return { wraps: text.scrollWidth <= text.clientWidth + 1, inside: box.left >= 0 && box.right <= innerWidth + 1,
      words: text.textContent.includes('%[kal-vor]% #02') };
  });
  check(closing.words && closing.wraps && closing.inside, name + ': the closing text wraps within the screen (' +
    JSON.stringify(closing) + ')');
  await page.screenshot({ path: join(options.work, 'phone-' + name + '-closing.png') });
  await context.close();
}

// A long press on the next-page arrow goes to the last page, and elsewhere back.
async function longPresses(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const press = async (x, y) => {
    await page.waitForTimeout(250);
    const p = await framePoint(page, x, y);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
    await page.waitForTimeout(800);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await page.goto(origin + '/#KAL02-03.TXT/2');
  await waitForTitle(page, /002\/012/);
  await press(617, 421);
  check(await waitForTitle(page, /012\/012/), 'a long press on the next-page arrow opens the last page');
  // The last page is no new place: back leads to the main menu below the address's page.
  await press(300, 250);
  check(await waitForTitle(page, /Főmenü/), 'a long press on the text goes back (' + await page.title() + ')');
  await context.close();
}

// The options panel's search field takes its text from the prompt's field too.
async function optionsField(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(origin + '/');
  await waitForTitle(page, /Főmenü/, 30000);
  await tapFrame(page, 440, 362);
  await page.waitForTimeout(400);
  await tapFrame(page, 400, 190);
  await typeIntoPrompt(page, 'options', 'ősz', 'search');
  check(await waitForTitle(page, /Keresés: ősz/), 'the options panel\'s field searches for "ősz" (' +
    await page.title() + ')');
  await context.close();
}

// The narrowest phones: the header and the buttons still fit 360 px.
async function narrowPhone(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(origin + '/');
  await waitForTitle(page, /Főmenü/, 30000);
  await measureLayout(page, '360 px', true);
  await context.close();
}

mkdirSync(options.work, { recursive: true });
const { server, origin } = await serve([['/', options.site]]);
const browser = await launch();
try {
  await readByTouch(browser, origin, 'portrait', { width: 390, height: 844 });
  await readByTouch(browser, origin, 'landscape', { width: 844, height: 390 });
  await longPresses(browser, origin);
  await optionsField(browser, origin);
  await narrowPhone(browser, origin);
} finally {
  await browser.close();
  server.close();
}
finish();
