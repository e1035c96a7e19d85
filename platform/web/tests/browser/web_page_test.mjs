// The page as the web expects it: the reader's place in the address (opened
// from it, changed by paging, walked by Back and Forward, kept by a reload),
// settings that survive a reload without the program's exit, a download any
// device reads, parameters that write only after a click, and a boss key that
// hides the magazine in the tab's title.
//   node web_page_test.mjs --site=DIR --program=FILE --archive=FILE --work=DIR
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from './browser.mjs';
import { check, finish, options } from './checks.mjs';
import { decodePng } from './png_rgb.mjs';
import { serve } from './static_server.mjs';

const SubPath = '/kalvor/';
const Article = /Fraktálok assemblyben/;

// The native program at a place, and the export of F2 there, in the work folder.
function runNative(name, extraArgs, script) {
  const root = join(options.work, name);
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, 'c'), { recursive: true });
  copyFileSync(options.archive, join(root, 'kalvor02.DAT'));
  writeFileSync(join(root, 'script.txt'), script);
  const run = spawnSync(options.program, ['--drive-c=' + join(root, 'c'), '--script=script.txt',
    '--shots=' + root, ...extraArgs], { cwd: root, encoding: 'utf8', timeout: 60000 });
  check(run.status === 0, 'the native ' + name + ' run ends with 0 (got ' + run.status + ')');
  return root;
}

async function waitForTitle(page, pattern, timeout = 15000) {
  try {
    await page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source, { timeout });
    return true;
  } catch {
    return false;
  }
}

async function canvasRgb(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

function samePixels(rgba, native) {
  for (let i = 0; i < native.width * native.height; ++i) {
    if (rgba[i * 4] !== native.rgb[i * 3] || rgba[i * 4 + 1] !== native.rgb[i * 3 + 1] ||
        rgba[i * 4 + 2] !== native.rgb[i * 3 + 2]) return false;
  }
  return true;
}

const fragment = (page) => page.evaluate(() => location.hash);

async function placesInTheAddress(browser, origin, nativeShot, nativeTitle) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1040 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, 'page error: ' + e.message));
  await page.goto(origin + SubPath + '#KAL02-03.TXT/4');
  const opened = await waitForTitle(page, /004\/012/, 4000);
  check(opened, 'the address #KAL02-03.TXT/4 opens that page without the intro (' + await page.title() + ')');
  await page.waitForTimeout(300);
  check(await page.title() === nativeTitle, 'its title is the native program\'s for that place');
  check(samePixels(await canvasRgb(page), nativeShot), 'its screen equals the native program\'s for that place');

  const length = await page.evaluate(() => history.length);
  await page.keyboard.press('PageDown');
  check(await waitForTitle(page, /005\/012/), 'PgDn turns the page');
  await page.waitForTimeout(200);
  check(await fragment(page) === '#KAL02-03.TXT/5', 'the address follows it (' + await fragment(page) + ')');
  check(await page.evaluate(() => history.length) === length, 'a turned page adds no entry to the history');

  await page.keyboard.press('f');
  check(await waitForTitle(page, /Főmenü/), 'F opens the main menu');
  await page.waitForTimeout(200);
  check(await fragment(page) === '', 'the main menu is the bare address');
  await page.keyboard.press('Enter');
  check(await waitForTitle(page, /Beköszöntő.*001\/006/), 'Enter follows the menu\'s first link');
  await page.waitForTimeout(200);
  check(await fragment(page) === '#KAL02-01.TXT/1', 'the link\'s place is in the address (' + await fragment(page) + ')');

  await page.goBack({ waitUntil: 'commit' });
  check(await waitForTitle(page, /Főmenü/), 'the browser\'s Back returns to the page the link was followed from');
  await page.goBack({ waitUntil: 'commit' });
  check(await waitForTitle(page, /005\/012/), 'Back again returns to the article\'s page');
  await page.goForward({ waitUntil: 'commit' });
  check(await waitForTitle(page, /Főmenü/), 'Forward opens the main menu again');
  await page.goForward({ waitUntil: 'commit' });
  check(await waitForTitle(page, /Beköszöntő.*001\/006/), 'Forward again opens the link\'s place');
  await page.waitForTimeout(200);
  await page.keyboard.press('Backspace');
  check(await waitForTitle(page, /Főmenü/), 'Backspace goes back as well');
  await page.waitForTimeout(300);
  check(await fragment(page) === '', 'and the address goes back with it (' + await fragment(page) + ')');

  await page.goto(origin + SubPath + '#KAL02-03.TXT/5');
  check(await waitForTitle(page, /005\/012/, 4000), 'an address typed in opens its place');
  await page.reload();
  check(await waitForTitle(page, /005\/012/, 4000), 'a reload comes back to the same place');
  await page.goto(origin + SubPath + '#NOSUCH.TXT/2');
  check(await waitForTitle(page, /Főmenü/, 4000), 'an address that names no text opens the main menu');
  await page.goto(origin + SubPath + '#KAL02-03.TXT/99');
  check(await waitForTitle(page, /012\/012/, 4000), 'a page beyond the last opens the last');
  // The boss key's screen leaves nothing of the magazine in the tab's title.
  await page.waitForTimeout(200);
  await page.keyboard.press('F10');
  check(await waitForTitle(page, /^Windows$/), 'F10 gives the tab a neutral title (' + await page.title() + ')');
  await page.keyboard.press('Alt+KeyQ');
  check(await waitForTitle(page, /012\/012/), 'Alt+Q brings the page\'s title back (' + await page.title() + ')');
  await context.close();
}

// Text that comes without a keydown (an input method, a paste) reaches the
// program as its keys, Hungarian letters included: a search for it.
async function textWithoutKeys(browser, origin) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(origin + SubPath + '#KAL02-03.TXT/4');
  await waitForTitle(page, /004\/012/);
  await page.keyboard.press('k');
  await page.waitForTimeout(300);
  await page.keyboard.insertText('főszerkesztő');
  await page.waitForTimeout(300);
  await page.keyboard.press('Enter');
  check(await waitForTitle(page, /Keresés: főszerkesztő/), 'text put in without keys is searched for (' +
    await page.title() + ')');
  await context.close();
}

// After one visit the service worker has kept the page, the program and the
// archive: a reload without a network shows the magazine.
async function offlineAfterOneVisit(browser, origin) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(origin + SubPath + '#KAL02-03.TXT/4');
  await waitForTitle(page, /004\/012/);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let n = 0; n < 100; ++n) {
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        if (await cache.match('kalvor02.DAT') && await cache.match('kalvor02.wasm')) return name;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
  });
  check(kept !== null, 'the service worker keeps the program and the archive (' + kept + ')');
  await context.setOffline(true);
  await page.reload();
  check(await waitForTitle(page, /Fraktálok.*004\/012/, 15000), 'an offline reload shows the magazine');
  await context.close();
}

async function configRecord(page) {
  return page.evaluate(() => Array.from(window.Module.FS.readFile('/dos/c/KALVOR02/kalvor02.CFG')));
}

async function settingsSurviveAReload(browser, origin) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(origin + SubPath + '#KAL02-03.TXT/4');
  await waitForTitle(page, /004\/012/);
  await page.keyboard.press('Alt+3');
  for (let n = 0; n < 15; ++n) await page.keyboard.press(']');
  await page.waitForTimeout(1500);
  await page.reload();
  await waitForTitle(page, /004\/012/);
  await page.waitForTimeout(300);
  const record = await configRecord(page);
  const slot = 2 + 77 * 3;
  const target = String.fromCharCode(...record.slice(slot + 1, slot + 1 + record[slot]));
  check(record.length === 772 && target === 'KAL02-03.TXT' && record[slot + 74] === 4,
    'a bookmark stored with Alt+3 survives a reload without the exit (' + target + ')');
  check(record[1] === 210, 'fifteen presses of "]" survive it too (brightness ' + record[1] + ')');
  await page.keyboard.press('f');
  await waitForTitle(page, /Főmenü/);
  await page.keyboard.press('3');
  check(await waitForTitle(page, /004\/012/), '3 then opens the bookmarked page');
  await context.close();
}

// Pillow says whether each PNG of the zip is a picture, and how large.
function pngsOpen(folder, names) {
  const run = spawnSync('/usr/bin/python3', ['-c', 'import sys\nfrom PIL import Image\n' +
    'for n in sys.argv[1:]:\n  i = Image.open(n); i.load(); print(i.size[0], i.size[1])', ...names],
  { cwd: folder, encoding: 'utf8' });
  return run.status === 0 && run.stdout.trim().split('\n').length === names.length;
}

async function readableDownload(browser, origin, nativeExport) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(origin + SubPath + '#KAL02-03.TXT/4');
  await waitForTitle(page, /004\/012/);
  const download = page.waitForEvent('download', { timeout: 15000 }).catch(() => null);
  await page.keyboard.press('F2');
  const saved = await download;
  check(saved !== null && saved.suggestedFilename() === 'KAL02-03.zip', 'F2 offers KAL02-03.zip (' +
    (saved ? saved.suggestedFilename() : 'none') + ')');
  if (saved) {
    const folder = join(options.work, 'download');
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    copyFileSync(await saved.path(), join(folder, 'saved.zip'));
    const unzip = spawnSync('python3', ['-c', 'import zipfile,sys; z=zipfile.ZipFile("saved.zip"); ' +
      'z.extractall("."); print("\\n".join(z.namelist()))'], { cwd: folder, encoding: 'utf8' });
    const names = unzip.stdout.trim().split('\n');
    const text = readFileSync(join(folder, 'KAL02-03.txt'));
    const expected = readFileSync(nativeExport, 'utf8');
    check(new TextDecoder('utf-8', { fatal: true }).decode(text) === expected,
      'its text decodes as UTF-8 to the article\'s export');
    const pngs = names.filter((n) => n.endsWith('.png'));
    check(pngs.length > 0 && pngsOpen(folder, pngs), 'its pictures open as PNG (' + pngs.join(' ') + ')');
    check(names.includes('original/KAL02-03.TXT') && pngs.every((n) => names.includes('original/' +
      n.replace(/\.png$/, '.PCX'))), 'the program\'s own files are beside them in original/');
  }
  await context.close();
}

async function writingWaitsForAClick(browser, origin) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  let downloads = 0;
  page.on('download', () => { downloads += 1; });
  await page.goto(origin + SubPath + 'index.html?args=KIMENT');
  await page.waitForTimeout(3000);
  const button = page.locator('#start-writing');
  check(downloads === 0 && await button.isVisible(), '?args=KIMENT downloads nothing before the click');
  const download = page.waitForEvent('download', { timeout: 60000 }).catch(() => null);
  await button.click();
  const saved = await download;
  check(saved !== null && saved.suggestedFilename() === 'SAVED.2.zip', 'the click saves SAVED.2.zip');
  await page.waitForFunction(() => window.kalvorPage.state === 'ended', null, { timeout: 30000 });
  await page.click('#again');
  check(await waitForTitle(page, /Főmenü/, 15000), '"read again" opens the magazine, not the save again');
  check(downloads === 1, 'and downloads nothing more');
  await context.close();
}

const atPlace = runNative('place', ['--open=KAL02-03.TXT:4'], 'wait 100\ncaption place.txt\nshot place.png\nkey F2\n' +
  'wait 100\n');
const converted = spawnSync(options.program, ['--to-utf8', join(atPlace, 'KAL02-03.TXT')], { encoding: 'utf8' });
writeFileSync(join(atPlace, 'export.txt'), converted.stdout);
const nativeShot = decodePng(readFileSync(join(atPlace, 'place.png')));
const nativeTitle = readFileSync(join(atPlace, 'place.txt'), 'utf8').trim();

const { server, origin } = await serve([[SubPath, options.site]]);
const browser = await launch();
try {
  await placesInTheAddress(browser, origin, nativeShot, nativeTitle);
  await settingsSurviveAReload(browser, origin);
  await textWithoutKeys(browser, origin);
  await offlineAfterOneVisit(browser, origin);
  await readableDownload(browser, origin, join(atPlace, 'export.txt'));
  await writingWaitsForAClick(browser, origin);
} finally {
  await browser.close();
  server.close();
}
finish();
