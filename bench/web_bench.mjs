// The browser build's figures, in headless Chromium on this machine:
//   node bench/web_bench.mjs [--throttled-only | --loopback-only] [--compare OTHER_BUILD_DIR]
// (after ./play.sh web or ./test.sh made build-web): the module's size
// gzipped, the assets as shipped, the time from navigation to the first
// splash frame over loopback (several fresh loads), the title
// screen's frames per second, and the road as a phone meets it: Chromium's
// throttling at 1.6 Mbit/s down, 150 ms round trips and the CPU 4x slower,
// a fresh profile each load: the first splash frame, the title playable
// (the splash's play tapped as soon as it shows) and, for each scene change
// on the road, how long it took and the longest the page stood still.
// With --compare, the loads of both builds take turns and both are printed.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';

import {startServer} from '../scripts/serve-web.mjs';
import * as h from '../tests/web/harness.mjs';

const LOADS = 5, FPS_SECONDS = 5;
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';

const gz = (f) => gzipSync(readFileSync(join(h.WEB_DIR, f)), {level: 9}).length;
const wasm = gz('corvella.wasm'), js = gz('corvella.js'), page = gz('index.html') + gz('page.js') + gz('page.css');
const shipped = readdirSync(join(h.WEB_DIR, 'assets')).filter((f) => !/\.(br|gz)$/.test(f));
const assets = shipped.reduce((n, f) => n + statSync(join(h.WEB_DIR, 'assets', f)).size, 0);
console.log(`module gzipped: wasm ${kb(wasm)} + js ${kb(js)} = ${kb(wasm + js)} (page files ${kb(page)} more)`);
console.log(`assets as shipped: ${kb(assets)} in ${shipped.length} files (their compressed copies not counted)`);

const THROTTLED_LOADS = 5;
const PHONE = {latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, cpu: 4};

// The page's own frames: the longest gap between two animation frames since
// the last reset, which is how long the player saw the page stand still.
function watchFrames() {
  const w = {max: 0, last: 0, reset() { w.max = 0; w.last = 0; }};
  window.frameWatch = w;
  const step = (t) => {
    if (w.last) w.max = Math.max(w.max, t - w.last);
    w.last = t;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}

async function throttledLoad(server) {
  const browser = await chromium.launch({executablePath: h.chromiumPath(), headless: true, args: h.CHROMIUM_ARGS});
  try {
    const context = await browser.newContext({viewport: {width: 412, height: 732}, hasTouch: true});
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: PHONE.latency,
      downloadThroughput: PHONE.downloadThroughput, uploadThroughput: PHONE.uploadThroughput});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: PHONE.cpu});
    await page.addInitScript(watchFrames);
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(server.url + '?banner=off');
    await page.waitForFunction(() => window.corvella && window.corvella.times.firstFrame, null, {timeout: 120000, polling: 100});
    const first = await page.evaluate(() => window.corvella.times.firstFrame);
    const firstBytes = bytes;
    await h.tap(page, 398, 177);
    await h.until(page, (d) => d.running === 'TitleScreen', 'the title', 120000);
    const title = await page.evaluate(() => performance.now());
    const titleBytes = bytes;

    // The road: each change from the tap to the new scene, and the longest
    // the page stood still meanwhile.
    const changes = [];
    const change = async (what, act, done) => {
      await page.evaluate(() => window.frameWatch.reset());
      const t0 = await page.evaluate(() => performance.now()), b0 = bytes;
      await act();
      await h.until(page, done, what, 120000);
      const r = await page.evaluate(() => ({now: performance.now(), still: window.frameWatch.max}));
      changes.push({what, ms: r.now - t0, still: r.still, kib: (bytes - b0) / 1024});
    };
    await page.waitForTimeout(500);
    await change('title -> heroine selection', () => h.tapNode(page, 'play'), (d) => d.running === 'Mermaid_GirlSelection');
    await change('heroine selection -> activity menu', () => h.tapNode(page, 'heroine'), (d) => d.running === 'Mermaid_LevelScreen');
    for (let n = 0; n < 4; ++n) {
      if (await page.locator('#interstitial').isVisible()) await page.locator('#interstitial .close').click();
      for (let i = 0; i < n; ++i) await h.tapNode(page, 'nextArrow');
      const menu = ['SplashActivity', 'TitleScreen', 'Mermaid_GirlSelection', 'Mermaid_LevelScreen'];
      let name = '';
      await change(`activity menu -> activity ${n + 1}`, () => h.tapNode(page, 'activity'),
                   (d) => !menu.includes(d.running) && (name = d.running));
      changes[changes.length - 1].what = 'activity menu -> ' + name;
      await page.keyboard.press('Escape');
      await h.until(page, (d) => d.running === 'Mermaid_LevelScreen', 'back to the menu', 120000);
    }
    return {first, firstBytes, title, titleBytes, changes};
  } finally {
    await browser.close();
  }
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
const spread = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return `min ${s[0].toFixed(0)}, median ${median(xs).toFixed(0)}, max ${s[s.length - 1].toFixed(0)} ms`;
};
// With --compare DIR, the loads of this build and of the build in DIR take
// turns (throttled and over loopback), and both are printed.
const compare = process.argv.indexOf('--compare');
const builds = [['this build', h.WEB_DIR]];
if (compare > 0) builds.push([process.argv[compare + 1], process.argv[compare + 1]]);
if (!process.argv.includes('--loopback-only')) {
  const servers = await Promise.all(builds.map(([, root]) => startServer({root})));
  try {
    const runs = builds.map(() => []);
    for (let i = 0; i < THROTTLED_LOADS; ++i)
      for (let b = 0; b < builds.length; ++b) runs[b].push(await throttledLoad(servers[b]));
    const row = (xs) => `${spread(xs)} (${xs.map((t) => t.toFixed(0)).join(', ')})`;
    builds.forEach(([name], b) => {
      const rs = runs[b];
      console.log(`throttled (1.6 Mbit/s, 150 ms RTT, CPU 4x), ${THROTTLED_LOADS} fresh loads (${name}):`);
      console.log(`  first splash frame: ${row(rs.map((r) => r.first))}, ${kb(median(rs.map((r) => r.firstBytes)))} fetched by then`);
      console.log(`  title playable: ${row(rs.map((r) => r.title))}, ${kb(median(rs.map((r) => r.titleBytes)))} fetched by then`);
      for (let c = 0; c < rs[0].changes.length; ++c) {
        const cs = rs.map((r) => r.changes[c]);
        console.log(`  ${cs[0].what}: ${row(cs.map((x) => x.ms))}; longest still ${median(cs.map((x) => x.still)).toFixed(0)} ms; ` +
                    `${kb(median(cs.map((x) => x.kib * 1024)))} fetched meanwhile`);
      }
    });
  } finally {
    servers.forEach((s) => s.close());
  }
}
if (process.argv.includes('--throttled-only')) process.exit(0);

// Over loopback, each load in a fresh browser profile (no cache, no service
// worker from the load before).
async function loopbackFirstFrame(server) {
  const browser = await chromium.launch({executablePath: h.chromiumPath(), headless: true, args: h.CHROMIUM_ARGS});
  try {
    const page = await (await browser.newContext({viewport: {width: 600, height: 800}})).newPage();
    await page.goto(server.url + '?banner=off');
    await page.waitForFunction(() => window.corvella && window.corvella.times.firstFrame, null, {timeout: 60000});
    return await page.evaluate(() => window.corvella.times.firstFrame);
  } finally {
    await browser.close();
  }
}
const servers = await Promise.all(builds.map(([, root]) => startServer({root})));
try {
  const firsts = builds.map(() => []);
  for (let i = 0; i < LOADS * (compare > 0 ? 2 : 1); ++i)
    for (let b = 0; b < builds.length; ++b) firsts[b].push(await loopbackFirstFrame(servers[b]));
  builds.forEach(([name], b) => {
    console.log(`navigation to the first splash frame (${name}): ${spread(firsts[b])} ` +
                `(${firsts[b].map((t) => t.toFixed(0)).join(', ')})`);
  });
} finally {
  servers.forEach((s) => s.close());
}

const browser = await h.startBrowser();
try {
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
