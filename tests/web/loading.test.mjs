// How the page brings the game in over a network: the start waits only for
// the first scene's files, each scene change for its own, visibly and with
// the running scene going on; failed fetches are tried again and can be
// retried by the player.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
before(async () => { browser = await h.startBrowser(); });
after(async () => { await browser.close(); });

// No service worker here: what these tests watch is the network.
const QUERY = 'banner=off&offline=off';
const open = () => h.openGame(browser.context, browser.server.url, QUERY);
const fetched = (name) => browser.requests.filter((p) => p === '/assets/' + name).length;
const missing = (d) => d.log.filter((l) => /^cannot load|no such file/.test(l));

async function throttle(page, kbitPerSecond) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 40,
    downloadThroughput: kbitPerSecond * 1000 / 8, uploadThroughput: kbitPerSecond * 1000 / 8});
  return cdp;
}

test('over a slow line each scene waits for its own files, visibly, while the one before goes on', async () => {
  const page = await browser.context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await throttle(page, 6000);
  await page.goto(browser.server.url + '?' + QUERY);
  await page.waitForFunction(() => window.corvella && window.corvella.times.firstFrame, null, {timeout: 60000});
  const start = await page.evaluate(() => ({first: window.corvella.times.firstFrame, all: window.corvella.times.allAssets}));
  assert.equal(start.all, undefined, 'the first frame came before the last asset');

  // Straight on through every scene, each tapped as soon as it runs. A
  // change that waits shows its strip, and the scene before keeps drawing frames.
  const waits = [];
  const change = async (act, arrived) => {
    const before = await h.dump(page);
    await act();
    const waited = await page.locator('#coming').isVisible();
    if (waited) {
      await h.until(page, (s) => s.frame > before.frame + 5 && s.running === before.running, 'frames while waiting', 30000)
        .catch(() => {});  // it may have arrived meanwhile
      waits.push(before.running);
    }
    const d = await h.until(page, arrived, 'the next scene', 60000);
    assert.equal(await page.locator('#coming').isVisible(), false, 'the strip goes with the wait');
    return d;
  };
  await change(() => h.tap(page, 398, 177), (s) => s.running === 'TitleScreen');
  await change(() => h.tapNode(page, 'play'), (s) => s.running === 'Mermaid_GirlSelection');
  await change(() => h.tapNode(page, 'heroine'), (s) => s.running === 'Mermaid_LevelScreen');
  const visited = [];
  for (let n = 0; n < 4; ++n) {
    if (await page.locator('#interstitial').isVisible()) await page.locator('#interstitial .close').click();
    for (let i = 0; i < n; ++i) await h.tapNode(page, 'nextArrow');
    const d = await change(() => h.tapNode(page, 'activity'), (s) => !h.FRONT.includes(s.running));
    visited.push(d.running);
    await h.until(page, (s) => s.stats.quads > 1, d.running + ' drawn');
    await page.keyboard.press('Escape');
    await h.scene(page, 'Mermaid_LevelScreen', 30000);
  }
  assert.equal(new Set(visited).size, 4, `four activities: ${visited}`);
  assert.ok(waits.length > 0, 'some change had to wait');
  const d = await h.dump(page);
  assert.deepEqual(missing(d), [], 'every file a scene opened was in');
  assert.ok(d.log.some((l) => /on their way/.test(l)));
  assert.deepEqual(problems, []);
  await page.close();
});

test('a failed fetch is tried again before it counts, and the player can try again after', async () => {
  // Twice refused, then served: the game starts as if nothing happened.
  const splash = 'splash_plumvale_portarit.png';
  browser.faults.set('/assets/' + splash, 2);
  browser.faults.set('/assets/atlas-title-0.png', Infinity);
  const before = fetched(splash);
  const {page, problems} = await open();
  assert.equal(fetched(splash) - before, 3);
  assert.equal((await h.dump(page)).running, 'SplashActivity');

  // The title's page refused for good: the splash goes on, the player is
  // told, and once the server is back, trying again opens the title.
  await h.tap(page, 398, 177);
  await page.locator('#coming.failed', {hasText: 'could not load'}).waitFor({timeout: 40000});
  const d = await h.dump(page);
  assert.equal(d.running, 'SplashActivity');
  const frame = d.frame;
  await h.until(page, (s) => s.frame > frame + 10, 'frames after the failure');
  browser.faults.delete('/assets/atlas-title-0.png');
  await page.locator('#coming-retry').click();
  await h.scene(page, 'TitleScreen', 20000);
  assert.equal(await page.locator('#coming').isVisible(), false);
  assert.deepEqual(missing(await h.dump(page)), []);
  assert.deepEqual(problems.filter((p) => !/503/.test(p)), []);
  await page.close();
});

test('the start tried in vain can be tried again', async () => {
  browser.faults.set('/assets/play_portrait.png', Infinity);
  const page = await browser.context.newPage();
  await page.goto(browser.server.url + '?' + QUERY);
  await page.locator('#loading-text', {hasText: 'could not load'}).waitFor({timeout: 40000});
  browser.faults.delete('/assets/play_portrait.png');
  await page.locator('#loading-retry').click();
  await page.waitForFunction(() => window.corvella.times.firstFrame, null, {timeout: 20000});
  assert.equal((await h.dump(page)).running, 'SplashActivity');
  await page.close();
});
