// What the browser tests share: the page served from build-web on a
// loopback port, Debian's Chromium driven headless through playwright-core,
// and ways to touch the game at design points and read its state dump.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync, existsSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {inflateSync} from 'node:zlib';
import {chromium} from 'playwright-core';

import {startServer} from '../../scripts/serve-web.mjs';

export const WEB_DIR = resolve(process.env.CORVELLA_WEB_DIR || new URL('../../build-web', import.meta.url).pathname);
export const DESIGN = {width: 768, height: 1024};

// The Chromium on PATH; the driver never brings a browser of its own.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

export const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// A browser with a new, empty profile, and the page's server. `hits` collects
// the screen-view requests the game sends to the server's /collect;
// `root` is the build served (build-web by default);
// `faults` maps a path ("/assets/NAME") to how many of its next requests
// fail (Infinity: all of them), answered 503. `prefs` go into the profile's
// preferences before the browser starts (a privacy setting, say).
export async function startBrowser({prefs = null, root = WEB_DIR} = {}) {
  if (!existsSync(join(root, 'index.html')))
    throw new Error(`no browser build in ${root}: run ./test.sh or ./play.sh web first`);
  const hits = [], faults = new Map(), requests = [];
  const server = await startServer({
    root,
    onRequest(req, url, res) {
      requests.push(decodeURIComponent(url.pathname));
      const left = faults.get(decodeURIComponent(url.pathname));
      if (left > 0) {
        faults.set(decodeURIComponent(url.pathname), left - 1);
        res.writeHead(503, {'Content-Type': 'text/plain'}).end('not now\n');
        return true;
      }
      if (url.pathname !== '/collect') return false;
      hits.push(url.search);
      res.writeHead(200, {'Content-Type': 'text/plain'}).end('ok');
      return true;
    },
  });
  const profile = mkdtempSync(join(tmpdir(), 'corvella-chromium-'));
  if (prefs) {
    mkdirSync(join(profile, 'Default'), {recursive: true});
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(prefs));
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: {width: 600, height: 800},
    hasTouch: true,
    acceptDownloads: true,
    args: CHROMIUM_ARGS,
  });
  return {
    context,
    server,
    hits,
    faults,
    requests,
    async close() {
      await context.close();
      server.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens the page and waits for the game's first frame. Console errors and
// page errors are collected in `problems`; bridge calls the page logged in `bridge`.
export async function openGame(context, base, query = '') {
  const page = await context.newPage();
  const problems = [], bridge = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
    const call = /^bridge: .*\.(\w+)$/.exec(m.text());
    if (call) bridge.push(call[1]);
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(base + (query ? '?' + query : ''));
  await page.waitForFunction(() => window.corvella && window.corvella.times.firstFrame, null, {timeout: 30000});
  return {page, problems, bridge};
}

export const dump = (page) => page.evaluate(() => window.corvella.dump());

// Waits until the game's state passes `test` (a function of the dump).
export async function until(page, test, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await dump(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  const tail = last ? last.log.slice(-5).join(" | ") : "";
  throw new Error(`timed out waiting for ${what}; running ${last && last.running}; last log lines: ${tail}`);
}

// The scene running, and squeezed as the host asked (a new scene shows
// unsqueezed until the banner's scale reaches it), so that its points hold.
export const scene = (page, name, timeout) => until(page, (d) => d.running === name &&
  (!d.tree || typeof d.settings.Scale_Ratio !== 'number' || Math.abs(d.tree.scaleY - d.settings.Scale_Ratio) < 1e-4),
  `the scene ${name}`, timeout);

// A point of the running scene (design points, origin bottom-left) as a
// point on the page. The scene may be squeezed by the banner's scale
// callback: it scales about its anchor, which the dump gives.
export async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    const t = window.corvella.dump().tree;
    return {left: b.left, top: b.top, width: b.width, height: b.height,
            sx: t.scaleX, sy: t.scaleY, ax: t.anchor[0] * 768, ay: t.anchor[1] * 1024};
  });
  const sceneX = r.ax + (x - r.ax) * r.sx, sceneY = r.ay + (y - r.ay) * r.sy;
  return {x: r.left + sceneX / DESIGN.width * r.width, y: r.top + (1 - sceneY / DESIGN.height) * r.height};
}

// A finger's tap at a point of the running scene.
export async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A named node of the running scene: its centre in the scene's space (the
// layers and menus above it are laid out unscaled), and the node itself.
export function nodeAt(d, name) {
  const walk = (n, ox, oy) => {
    if (n.name === name) return {x: ox + n.box[0] + n.box[2] / 2, y: oy + n.box[1] + n.box[3] / 2, node: n};
    const cx = n === d.tree ? 0 : ox + n.x, cy = n === d.tree ? 0 : oy + n.y;
    for (const c of n.children || []) {
      const found = walk(c, cx, cy);
      if (found) return found;
    }
    return null;
  };
  return d.tree ? walk(d.tree, 0, 0) : null;
}

export async function tapNode(page, name) {
  const d = await dump(page);
  const n = nodeAt(d, name);
  if (!n) throw new Error(`no node "${name}" in ${d.running}`);
  await tap(page, n.x, n.y);
}

// --- Screenshots ------------------------------------------------------------

// Decodes the 8-bit RGB or RGBA PNG that Chromium writes.
export function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos), type = buffer.toString('latin1', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = {2: 3, 6: 4}[data[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + data[9]);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const add = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width, height, rgba: out};
}

// With CORVELLA_KEEP_TEST_FILES=1 the tests keep their screenshots for a look.
const KEEP = process.env.CORVELLA_KEEP_TEST_FILES === '1' ? mkdtempSync(join(tmpdir(), 'corvella-web-shots-')) : null;
if (KEEP) console.log(`# screenshots go to ${KEEP}`);

// A screenshot of the whole page, kept for a look with CORVELLA_KEEP_TEST_FILES=1.
export async function keepShot(page, name) {
  if (KEEP) await page.screenshot({path: join(KEEP, name.replace(/\W+/g, '_') + '.png')});
}

// How many distinct colours (to 4 bits a channel) a screenshot of the canvas holds.
export async function canvasColours(page, name) {
  const shot = await page.locator('#canvas').screenshot();
  if (KEEP && name) await page.screenshot({path: join(KEEP, name.replace(/\W+/g, '_') + '.png')});
  const png = decodePng(shot);
  const seen = new Set();
  for (let i = 0; i < png.rgba.length; i += 4 * 7)
    seen.add((png.rgba[i] >> 4) << 8 | (png.rgba[i + 1] >> 4) << 4 | png.rgba[i + 2] >> 4);
  return seen.size;
}

// --- The road -----------------------------------------------------------------

export const FRONT = ['SplashActivity', 'TitleScreen', 'Mermaid_GirlSelection', 'Mermaid_LevelScreen'];

// From a new page to the activity menu, with the full-screen advertisement
// stand-in still up.
export async function toActivityMenu(page) {
  await tap(page, 398, 177);
  await scene(page, 'TitleScreen');
  await tapNode(page, 'play');
  await scene(page, 'Mermaid_GirlSelection');
  await tapNode(page, 'heroine');
  return scene(page, 'Mermaid_LevelScreen');
}

// From the activity menu into the wardrobe.
export async function toDressUp(page) {
  if (await page.locator('#interstitial').isVisible()) await page.locator('#interstitial .close').click();
  let d = await dump(page);
  for (let i = 0; i < 10 && !/^dressup/.test(nodeAt(d, 'activity').node.picture); ++i) {
    await tapNode(page, 'nextArrow');
    d = await dump(page);
  }
  await tapNode(page, 'activity');
  return scene(page, 'Mermaid_Dressup', 60000);
}

// In the wardrobe: its settings menu, then its save entry; resolves with
// what the page heard of the picture ({name, kept}) once it was made.
export async function saveLook(page) {
  const before = await page.evaluate(() => window.corvella.saved.length);
  // The menu folds out from its setting button; the save entry stops at 69, 379.
  const settled = (s) => { const n = nodeAt(s, 'save'); return n && Math.abs(n.y - 379) < 1 && Math.abs(n.x - 69) < 1; };
  if (!settled(await dump(page))) await tapNode(page, 'setting');
  await until(page, settled, 'the save entry folded out');
  await tap(page, 69, 379);
  await page.waitForFunction((n) => window.corvella.saved.length > n, before, {timeout: 10000});
  return page.evaluate(() => window.corvella.saved[window.corvella.saved.length - 1]);
}
