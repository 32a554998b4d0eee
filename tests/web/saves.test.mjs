// The saves on IndexedDB: a game in play is saved when the page is hidden and goes on after a
// reload, or after its tab was closed; a second tab of the game plays but never writes over the
// first one's progress.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closeBrowser, launchBrowser, openGame, startServer, state } from './harness.mjs';
import { hideBehindAnotherTab, mouseShot, quietRoutes, restingBubbles, storedSaves, toFirstLevel } from './steps.mjs';

const stageSnapshot = '/save/cell_info_file_stage.plist';

let server;
before(async () => {
  server = await startServer(quietRoutes());
});
after(() => server.close());

// What a continued game must have kept: its bubbles and its shots.
const kept = (game) => ({ bubbles: restingBubbles(game), shots: game.shotCount });

test('a game in play is saved when the page is hidden and goes on after a reload', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    assert.deepEqual(await storedSaves(page), {}, 'a new browser profile holds no saves');
    await toFirstLevel(page);
    const played = await mouseShot(page);
    const other = await hideBehindAnotherTab(page);
    assert.equal((await state(page)).profile.isPlayingStage, 1, 'the game was not saved');
    assert.ok(stageSnapshot in await storedSaves(page), 'the saved game did not reach IndexedDB');

    await other.close();
    await page.bringToFront();
    await page.reload();
    await page.waitForFunction(() => window.bubble && window.bubble.started, { timeout: 20000 });
    await toFirstLevel(page);
    assert.deepEqual(kept((await state(page)).game), kept(played.game));
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});

test('a second tab plays without its progress overwriting the first tab\'s', async () => {
  const browser = await launchBrowser();
  try {
    const first = await openGame(browser, server.url, { query: 'language=0' });
    await toFirstLevel(first);
    const saved = await mouseShot(first);

    // The second tab hides the first one, which saves its game.
    const second = await openGame(browser, server.url, { query: 'language=0', tab: await hideBehindAnotherTab(first) });
    assert.equal(await first.evaluate(() => window.bubble.ownsSaves()), true);
    assert.equal(await second.evaluate(() => window.bubble.ownsSaves()), false);
    assert.match(await second.$eval('#notice', (notice) => notice.textContent), /another tab/);
    await toFirstLevel(second);
    assert.deepEqual(kept((await state(second)).game), kept(saved.game), 'the second tab did not read the saves');
    const secondGame = await mouseShot(second);
    assert.notDeepEqual(kept(secondGame.game), kept(saved.game));
    // The first tab in front again: the second one saves its game, in its own memory only.
    await first.bringToFront();
    await second.waitForFunction(() => document.hidden);
    await second.evaluate(() => window.bubble.savesFlushed());
    assert.equal(await second.evaluate(() => window.bubble.saveFlushes()), 0, 'the second tab wrote to IndexedDB');
    await second.close();
    assert.deepEqual(second.errors, []);

    (await hideBehindAnotherTab(first)).close();
    assert.deepEqual(first.errors, []);
    await first.close();
    const later = await openGame(browser, server.url, { query: 'language=0' });
    assert.equal(await later.evaluate(() => window.bubble.ownsSaves()), true, 'the lock outlived its tab');
    await toFirstLevel(later);
    assert.deepEqual(kept((await state(later)).game), kept(saved.game));
    assert.deepEqual(later.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});

test('a game in play is kept when its tab is closed', async () => {
  const browser = await launchBrowser();
  try {
    // A blank tab keeps the browser open once the game's tab is closed.
    await browser.newPage();
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toFirstLevel(page);
    const played = await mouseShot(page);
    assert.deepEqual(page.errors, []);
    await page.close();
    const later = await openGame(browser, server.url, { query: 'language=0' });
    assert.ok(stageSnapshot in await storedSaves(later), 'the game closed with its tab was not saved');
    await toFirstLevel(later);
    assert.deepEqual(kept((await state(later)).game), kept(played.game));
    assert.deepEqual(later.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
