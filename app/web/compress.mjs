// Writes NAME.br and NAME.gz beside each file of the browser build that
// they make smaller by a tenth or more (the module, the page, the lists;
// hardly ever a picture, which is compressed already), so that a server
// can send them as they are (scripts/serve-web.mjs does; docs/web.md has
// the headers). A sibling newer than its file is left as it is; one whose
// file is gone, or no longer gains from it, is removed.
//   node app/web/compress.mjs BUILD_WEB_DIR
import {readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const root = process.argv[2];
// What the page fetches: the build folder's own files, and every asset.
const SHIPPED = {top: /^(index\.html|[\w-]+\.(js|css|wasm|webmanifest|png)|assets\.json)$/, assets: /./};
const PACKED = /\.(png|jpg|mp3)$/;  // a quick gzip tells whether the slow brotli is worth it
const MIN_GAIN = 0.9;

const encoders = {
  br: (bytes) => brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                     [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}),
  gz: (bytes) => gzipSync(bytes, {level: 9}),
};

const mtime = (path) => { try { return statSync(path).mtimeMs; } catch { return -1; } };
let written = 0;
for (const [dir, shipped] of [[root, SHIPPED.top], [join(root, 'assets'), SHIPPED.assets]]) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (/\.(br|gz|tmp)$/.test(name) || !shipped.test(name) || !statSync(path).isFile()) {
      const m = /^(.*)\.(br|gz)$/.exec(name);
      if (m && mtime(join(dir, m[1])) < 0) rmSync(path);  // its file is gone
      continue;
    }
    if (mtime(path + '.br') >= mtime(path) && mtime(path + '.gz') >= mtime(path)) continue;
    const bytes = readFileSync(path);
    if (PACKED.test(name) && gzipSync(bytes, {level: 1}).length > bytes.length * MIN_GAIN) {
      for (const ext of Object.keys(encoders)) rmSync(path + '.' + ext, {force: true});
      continue;
    }
    for (const [ext, encode] of Object.entries(encoders)) {
      const sibling = path + '.' + ext;
      if (mtime(sibling) >= mtime(path)) continue;
      const packed = encode(bytes);
      if (packed.length > bytes.length * MIN_GAIN) {
        rmSync(sibling, {force: true});
        continue;
      }
      writeFileSync(sibling + '.tmp', packed);
      renameSync(sibling + '.tmp', sibling);
      ++written;
    }
  }
}
if (written) console.log(`compress: ${written} compressed copies written in ${root}`);
