// A small static server for the browser build, on the loopback address only.
//   node scripts/serve-web.mjs [DIR] [PORT]     (defaults: build-web, 8080; port 0 picks a free one)
// The browser tests start it in-process through startServer().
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
};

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
      const body = await readFile(path);
      res.writeHead(200, {'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
                          'Cache-Control': 'no-cache'});
      res.end(body);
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
