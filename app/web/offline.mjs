// Writes the service worker (web/sw.js) into the browser build with the
// build's version (a hash of every file it ships) and the list of those
// files, so that any change to what ships makes a new worker.
//   node app/web/offline.mjs SOURCE_SW BUILD_WEB_DIR
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, renameSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [source, root] = process.argv.slice(2);
const PAGE = /^(index\.html|page\.(js|css)|corvella\.(js|wasm)|assets\.json|manifest\.webmanifest|icon-\d+\.png)$/;
const files = readdirSync(root).filter((n) => PAGE.test(n) && statSync(join(root, n)).isFile());
for (const n of readdirSync(join(root, 'assets')))
  if (!/\.(br|gz|tmp)$/.test(n) && statSync(join(root, 'assets', n)).isFile()) files.push('assets/' + n);
files.sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f + '\0').update(readFileSync(join(root, f))).update('\0');
const build = {version: hash.digest('hex').slice(0, 16), files: ['./', ...files.map((f) => f.split('/').map(encodeURIComponent).join('/'))]};

const text = readFileSync(source, 'utf8').replace(/^const BUILD = .*$/m, `const BUILD = ${JSON.stringify(build)};`);
const out = join(root, 'sw.js');
let old = '';
try { old = readFileSync(out, 'utf8'); } catch {}
if (old !== text) {
  writeFileSync(out + '.tmp', text);
  renameSync(out + '.tmp', out);
  console.log(`offline: service worker for build ${build.version} (${files.length} files)`);
}
