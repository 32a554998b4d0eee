// The game's own steps for the browser tests: its server's routes as a test answers them, the
// way to the main menu and into the first level, a shot that pops a group, the page hidden
// behind another tab, and the saves as IndexedDB holds them.
import assert from 'node:assert/strict';
import { click, press, pagePoint, state, waitFor, waitFrames } from './harness.mjs';

export const today = () => {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
};

export const reply = (status, type, body) => (request, response) => {
  response.writeHead(status, { 'Content-Type': type });
  response.end(body);
};

// The game's server as most tests want it: an empty date (the daily bonus stays shut) and an
// empty promotion list.
export const quietRoutes = () => ({
  '/today.php': reply(200, 'text/plain', ''),
  '/rmd/recommend_android.txt': reply(200, 'application/json', '{"apps":[]}'),
});

export const sceneHas = (page, name) =>
  page.evaluate((wanted) => window.bubble.state().scene.some((child) => child.class === wanted), name);

export async function waitForScene(page, name, seconds = 20) {
  await waitFor(page, (wanted) => window.bubble.state().scene.some((child) => child.class === wanted),
    `the scene to show ${name}`, name, seconds);
}

export const toMainMenu = (page) => waitForScene(page, 'MainMenu');

export async function waitForLoadedLauncher(page) {
  await waitFor(page, () => {
    const game = window.bubble.state().game;
    return game && game.current !== null && !game.isShotFlying && !game.isReloading && game.removing === 0 &&
      game.falling === 0 && window.bubble.state().session.state === 2;
  }, 'a loaded launcher');
}

// Stage, the first world, its first level: the game, once the launcher is loaded.
export async function toFirstLevel(page) {
  await toMainMenu(page);
  await press(page, 'btnStage');
  await press(page, 'btnLevel1');
  await press(page, 'btnCell1');
  await waitForLoadedLauncher(page);
}

// The bubbles at rest, as [row, column, kind], in the board's order.
export const restingBubbles = (game) =>
  game.board.filter((cell) => cell[2] !== 18 && (cell[3] === 0 || cell[3] === 7)).map((cell) => cell.slice(0, 3));

// The design point of the lowest bubble of the launcher's colour that has a neighbour of that
// colour: a shot straight at it joins a group of three.
function aimAtAGroup(game) {
  const same = game.board.filter((cell) => cell[2] === game.current && cell[3] === 0);
  const near = (a, b) => Math.hypot(a[4] - b[4], a[5] - b[5]) < 70;
  const candidates = same.filter((cell) => same.some((other) => other !== cell && near(cell, other)));
  assert.ok(candidates.length > 0, `no group of colour ${game.current} on the board`);
  candidates.sort((a, b) => a[5] - b[5]);
  return [candidates[0][4], candidates[0][5]];
}

const shots = (sounds) => sounds.filter((name) => name === 'bubble_shoot').length;

// Fires with `fire(x, y)` (canvas pixels) at a group and waits for the launcher to be loaded
// again; fails unless the shot popped a group.
export async function shotPops(page, fire) {
  await waitForLoadedLauncher(page);
  const before = await state(page);
  const [x, y] = await pagePoint(page, ...aimAtAGroup(before.game));
  await fire(x, y);
  await waitFor(page, (count) => window.bubble.state().sounds.filter((name) => name === 'bubble_shoot').length > count,
    'the shot', shots(before.sounds));
  await waitForLoadedLauncher(page);
  const after = await state(page);
  assert.ok(restingBubbles(after.game).length <= restingBubbles(before.game).length - 2,
    `the shot popped no group: ${restingBubbles(before.game).length} bubbles before, ` +
    `${restingBubbles(after.game).length} after`);
  return after;
}

export const mouseShot = (page) => shotPops(page, (x, y) => click(page, x, y));

export const touchShot = (page) => shotPops(page, async (x, y) => {
  await page.touchscreen.touchStart(x, y);
  await waitFrames(page, 3);
  await page.touchscreen.touchEnd();
});

// Puts another tab in front of the game's page, so that the browser hides it, and waits until
// the page has seen that and every flush of its saves to IndexedDB has ended. Returns the tab.
export async function hideBehindAnotherTab(page) {
  const flushes = await page.evaluate(() => window.bubble.saveFlushes());
  const other = await page.browser().newPage();
  await other.bringToFront();
  await waitFor(page, () => document.hidden, 'the page to be hidden');
  if (await page.evaluate(() => window.bubble.ownsSaves())) {
    await waitFor(page, (count) => window.bubble.saveFlushes() > count, 'the saves to be flushed', flushes);
  }
  await page.evaluate(() => window.bubble.savesFlushed());
  return other;
}

// Every file of the saves as IndexedDB holds them, read with the browser's own IndexedDB API
// (not through the game): {path: text}. Empty when nothing was ever flushed.
export function storedSaves(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/save');
    opening.onerror = () => reject(new Error(`IndexedDB: ${opening.error}`));
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const files = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(new Error(`IndexedDB: ${cursor.error}`));
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(files);
          return;
        }
        if (at.value.contents) files[at.key] = new TextDecoder('latin1').decode(at.value.contents);
        at.continue();
      };
    };
  }));
}
