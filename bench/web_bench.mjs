// The browser build's figures, in headless Chromium on this machine:
//   node bench/web_bench.mjs        (after ./play.sh web or ./test.sh made build-web)
// the module's size gzipped, the assets as shipped, the time from navigation
// to the first splash frame (median of several fresh loads) and the title
// screen's frames per second.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const LOADS = 5, FPS_SECONDS = 5;
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';

const gz = (f) => gzipSync(readFileSync(join(h.WEB_DIR, f)), {level: 9}).length;
const wasm = gz('corvella.wasm'), js = gz('corvella.js'), page = gz('index.html') + gz('page.js') + gz('page.css');
const assets = readdirSync(join(h.WEB_DIR, 'assets')).reduce((n, f) => n + statSync(join(h.WEB_DIR, 'assets', f)).size, 0);
console.log(`module gzipped: wasm ${kb(wasm)} + js ${kb(js)} = ${kb(wasm + js)} (page files ${kb(page)} more)`);
console.log(`assets as shipped: ${kb(assets)} in ${readdirSync(join(h.WEB_DIR, 'assets')).length} files`);

const browser = await h.startBrowser();
try {
  const firsts = [];
  for (let i = 0; i < LOADS; ++i) {
    const {page} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    firsts.push(await page.evaluate(() => window.corvella.times.firstFrame));
    await page.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`navigation to the first splash frame: median ${firsts[LOADS >> 1].toFixed(0)} ms ` +
              `(${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  const {page} = await h.openGame(browser.context, browser.server.url, 'banner=off');
  await h.tap(page, 398, 177);
  await h.scene(page, 'TitleScreen');
  await page.waitForTimeout(1000);
  const a = await h.dump(page), t0 = Date.now();
  await page.waitForTimeout(FPS_SECONDS * 1000);
  const b = await h.dump(page), seconds = (Date.now() - t0) / 1000;
  console.log(`title screen: ${((b.frame - a.frame) / seconds).toFixed(1)} frames per second ` +
              `(${b.stats.drawCalls} draw calls, ${b.stats.quads} quads a frame)`);
} finally {
  await browser.close();
}
