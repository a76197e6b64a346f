// A small static server for the browser build, on the loopback address only.
//   node scripts/serve-web.mjs [DIR] [PORT]     (defaults: build-web, 8080; port 0 picks a free one)
// The browser tests start it in-process through startServer(). A file with
// a compressed copy beside it (NAME.br, NAME.gz, newer than NAME) goes out
// as that copy to a browser that takes it, with the headers docs/web.md
// lists for any static host.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.mp3': 'audio/mpeg',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The copy to send: the file itself, or a compressed sibling the browser accepts.
async function pick(path, accepted) {
  const plain = await stat(path);
  for (const [encoding, ext] of ENCODINGS) {
    if (!accepted.includes(encoding)) continue;
    try {
      if ((await stat(path + ext)).mtimeMs >= plain.mtimeMs) return {file: path + ext, encoding};
    } catch {}
  }
  return {file: path, encoding: null};
}

// onRequest(request, url) may answer a request itself by returning true.
export function startServer({root, port = 0, onRequest = null}) {
  root = resolve(root);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (onRequest && onRequest(req, url, res)) return;
    let path;
    try {
      path = normalize(join(root, decodeURIComponent(url.pathname)));
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path !== root && !path.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(path)).isDirectory()) path = join(path, 'index.html');
      const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
      const {file, encoding} = await pick(path, accepted);
      const info = await stat(file);
      // Every answer is checked again before use (no-cache), which the
      // validator makes cheap when nothing changed.
      const etag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = {'Content-Type': TYPES[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                       'Vary': 'Accept-Encoding', 'ETag': etag};
      if (encoding) headers['Content-Encoding'] = encoding;
      if (String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim()).includes(etag)) {
        res.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(file);
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({server, url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()});
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const serve = (p) => startServer({root, port: p}).then(({url}) => {
    console.log(`Corvella is served at ${url}  (open it in a browser; Ctrl+C stops the server)`);
  });
  serve(port).catch((e) => {
    if (e.code !== 'EADDRINUSE' || port === 0) throw e;
    console.log(`Port ${port} is taken; using a free one.`);
    return serve(0);
  }).catch((e) => {
    console.error(`serve-web: cannot listen on 127.0.0.1: ${e.message}`);
    process.exit(1);
  });
}
