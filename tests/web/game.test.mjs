// The browser build in Debian's Chromium: the page as a player meets it,
// the game's state read through the same dump the headless driver writes.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
before(async () => { browser = await h.startBrowser(); });
after(async () => { await browser.close(); });

const open = (query) => h.openGame(browser.context, browser.server.url, query);
const visible = (page, id) => page.locator('#' + id).isVisible();
const FRONT = ['SplashActivity', 'TitleScreen', 'Mermaid_GirlSelection', 'Mermaid_LevelScreen'];

// A screenshot of the canvas with the picture of a real scene in it, not a
// cleared or half-drawn one.
async function assertDrawn(page, what) {
  const colours = await h.canvasColours(page, what);
  assert.ok(colours > 50, `${what}: the canvas shows only ${colours} colours`);
}

test('the page loads without a console error and shows the splash', async () => {
  const {page, problems} = await open('banner=off');
  const d = await h.dump(page);
  assert.equal(d.running, 'SplashActivity');
  assert.ok(await page.locator('#loading').evaluate((e) => e.classList.contains('done')), 'the loading screen is gone');
  await assertDrawn(page, 'splash');
  assert.deepEqual(problems, []);
  await page.close();
});

test('touches play from the splash through the front screens into every activity scene', async (t) => {
  const {page, problems} = await open('banner=off');

  // Two fingers on the splash: one lands on the sand, a second on the play
  // picture, then both lift, the first one first. Only a lift's own point is
  // tested: the first misses, the second hits. Were the fingers merged into
  // one touch, the second lift would be lost.
  const cdp = await page.context().newCDPSession(page);
  const sand = await h.pagePoint(page, 100, 60), play = await h.pagePoint(page, 398, 177);
  const finger = (id, p) => ({x: p.x, y: p.y, id});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger(1, sand)]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger(1, sand), finger(2, play)]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  let d = await h.scene(page, 'TitleScreen');
  const lifts = d.log.filter((l) => l.startsWith('ccp('));
  assert.deepEqual(lifts, ['ccp(POSX*100,POSY*60)', 'ccp(POSX*398,POSY*177)']);
  assert.equal(d.audio.music, 'bg sound.mp3');
  await assertDrawn(page, 'title');

  // The mouse is a touch too.
  const playButton = h.nodeAt(await h.dump(page), 'play');
  const p = await h.pagePoint(page, playButton.x, playButton.y);
  await page.mouse.click(p.x, p.y);
  await h.scene(page, 'Mermaid_GirlSelection');
  await assertDrawn(page, 'heroine selection');
  await h.tapNode(page, 'heroine');
  await h.scene(page, 'Mermaid_LevelScreen');

  // Each activity the menu pages to, by its arrow, until the arrow hides
  // on the last page. A new menu starts on the first page.
  const visited = [];
  for (let pages = 0; pages < 10; ++pages) {
    if (await visible(page, 'interstitial')) await page.locator('#interstitial .close').click();
    let more = true;
    for (let i = 0; i < pages && more; ++i) {
      const arrow = h.nodeAt(await h.dump(page), 'nextArrow');
      more = arrow.node.visible;
      if (more) await h.tap(page, arrow.x, arrow.y);
    }
    if (!more) break;
    await h.tapNode(page, 'activity');
    d = await h.until(page, (s) => !FRONT.includes(s.running), 'an activity scene');
    visited.push(d.running);
    await page.waitForTimeout(300);
    d = await h.dump(page);
    if (d.stats.quads > 1) await assertDrawn(page, d.running);
    // Back to the menu, by Escape and by the browser's back navigation in turn.
    if (visited.length % 2) await page.keyboard.press('Escape');
    else await page.goBack();
    await h.scene(page, 'Mermaid_LevelScreen');
  }
  assert.equal(new Set(visited).size, visited.length, `each page opens another activity: ${visited}`);
  assert.ok(visited.length >= 4, `four activities: ${visited}`);
  t.diagnostic(`activities: ${visited.join(', ')}`);
  assert.deepEqual(problems, []);
  await page.close();
});
