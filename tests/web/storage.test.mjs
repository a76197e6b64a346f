// The browser's storage as a player's browser may have it: blocked by a
// privacy setting, or full. The game plays on either way, and the player
// is told once what is not kept.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const STORED_PICTURE = 'corvella-file:/data/Makeover.png';

// Fills the origin's storage to the last character; returns the count of filler items.
const fill = (page) => page.evaluate(() => {
  let n = 0;
  for (const size of [256 * 1024, 8 * 1024, 256, 8, 1]) {
    const chunk = 'x'.repeat(size);
    try { for (;; ++n) localStorage.setItem('filler' + n, chunk); } catch (e) {}
  }
  return n;
});

// Every message box the page showed, gone or not.
const messages = (page) => page.evaluate(() => window.corvella.messages.map((m) => m.title + ': ' + m.message));

test('with site storage blocked the game plays, keeps things in memory and says so once', async () => {
  // Chromium's own setting that blocks every site's data: localStorage throws SecurityError.
  const browser = await h.startBrowser({prefs: {profile: {default_content_setting_values: {cookies: 2}}}});
  try {
    const {page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    assert.equal(await page.evaluate(() => { try { localStorage.length; return 'readable'; } catch (e) { return e.name; } }),
                 'SecurityError');
    await page.waitForFunction(() => window.corvella.messages.some((m) => m.title === 'Nothing will be kept'));

    await h.toActivityMenu(page);
    await h.until(page, (s) => s.settings.isAdColonyAdAvailable === true, 'the video offer, in memory');
    await h.toDressUp(page);
    const first = await h.saveLook(page);
    assert.deepEqual(first, {name: 'Makeover.png', kept: false});
    await page.locator('#download').waitFor();
    assert.ok(await page.evaluate(() => window.corvella.module.FS.analyzePath('/data/Makeover.png').exists));
    await h.saveLook(page);
    await page.waitForFunction(() => document.querySelectorAll('#gallery .look').length === 2, null, {timeout: 10000});
    const told = (await messages(page)).filter((m) => /Nothing will be kept|Not kept/.test(m));
    assert.equal(told.length, 1, `said once: ${told}`);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('with the storage full the look is offered for download, the player told once, and a replacement needs no second copy', async () => {
  const browser = await h.startBrowser();
  try {
    const {page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    await h.toActivityMenu(page);
    await h.toDressUp(page);

    // A first look is kept; with the storage then full but for a margin
    // far smaller than a picture (the scene moves, so the next look's size
    // differs a little), another look still replaces it.
    assert.deepEqual(await h.saveLook(page), {name: 'Makeover.png', kept: true});
    const kept = await page.evaluate((k) => localStorage.getItem(k), STORED_PICTURE);
    const filled = await fill(page);
    assert.ok(filled > 0);
    await page.evaluate(() => localStorage.setItem('filler0', 'x'.repeat(192 * 1024)));  // 64 Ki characters free
    assert.ok(kept && kept.length > 2 * 64 * 1024, `a picture of ${kept && kept.length} characters`);
    assert.deepEqual(await h.saveLook(page), {name: 'Makeover.png', kept: true});
    assert.ok(await page.evaluate((k) => localStorage.getItem(k) !== null, STORED_PICTURE));
    const d = await h.dump(page);
    assert.deepEqual(d.log.filter((l) => l.startsWith('cannot write')), []);

    // With no room at all, the picture made is offered all the same, and
    // the player is told once that it could not be kept; the old one stays.
    await page.evaluate((k) => localStorage.removeItem(k), STORED_PICTURE);
    await fill(page);
    const refused = await h.saveLook(page);
    assert.deepEqual(refused, {name: 'Makeover.png', kept: false});
    const link = page.locator('#download');
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    assert.equal(download.suggestedFilename(), 'Makeover.png');
    await h.saveLook(page);
    const told = (await messages(page)).filter((m) => /could not be kept/.test(m));
    assert.equal(told.length, 1, `said once: ${told}`);
    await h.until(page, (s) => s.log.some((l) => /^cannot write ".*Makeover\.png"/.test(l)), 'the write refused in the log');
    assert.equal((await h.dump(page)).running, 'Mermaid_Dressup');
    assert.deepEqual(problems, []);
    await page.evaluate(() => { for (let i = 0; localStorage.getItem('filler' + i) !== null; ++i) localStorage.removeItem('filler' + i); });
    await page.close();
  } finally {
    await browser.close();
  }
});
