// A static file server on 127.0.0.1 at a free port, serving folders under
// URL prefixes, as any plain web server would serve the page; with
// precompressed set, a file's .br or .gz copy goes to a browser that takes it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.svg': 'image/svg+xml', '.wasm': 'application/wasm', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

async function readChosen(path, acceptEncoding, precompressed) {
  if (precompressed) {
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!acceptEncoding.includes(encoding)) continue;
      try { return { body: await readFile(path + suffix), encoding }; } catch { /* none of this kind */ }
    }
  }
  return { body: await readFile(path), encoding: null };
}

// mounts: [[urlPrefix, folder], ...]; the first prefix that matches wins.
export async function serve(mounts, { precompressed = false } = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    for (const [prefix, folder] of mounts) {
      if (!path.startsWith(prefix)) continue;
      const relative = normalize(path.slice(prefix.length) || 'index.html').replace(/^(\.\.[/\\])+/, '');
      try {
        const file = join(folder, relative.endsWith('/') ? relative + 'index.html' : relative);
        const { body, encoding } = await readChosen(file, request.headers['accept-encoding'] || '', precompressed);
        const headers = { 'Content-Type': Types[extname(file)] || 'application/octet-stream',
          'Content-Length': body.length };
        if (encoding) Object.assign(headers, { 'Content-Encoding': encoding, Vary: 'Accept-Encoding' });
        response.writeHead(200, headers);
        response.end(body);
        return;
      } catch {
        // try the next mount
      }
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: 'http://127.0.0.1:' + server.address().port };
}
