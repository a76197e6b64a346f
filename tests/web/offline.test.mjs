// Offline and installable: once the whole game has been here, the service
// worker opens it again with the server gone, and a new build takes over
// whole, never mixed with the old one.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const OFFLINE_SCRIPT = new URL('../../app/web/offline.mjs', import.meta.url).pathname;
const SW_SOURCE = new URL('../../web/sw.js', import.meta.url).pathname;

// The game's files all in, and the worker's cache for this build whole.
async function keptWhole(page) {
  await page.waitForFunction(() => window.corvella.times.allAssets, null, {timeout: 60000});
  const deadline = Date.now() + 30000;
  for (;;) {
    const state = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      const names = await caches.keys();
      const counts = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
      return {active: !!(reg && reg.active), caches: names, counts};
    });
    if (state.active && state.caches.length === 1 && state.counts[0] > 40) return state;
    if (Date.now() > deadline) throw new Error('the service worker never kept the build: ' + JSON.stringify(state));
    await page.waitForTimeout(100);
  }
}

const stopServer = (browser) => {
  browser.server.server.closeAllConnections();
  browser.server.close();
};

test('the game, opened once, opens again and plays the road with the server gone', async () => {
  const browser = await h.startBrowser();
  try {
    let {page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, 'Corvella');
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
    const icon = await page.evaluate(async (src) => (await fetch(src)).status, manifest.icons[1].src);
    assert.equal(icon, 200);
    await keptWhole(page);
    await page.close();

    stopServer(browser);
    ({page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off'));
    const offline = await page.evaluate(() => fetch('assets.json', {cache: 'no-store'}).then(() => 'served', () => 'failed'));
    assert.equal(offline, 'served', 'the worker answers');
    await h.toActivityMenu(page);
    const visited = [];
    for (let n = 0; n < 4; ++n) {
      if (await page.locator('#interstitial').isVisible()) await page.locator('#interstitial .close').click();
      for (let i = 0; i < n; ++i) await h.tapNode(page, 'nextArrow');
      await h.tapNode(page, 'activity');
      const d = await h.until(page, (s) => !h.FRONT.includes(s.running), 'an activity');
      visited.push(d.running);
      await h.until(page, (s) => s.stats.quads > 1, d.running + ' drawn');
      await page.keyboard.press('Escape');
      await h.scene(page, 'Mermaid_LevelScreen');
    }
    assert.equal(new Set(visited).size, 4, `every activity offline: ${visited}`);
    const d = await h.dump(page);
    assert.deepEqual(d.log.filter((l) => /^cannot load|no such file/.test(l)), []);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('a new build replaces the kept one whole, once no page of the old one is open', async () => {
  // A build of our own to change: the served one with its page marked.
  const dir = mkdtempSync(join(tmpdir(), 'corvella-build-'));
  cpSync(h.WEB_DIR, dir, {recursive: true, filter: (p) => !/CMakeFiles|\/engine$|\/app$/.test(p)});
  rmSync(join(dir, 'page.js.br'), {force: true});
  rmSync(join(dir, 'page.js.gz'), {force: true});
  execFileSync(process.execPath, [OFFLINE_SCRIPT, SW_SOURCE, dir]);
  const browser = await h.startBrowser({root: dir});
  const mark = (page) => page.evaluate(() => window.corvellaBuild || 'first');
  try {
    let {page} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    await keptWhole(page);
    await page.reload();
    await page.waitForFunction(() => window.corvella.times.firstFrame);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker serves the page');

    // The server gets a new build: its page and one asset change.
    appendFileSync(join(dir, 'page.js'), '\nwindow.corvellaBuild = "second";\n');
    appendFileSync(join(dir, 'assets', 'atlas.txt'), '# second build\n');
    execFileSync(process.execPath, [OFFLINE_SCRIPT, SW_SOURCE, dir]);

    // While a page of the first build is open, a new page gets the first
    // build whole, though the second one is on the server.
    const second = await h.openGame(browser.context, browser.server.url, 'banner=off');
    assert.equal(await mark(second.page), 'first');
    const atlas = await second.page.evaluate(() => fetch('assets/atlas.txt').then((r) => r.text()));
    assert.ok(!atlas.includes('second build'), 'an asset of the new build under the old page');
    // The browser looks for a new worker at each navigation; the page asks too.
    // The new worker fetches the whole build first: on a busy machine that
    // takes a while, so the deadlines are generous.
    await second.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    for (const deadline = Date.now() + 90000; ;) {
      if (await second.page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting)) break;
      assert.ok(Date.now() < deadline, 'the new build\'s worker never installed');
      await second.page.waitForTimeout(100);
    }
    await second.page.close();
    await page.close();

    // With no page of the first build open, the next one starts the
    // second build whole (it asks the waiting worker, and loads again).
    page = await browser.context.newPage();
    await page.goto(browser.server.url + '?banner=off');
    for (const deadline = Date.now() + 90000; ;) {
      const build = await page.evaluate(() => window.corvella && window.corvella.times.firstFrame && (window.corvellaBuild || 'first'))
        .catch(() => null);  // between two loads
      if (build === 'second') break;
      assert.ok(Date.now() < deadline, `the second build never came: ${build}`);
      await page.waitForTimeout(100);
    }
    const text = await page.evaluate(() => fetch('assets/atlas.txt').then((r) => r.text()));
    assert.ok(text.includes('second build'));
    const names = await page.evaluate(() => caches.keys());
    assert.equal(names.length, 1, `the old build's cache is gone: ${names}`);
    await page.close();
  } finally {
    await browser.close();
    rmSync(dir, {recursive: true, force: true});
  }
});
