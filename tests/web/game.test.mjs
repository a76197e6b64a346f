// The browser build in Debian's Chromium: the page as a player meets it,
// the game's state read through the same dump the headless driver writes.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

let browser;
before(async () => { browser = await h.startBrowser(); });
after(async () => { await browser.close(); });

const open = (query) => h.openGame(browser.context, browser.server.url, query);
const visible = (page, id) => page.locator('#' + id).isVisible();
const FRONT = h.FRONT, toActivityMenu = h.toActivityMenu;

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
    d = await h.until(page, (s) => s.stats.quads > 1, `${d.running} drawn`);
    await assertDrawn(page, d.running);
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

const music = (page) => page.evaluate(() => {
  const m = window.corvella.module.webAudio.music;
  return m && {volume: m.volume, paused: m.paused, time: m.currentTime};
});

test('the sound button switches the volumes the browser plays the music at', async () => {
  const {page} = await open('banner=off');
  await h.tap(page, 398, 177);
  let d = await h.scene(page, 'TitleScreen');
  assert.equal(d.audio.musicVolume, 1);
  // The title does not wait for the music: it plays once it is in.
  await page.waitForFunction(() => { const m = window.corvella.module.webAudio.music; return m && m.currentTime > 0.2; },
                             null, {timeout: 15000});
  const start = await music(page);
  assert.equal(start.volume, 1);

  await h.tapNode(page, 'sound');
  d = await h.until(page, (s) => s.audio.musicVolume === 0, 'sound off');
  assert.equal(d.audio.effectsVolume, 0);
  assert.equal(h.nodeAt(d, 'sound').node.picture, 'mainscreen_soundof.png');
  assert.equal((await music(page)).volume, 0);
  assert.equal(await page.evaluate(() => window.corvella.module.webAudio.effectsVolume), 0);

  await h.tapNode(page, 'sound');
  d = await h.until(page, (s) => s.audio.musicVolume === 5, 'sound on');
  assert.equal(d.audio.effectsVolume, 5);
  assert.equal((await music(page)).volume, 1, 'above 1 is full loudness');
  assert.equal((await music(page)).paused, false, 'the toggle does not stop the music');
  await page.close();
});

test('bridge calls reach the page stand-ins, and the video callbacks come back', async () => {
  const {page, bridge, problems} = await open('banner=off');
  await page.keyboard.press('Escape');  // the splash asks for the activity instance and stays
  let d = await h.until(page, (s) => s.bridge.includes('getInstance'), 'getInstance');
  assert.equal(d.running, 'SplashActivity');
  assert.equal(await visible(page, 'more'), false);

  await h.tap(page, 398, 177);
  await h.scene(page, 'TitleScreen');
  assert.ok(await visible(page, 'more'), 'showMore shows the promotion button');
  assert.ok(await visible(page, 'popup'), 'mainScreenTrue shows the pop-up');
  await h.tapNode(page, 'play');
  await h.scene(page, 'Mermaid_GirlSelection');
  assert.equal(await visible(page, 'popup'), false, 'mainScreenFalse hides it');
  await h.tapNode(page, 'heroine');
  d = await h.scene(page, 'Mermaid_LevelScreen');
  assert.ok(await visible(page, 'interstitial'), 'showInterstitialAd shows the advertisement');
  assert.deepEqual(bridge, d.bridge, 'the page heard every call, in order');

  // The stand-in network offers a video with the advertisement; watching it
  // completes it. Both callbacks show a message box and store the setting.
  d = await h.until(page, (s) => s.settings.isAdColonyAdAvailable === true, 'the video offer');
  await page.locator('#messages', {hasText: 'AdColony ad Available'}).waitFor();
  await page.locator('#watch').click();
  d = await h.until(page, (s) => s.settings.isAdColonyAdAvailable === false, 'the video watched');
  await page.locator('#messages', {hasText: 'AdColony Video Compelte'}).waitFor();
  assert.equal(await visible(page, 'interstitial'), false);
  assert.deepEqual(d.messageBoxes.map((m) => m.title), ['AdColony ad Available', 'AdColony Video Compelte']);

  await h.tapNode(page, 'activity');
  await h.until(page, (s) => !FRONT.includes(s.running), 'an activity scene');
  assert.equal(await visible(page, 'more'), false, 'hideMore hides the promotion button');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the screen-view hit goes out through fetch and its answer comes back', async () => {
  const origin = browser.server.url.replace(/\/$/, '');
  const {page, problems} = await open('banner=off&analytics=' + encodeURIComponent(origin));
  await h.tap(page, 398, 177);
  const d = await h.until(page, (s) => s.log.includes('Success. Thank You'), 'the answer to the title screen\'s hit');
  assert.ok(d.log.includes('POST test1 completed'));
  assert.equal(browser.hits.length, 1);
  assert.match(browser.hits[0], /[?&]cd=HelloWorld&qt=2500&z=185$/);
  assert.equal(d.analytics[0], origin + '/collect' + browser.hits[0]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a stored setting survives a reload', async () => {
  const {page} = await open('banner=off');
  await toActivityMenu(page);
  await h.until(page, (s) => s.settings.isAdColonyAdAvailable === true, 'the video offer');
  await page.reload();
  await page.waitForFunction(() => window.corvella.times.firstFrame);
  assert.equal((await h.dump(page)).settings.isAdColonyAdAvailable, true);

  await toActivityMenu(page);
  await page.locator('#watch').click();
  await h.until(page, (s) => s.settings.isAdColonyAdAvailable === false, 'the video watched');
  await page.reload();
  await page.waitForFunction(() => window.corvella.times.firstFrame);
  assert.equal((await h.dump(page)).settings.isAdColonyAdAvailable, false);
  await page.close();
});

test('a browser storage that refuses a write costs one log line and nothing else', async () => {
  const {page, problems} = await open('banner=off');
  // Filled to the last character, with no stored settings whose room a new copy could take.
  const filled = await page.evaluate(() => {
    localStorage.removeItem('corvella-file:/data/settings.txt');
    let n = 0;
    for (const size of [256 * 1024, 8 * 1024, 256, 8, 1]) {
      const chunk = 'x'.repeat(size);
      try { for (;; ++n) localStorage.setItem('filler' + n, chunk); } catch (e) {}
    }
    return n;
  });
  assert.ok(filled > 0);
  try {
    await toActivityMenu(page);
    const d = await h.until(page, (s) => s.settings.isAdColonyAdAvailable === true, 'the video offer in memory');
    const refused = d.log.filter((l) => l.startsWith('settings: cannot write'));
    assert.equal(refused.length, 1, refused.join('\n'));
    await page.locator('#interstitial .close').click();
    await h.tapNode(page, 'activity');
    await h.until(page, (s) => !FRONT.includes(s.running), 'an activity scene');
    assert.deepEqual(problems, []);
  } finally {
    await page.evaluate((n) => { for (let i = 0; i < n; ++i) localStorage.removeItem('filler' + i); }, filled);
    await page.close();
  }
});

test('the banner stand-in squeezes each scene to leave its strip free', async () => {
  for (const [place, anchorY] of [['bottom', 1], ['top', 0]]) {
    const {page, problems} = await open('banner=' + place);
    const squeezed = (s) => Math.abs(s.tree.scaleY - 0.92) < 1e-4;
    let d = await h.until(page, squeezed, `the squeeze with the banner at the ${place}`);
    assert.deepEqual(d.tree.anchor, [0.5, anchorY]);
    assert.equal(d.tree.scaleX, 1);
    assert.equal(d.settings.Ad_Gravity_Bottom, place === 'bottom');
    assert.ok(Math.abs(d.settings.Scale_Ratio - 0.92) < 1e-4);

    // Under the banner the canvas holds nothing but the cleared background.
    await page.evaluate(() => { document.getElementById('banner').style.visibility = 'hidden'; });
    const png = h.decodePng(await page.locator('#canvas').screenshot());
    await page.evaluate(() => { document.getElementById('banner').style.visibility = ''; });
    const strip = place === 'bottom' ? [Math.ceil(png.height * 0.925), png.height] : [0, Math.floor(png.height * 0.075)];
    let lit = 0;
    for (let y = strip[0]; y < strip[1]; ++y)
      for (let x = 0; x < png.width; ++x) lit += png.rgba[(y * png.width + x) * 4 + 1] > 24 ? 1 : 0;
    assert.equal(lit, 0, `the ${place} strip is free`);

    // The next scene is squeezed too, and closing the banner gives the height back.
    await h.tap(page, 398, 177);
    d = await h.scene(page, 'TitleScreen');
    await h.until(page, squeezed, 'the title squeezed');
    await page.locator('#banner .close').click();
    await h.until(page, (s) => s.tree.scaleY === 1, 'the full height');
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('a lost WebGL context is survived', async () => {
  const {page, problems} = await open('banner=off');
  await h.tap(page, 398, 177);
  await h.scene(page, 'TitleScreen');
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  let d = await h.until(page, (s) => s.log.some((l) => l.includes('WebGL context was lost')), 'the loss');
  const frame = d.frame;
  await page.evaluate(() => window.loseContext.restoreContext());
  d = await h.until(page, (s) => s.log.some((l) => l.includes('graphics rebuilt')) && s.frame > frame + 10, 'frames after the restore');
  assert.equal(d.running, 'TitleScreen');
  await assertDrawn(page, 'title after a lost context');
  await h.tapNode(page, 'play');
  await h.scene(page, 'Mermaid_GirlSelection');
  await assertDrawn(page, 'heroine selection after a lost context');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the saved picture is offered as a download beside the game and kept in the browser', async () => {
  const {page, problems} = await open('banner=off');
  await toActivityMenu(page);
  await h.toDressUp(page);
  assert.deepEqual(await h.saveLook(page), {name: 'Makeover.png', kept: true});

  const link = page.locator('#download');
  await link.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  assert.equal(download.suggestedFilename(), 'Makeover.png');
  const png = h.decodePng(await readFile(await download.path()));
  assert.deepEqual([png.width, png.height], [768, 1024]);

  await page.reload();
  await page.waitForFunction(() => window.corvella.times.firstFrame);
  await link.waitFor();
  assert.deepEqual(problems, []);
  await page.close();
});
