// The last step of the browser build, over the finished site folder: the
// service worker learns the files it keeps and a digest of them (a new build
// is a new cache), the page learns the archive's size (a compressed answer
// has no length to show progress against), and every file gets a .br and a
// .gz copy beside it for servers that send precompressed files.
//   node finish_site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const site = process.argv[2];
const Kept = /\.(html|js|css|svg|png|wasm|webmanifest|DAT)$/;
const names = readdirSync(site).filter((n) => Kept.test(n) && statSync(join(site, n)).isFile() &&
  n !== 'service_worker.js').sort();

function rewrite(name, change) {
  const path = join(site, name);
  const before = readFileSync(path, 'utf8');
  const after = change(before);
  if (after !== before) writeFileSync(path, after);
}

rewrite('page.js', (text) => text.replace(/const ArchiveBytes = \d+;/,
  'const ArchiveBytes = ' + statSync(join(site, 'kalvor02.DAT')).size + ';'));

const digest = createHash('sha256');
for (const name of names) digest.update(name).update(readFileSync(join(site, name)));
rewrite('service_worker.js', (text) => text
  .replace(/const Build = '[^']*';/, "const Build = '" + digest.digest('hex').slice(0, 16) + "';")
  .replace(/const Files = [^;]*;/, 'const Files = ' + JSON.stringify(names) + ';'));

for (const name of names.concat(['service_worker.js'])) {
  const bytes = readFileSync(join(site, name));
  writeFileSync(join(site, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
}
