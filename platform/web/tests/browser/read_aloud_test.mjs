// Reading aloud in the page, with the browser's speech synthesis replaced by
// a stand-in that lists the voices it is given and keeps what it is asked to
// say: the button is there, says so when there is no Hungarian voice, and
// otherwise reads the page's title and lines in Hungarian; Ctrl+R and a new
// page stop it.
//   node read_aloud_test.mjs --site=DIR
import { launch } from './browser.mjs';
import { check, finish, options } from './checks.mjs';
import { serve } from './static_server.mjs';

// Runs before the page's own scripts.
function standInSynthesis(voices) {
  const record = { spoken: [], cancels: 0 };
  window.synthesisRecord = record;
  const standIn = {
    getVoices: () => voices,
    speak: (utterance) => record.spoken.push({ text: utterance.text, lang: utterance.lang,
      voice: utterance.voice ? utterance.voice.name : null }),
    cancel: () => { record.cancels += 1; },
    addEventListener: () => {},
    speaking: false,
  };
  Object.defineProperty(window, 'speechSynthesis', { value: standIn, configurable: true });
  // The browser's own utterance takes only the browser's own voices.
  window.SpeechSynthesisUtterance = class {
    constructor(text) { this.text = text; this.lang = ''; this.voice = null; this.onend = null; }
  };
}

async function openFirstArticle(browser, origin, voices) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1040 } });
  await context.addInitScript(standInSynthesis, voices);
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, 'page error: ' + e.message));
  await page.goto(origin + '/');
  await page.waitForFunction(() => /Főmenü/.test(document.title), null, { timeout: 30000 });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.kalvorPage.pageText.lines.includes('Szia, kedves Olvasó!'), null,
    { timeout: 15000 });
  return { context, page };
}

const record = (page) => page.evaluate(() => window.synthesisRecord);
const label = (page) => page.locator('#read-aloud').textContent();

async function withoutHungarian(browser, origin) {
  const { context, page } = await openFirstArticle(browser, origin, [{ name: 'English', lang: 'en-US' }]);
  check(await page.locator('#read-aloud').count() === 1 && await label(page) === 'Felolvasás',
    'the page has a "Felolvasás" button');
  await page.click('#read-aloud');
  check(await label(page) === 'Nincs magyar hang', 'without a Hungarian voice the button says so (' +
    await label(page) + ')');
  check((await record(page)).spoken.length === 0, 'and nothing is spoken');
  await context.close();
}

async function withHungarian(browser, origin) {
  const voices = [{ name: 'English', lang: 'en-US' }, { name: 'Magyar', lang: 'hu-HU' }];
  const { context, page } = await openFirstArticle(browser, origin, voices);
  const text = await page.evaluate(() => window.kalvorPage.pageText);
  const expected = [text.title].concat(text.lines).map((line) => line.trim()).filter(Boolean);
  check(expected.includes('Szia, kedves Olvasó!') && !expected.some((line) => /[╔═║]/.test(line)),
    'the page\'s text is the article\'s page');
  await page.click('#read-aloud');
  const spoken = (await record(page)).spoken;
  check(JSON.stringify(spoken.map((s) => s.text)) === JSON.stringify(expected) && expected.length > 3,
    'the button reads the title, then each line of the page (' + spoken.length + ' utterances)');
  check(spoken.length > 0 && /^Beköszöntő/.test(spoken[0].text) && spoken.some((s) => /ő/.test(s.text)),
    'the first is the title, and the page\'s Hungarian letters are there ("' + (spoken[0] || {}).text + '")');
  check(spoken.length > 0 && spoken.every((s) => /^hu\b/.test(s.lang) && s.voice === 'Magyar'), 'every line in Hungarian, with the ' +
    'Hungarian voice');
  check(await label(page) === 'Felolvasás leállítása', 'while reading the button offers to stop');
  const cancelsBefore = (await record(page)).cancels;
  await page.keyboard.press('Control+r');
  check((await record(page)).cancels > cancelsBefore && await label(page) === 'Felolvasás',
    'Ctrl+R stops it');
  await page.keyboard.press('Control+r');
  check((await record(page)).spoken.length === 2 * expected.length, 'Ctrl+R reads the page again');
  const cancelsReading = (await record(page)).cancels;
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => /002\//.test(document.title), null, { timeout: 15000 });
  await page.waitForFunction((n) => window.synthesisRecord.cancels > n, cancelsReading, { timeout: 5000 })
    .catch(() => {});
  check((await record(page)).cancels > cancelsReading && await label(page) === 'Felolvasás',
    'the next page stops the reading');
  check(/002\//.test(await page.title()), 'and Ctrl+R did not reload the page');
  await context.close();
}

const { server, origin } = await serve([['/', options.site]]);
const browser = await launch();
try {
  await withoutHungarian(browser, origin);
  await withHungarian(browser, origin);
} finally {
  await browser.close();
  server.close();
}
finish();
