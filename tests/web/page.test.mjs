// The page around the game: its own controls stand beside the game, the
// stand-ins for the phone's views scale with it, and they play the host
// without nagging.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const box = (page, selector) => page.locator(selector).evaluate((e) => {
  const r = e.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
});
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// What takes a touch at a point of the running scene: the canvas, or a page element over it.
async function touchTarget(page, x, y) {
  const p = await h.pagePoint(page, x, y);
  return page.evaluate(([px, py]) => {
    const e = document.elementFromPoint(px, py);
    return e.id || e.className || e.tagName;
  }, [p.x, p.y]);
}

test('in portrait, landscape and a small window the page keeps off the game and its stand-ins scale with it', async () => {
  const browser = await h.startBrowser();
  try {
    const shares = {};
    for (const [name, width, height] of [['portrait', 412, 732], ['landscape', 900, 500], ['small window', 360, 300]]) {
      const page = await browser.context.newPage();
      const problems = [];
      page.on('pageerror', (e) => problems.push(e.message));
      await page.setViewportSize({width, height});
      await page.goto(browser.server.url);
      await page.waitForFunction(() => window.corvella && window.corvella.times.firstFrame);
      await h.tap(page, 398, 177);
      await h.scene(page, 'TitleScreen');
      await page.locator('#popup').waitFor();
      const canvas = await box(page, '#canvas'), more = await box(page, '#more'), popup = await box(page, '#popup');
      shares[name] = {more: more.height / canvas.height, popup: popup.width / canvas.width};
      for (const [what, b] of [['promotion button', more], ['pop-up', popup]])
        assert.ok(b.left >= canvas.left - 1 && b.right <= canvas.right + 1 && b.bottom <= canvas.bottom + 1,
                  `${name}: the ${what} stays on the game's area`);
      await h.keepShot(page, `${name} title`);

      await h.tapNode(page, 'play');
      await h.scene(page, 'Mermaid_GirlSelection');
      await h.tapNode(page, 'heroine');
      await h.scene(page, 'Mermaid_LevelScreen');
      await h.toDressUp(page);
      assert.equal((await h.saveLook(page)).name, 'Makeover.png');
      await page.locator('#download').waitFor();
      const stage = await box(page, '#canvas'), link = await box(page, '#download');
      assert.ok(!overlap(link, stage), `${name}: the download link stands beside the game`);
      assert.ok(link.right <= width + 1 && link.bottom <= height + 1, `${name}: the download link is in the window`);
      // The wardrobe's controls, the setting button beside a message box among them, take their own touches.
      const d = await h.dump(page);
      for (const control of ['upButton', 'downButton', 'setting']) {
        const n = h.nodeAt(d, control);
        assert.equal(await touchTarget(page, n.x, n.y), 'canvas', `${name}: ${control} is not covered`);
      }
      await h.keepShot(page, `${name} wardrobe after a save`);
      assert.deepEqual(problems, []);
      await page.close();
    }
    // The same share of the game in every window, within rounding.
    for (const key of ['more', 'popup']) {
      const values = Object.values(shares).map((s) => s[key]);
      assert.ok(Math.max(...values) / Math.min(...values) < 1.15, `${key} scales with the game: ${JSON.stringify(shares)}`);
    }
  } finally {
    await browser.close();
  }
});

test('a first-time player is welcomed, and welcomed back on the next visit', async () => {
  const browser = await h.startBrowser();
  try {
    const {page} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    await h.tap(page, 398, 177);
    await h.scene(page, 'TitleScreen');
    await page.locator('#popup').waitFor();
    assert.equal(await page.locator('#popup .heading').textContent(), 'Welcome!');
    await page.reload();
    await page.waitForFunction(() => window.corvella.times.firstFrame);
    await h.tap(page, 398, 177);
    await h.scene(page, 'TitleScreen');
    await page.locator('#popup').waitFor();
    assert.equal(await page.locator('#popup .heading').textContent(), 'Welcome back!');
    await page.close();
  } finally {
    await browser.close();
  }
});

test('the advertisement stand-in, and its video callbacks, do not come at every return to the menu', async () => {
  const browser = await h.startBrowser();
  try {
    const {page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    let d = await h.toActivityMenu(page);
    await page.locator('#interstitial').waitFor();
    d = await h.until(page, (s) => s.settings.isAdColonyAdAvailable === true, 'the video offer');
    await page.locator('#interstitial .close').click();
    const offers = d.messageBoxes.length;
    for (let i = 0; i < 2; ++i) {
      await h.tapNode(page, 'activity');
      await h.until(page, (s) => !h.FRONT.includes(s.running), 'an activity');
      await page.keyboard.press('Escape');
      d = await h.scene(page, 'Mermaid_LevelScreen');
      assert.ok(d.bridge.filter((b) => b === 'showInterstitialAd').length >= 2 + i, 'the game asked again');
      assert.equal(await page.locator('#interstitial').isVisible(), false, 'no advertisement at this return');
    }
    d = await h.dump(page);
    assert.equal(d.messageBoxes.length, offers, 'no video callback without an advertisement shown');
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await browser.close();
  }
});
