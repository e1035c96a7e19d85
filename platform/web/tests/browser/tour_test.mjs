// The browser build against the native program: the same tour scripts run
// headless natively and in headless Chromium, and every shot must show the
// same pixels; the bookmark of the first visit must survive a reload. Then
// the page as a reader uses it: keys, wheel, a click, the letterbox, a save
// offered as a download, and the closing text.
//   node tour_test.mjs --site=DIR --program=FILE --archive=FILE --work=DIR
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch } from './browser.mjs';
import { check, finish, options } from './checks.mjs';
import { decodePng } from './png_rgb.mjs';
import { serve } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const parts = ['tour_part1.txt', 'tour_part2.txt'];
const SubPath = '/sub/kalvor/';

// Both runs in one folder C:\KALVOR02 with the archive, as the page has it.
function runNative() {
  const root = join(options.work, 'native');
  rmSync(root, { recursive: true, force: true });
  const folder = join(root, 'c', 'KALVOR02');
  mkdirSync(folder, { recursive: true });
  copyFileSync(options.archive, join(folder, 'kalvor02.DAT'));
  return parts.map((part, n) => {
    const shots = join(root, 'shots' + (n + 1));
    const run = spawnSync(options.program, ['--drive-c=' + join(root, 'c'), '--script=' + join(here, part),
      '--shots=' + shots], { cwd: folder, encoding: 'utf8', timeout: 120000 });
    check(run.status === 0, 'native run of ' + part + ' ends with 0 (got ' + run.status + ')');
    return shots;
  });
}

async function webShot(page, name) {
  return page.evaluate((shotName) => {
    const shot = window.kalvorPage.shots[shotName];
    if (!shot) return null;
    let text = '';
    for (let i = 0; i < shot.data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, shot.data.subarray(i, i + 0x8000));
    }
    return { width: shot.width, height: shot.height, rgba: btoa(text), title: shot.title };
  }, name);
}

function compare(name, native, web) {
  if (!web) return check(false, name + ': the page took no such shot');
  const rgba = Buffer.from(web.rgba, 'base64');
  if (web.width !== native.width || web.height !== native.height) {
    return check(false, name + ': ' + web.width + 'x' + web.height + ' in the page, ' + native.width + 'x' +
      native.height + ' natively');
  }
  let differing = 0, first = -1;
  for (let i = 0; i < native.width * native.height; ++i) {
    const same = rgba[i * 4] === native.rgb[i * 3] && rgba[i * 4 + 1] === native.rgb[i * 3 + 1] &&
      rgba[i * 4 + 2] === native.rgb[i * 3 + 2] && rgba[i * 4 + 3] === 255;
    if (!same) { differing += 1; if (first < 0) first = i; }
  }
  check(differing === 0, name + ': canvas equals the native shot' + (differing === 0 ? '' :
    ' (' + differing + ' pixels differ, the first at ' + (first % native.width) + ',' +
    Math.floor(first / native.width) + ')'));
}

async function runScripted(page, origin, shotsDirs) {
  for (let n = 0; n < parts.length; ++n) {
    await page.goto(origin + SubPath + 'index.html?script=tour/' + parts[n]);
    await page.waitForFunction(() => window.kalvorPage && /ended|failed/.test(window.kalvorPage.state), null,
      { timeout: 120000 });
    const names = readdirSync(shotsDirs[n]).filter((f) => f.endsWith('.png')).sort();
    const taken = (await page.evaluate(() => window.kalvorPage.shotNames)).slice().sort();
    check(JSON.stringify(taken) === JSON.stringify(names), parts[n] + ': the page took the same shots (' +
      taken.join(' ') + ')');
    for (const name of names) {
      compare(parts[n] + ' ' + name, decodePng(readFileSync(join(shotsDirs[n], name))), await webShot(page, name));
      const captionFile = join(shotsDirs[n], name.replace(/\.png$/, '.txt'));
      let caption = null;
      try { caption = readFileSync(captionFile, 'utf8').trim(); } catch { /* no caption for this shot */ }
      if (caption !== null) {
        const web = await webShot(page, name);
        check(web && web.title === caption, name + ': the page title is the caption "' + caption + '"');
      }
    }
  }
}

// Frame position to a place on the page, through the canvas's box.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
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

async function readAsAReader(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1040 }, acceptDownloads: true,
    hasTouch: true });
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(origin + SubPath);
  await page.waitForFunction(() => window.kalvorPage && window.kalvorPage.firstFrameAt !== null, null,
    { timeout: 30000 });
  const firstFrame = await page.evaluate(() => window.kalvorPage.firstFrameAt - window.kalvorPage.startedAt);
  check(await waitForTitle(page, /Főmenü/), 'the main menu comes after the intro');
  console.log('measure  first frame ' + Math.round(firstFrame) + ' ms after the page started, main menu ' +
    (Date.now() - started) + ' ms after navigation');
  const size = await page.evaluate(() => [getComputedStyle(document.getElementById('screen')).width,
    getComputedStyle(document.getElementById('screen')).height]);
  check(size[0] === '1280px' && size[1] === '960px', 'the screen is shown at scale 2 in 1400x1040 (' + size + ')');

  await page.keyboard.press('Enter');
  check(await waitForTitle(page, /Beköszöntő.*001\/006/), 'Enter opens the first article');
  await page.mouse.move(...Object.values(await pagePoint(page, 320, 240)));
  await page.mouse.wheel(0, 100);
  check(await waitForTitle(page, /002\/006/), 'the wheel pages forward');
  const download = page.waitForEvent('download', { timeout: 15000 }).catch(() => null);
  await page.keyboard.press('F2');
  const saved = await download;
  check(saved !== null && /\.(zip|TXT)$/i.test(saved.suggestedFilename()), 'F2 offers the article as a download (' +
    (saved ? saved.suggestedFilename() : 'none') + ')');
  await page.keyboard.press('Backspace');
  check(await waitForTitle(page, /Főmenü/), 'Backspace goes back to the main menu');
  // The reader follows a link under a pointer that it has seen move since the
  // last key: the click comes once the menu is drawn, as a hand's would.
  await page.waitForTimeout(300);
  const link = await pagePoint(page, 316, 364);
  await page.mouse.click(link.x, link.y);
  check(await waitForTitle(page, /Impresszum/), 'a click on a menu link opens it (' + await page.title() + ')');
  await page.keyboard.press('Backspace');
  check(await waitForTitle(page, /Főmenü/), 'Backspace goes back to the main menu again');
  const middle = await pagePoint(page, 320, 240);
  await page.mouse.move(middle.x, middle.y);
  await page.waitForTimeout(300);
  await page.touchscreen.tap(link.x, link.y);
  check(await waitForTitle(page, /Impresszum/), 'a tap on the link opens it too');
  await page.keyboard.press('Alt+Enter');
  check(await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 })
    .then(() => true, () => false), 'Alt+Enter goes fullscreen');
  await page.keyboard.press('Alt+Enter');
  check(await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 })
    .then(() => true, () => false), 'Alt+Enter comes back');

  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  await page.keyboard.press('i');
  await page.waitForFunction(() => window.kalvorPage.state === 'ended', null, { timeout: 15000 });
  const closing = await page.evaluate(() => [document.getElementById('closing-text').textContent,
    document.getElementById('closing').hidden, document.getElementById('status').textContent]);
  check(closing[0].includes('%[kal-vor]% #02') && !closing[1], 'the closing text is shown with "read again"');
  check(/véget ért/.test(closing[2]), 'the page says that the program has ended ("' + closing[2] + '")');
  await context.close();
}

// A script from anywhere but the page's own site is refused with a message,
// and the program does not start.
async function refuseForeignScripts(browser, origin) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const foreign = ['data:text/plain,key%20Escape', 'https://example.invalid/tour.txt', '//example.invalid/x',
    'javascript:alert(1)', '\\\\example.invalid\\x'];
  for (const script of foreign) {
    await page.goto(origin + SubPath + 'index.html?script=' + encodeURIComponent(script));
    await page.waitForFunction(() => window.kalvorPage && /ended|failed|running/.test(window.kalvorPage.state),
      null, { timeout: 30000 });
    const state = await page.evaluate(() => window.kalvorPage.state);
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    check(state === 'failed' && status.includes('nem ennek a webhelynek a fájlja'),
      'a script ' + script + ' is refused with a message (' + state + ': ' + status + ')');
  }
  await context.close();
}

// The batch save, after the click that starts it: every entry written,
// offered as one zip.
async function saveEverything(browser, origin) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const download = page.waitForEvent('download', { timeout: 60000 }).catch(() => null);
  await page.goto(origin + SubPath + 'index.html?args=KIMENT');
  await page.click('#start-writing');
  await page.waitForFunction(() => /ended|failed/.test(window.kalvorPage.state), null, { timeout: 60000 });
  const saved = await download;
  const bytes = saved ? readFileSync(await saved.path()) : Buffer.alloc(0);
  const offered = await page.evaluate(() => window.kalvorPage.downloads);
  check(saved !== null && saved.suggestedFilename() === 'SAVED.2.zip' && bytes.subarray(0, 2).toString() === 'PK',
    'KIMENT offers the saved articles and pictures as SAVED.2.zip (' + JSON.stringify(offered) + ')');
  await context.close();
}

const shotsDirs = runNative();
const { server, origin } = await serve([[SubPath + 'tour/', here], [SubPath, options.site]]);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1040 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, 'page error: ' + e.message));
  await runScripted(page, origin, shotsDirs);
  await context.close();
  await readAsAReader(browser, origin);
  await saveEverything(browser, origin);
  await refuseForeignScripts(browser, origin);
} finally {
  await browser.close();
  server.close();
}
finish();
