// How soon the page shows its first frame on a slow line: Chromium's network
// throttling (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency), the site served
// with its precompressed files, a fresh browser context (nothing cached) for
// each run; the median of the runs. A measurement, not part of the tests:
//   node slow_line.mjs --site=DIR [--runs=3] [--plain]
// --plain serves the files as they are, without the .br and .gz copies.
import { launch } from './browser.mjs';
import { serve } from './static_server.mjs';

const options = Object.fromEntries(process.argv.slice(2).map((a) => a.replace(/^--/, '').split('=')));
const runs = Number(options.runs || 3);
const Line = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

const { server, origin } = await serve([['/', options.site]], { precompressed: !('plain' in options) });
const browser = await launch();
const times = [];
try {
  for (let n = 0; n < runs; ++n) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', Line);
    await page.goto(origin + '/', { waitUntil: 'commit' });
    await page.waitForFunction(() => window.kalvorPage && window.kalvorPage.firstFrameAt !== null, null,
      { timeout: 120000, polling: 50 });
    // The page's clock starts at the navigation.
    const firstFrame = await page.evaluate(() => window.kalvorPage.firstFrameAt);
    const bytes = await page.evaluate(() => performance.getEntriesByType('resource')
      .reduce((sum, r) => sum + r.transferSize, 0) + performance.getEntriesByType('navigation')[0].transferSize);
    console.log('run ' + (n + 1) + ': first frame ' + Math.round(firstFrame) + ' ms after navigation, ' +
      Math.round(bytes / 1024) + ' KB transferred');
    times.push(firstFrame);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
console.log('median of ' + runs + ': ' + Math.round(times[Math.floor(runs / 2)]) + ' ms');
