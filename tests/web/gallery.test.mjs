// Every look the player saves is kept in the browser and shown beside the
// game: viewed, downloaded and deleted there, and still there after a reload.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {test} from 'node:test';

import * as h from './harness.mjs';

const looks = (page) => page.locator('#gallery .look');

test('saved looks are kept in a gallery beside the game: view, download, delete', async () => {
  const browser = await h.startBrowser();
  try {
    let {page, problems} = await h.openGame(browser.context, browser.server.url, 'banner=off');
    await h.toActivityMenu(page);
    await h.toDressUp(page);
    await h.saveLook(page);
    await h.saveLook(page);
    await page.waitForFunction(() => document.querySelectorAll('#gallery .look').length === 2, null, {timeout: 10000});
    const canvas = await page.locator('#canvas').boundingBox(), shelf = await page.locator('#gallery').boundingBox();
    assert.ok(shelf.y >= canvas.y + canvas.height - 1 || shelf.x >= canvas.x + canvas.width - 1, 'the gallery is beside the game');

    await page.reload();
    await page.waitForFunction(() => window.corvella.times.firstFrame);
    await page.waitForFunction(() => document.querySelectorAll('#gallery .look').length === 2, null, {timeout: 10000});

    // The newest first: viewed large, downloaded as the picture it is.
    await looks(page).first().click();
    await page.locator('#look').waitFor();
    await h.keepShot(page, 'a saved look');
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#look-download').click()]);
    assert.match(download.suggestedFilename(), /^Makeover-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/);
    const png = h.decodePng(await readFile(await download.path()));
    assert.deepEqual([png.width, png.height], [768, 1024]);

    await page.locator('#look-delete').click();
    await page.waitForFunction(() => document.querySelectorAll('#gallery .look').length === 1, null, {timeout: 10000});
    assert.equal(await page.locator('#look').isVisible(), false);
    await page.reload();
    await page.waitForFunction(() => window.corvella.times.firstFrame);
    await page.waitForFunction(() => document.querySelectorAll('#gallery .look').length === 1, null, {timeout: 10000});
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await browser.close();
  }
});
