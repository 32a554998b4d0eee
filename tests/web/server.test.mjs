// The game's server as the page reaches it (its own origin, through the browser's fetch): the
// date check opens the daily bonus, the promotion list is cached and its icon shown; a missing
// route, garbage or a list over the size cap change nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  clickNode, closeBrowser, findNode, launchBrowser, openGame, press, root, startServer, state, waitFrames,
} from './harness.mjs';
import { hideBehindAnotherTab, quietRoutes, reply, storedSaves, today, toMainMenu, waitForScene } from './steps.mjs';

const promotionCache = '/save/recommend_kv.json';
const picture = fs.readFileSync(path.join(root, 'build/dev/Resources/particle/star_win_pr.png'));
const promotedApp = 'https://example.org/other-game';

let server;
before(async () => {
  server = await startServer();
});
after(() => server.close());

const listOf = (host) => JSON.stringify({ apps: [{ aid: promotedApp, fr: '0', i: `http://${host}/pics/other.png`, p: '' }] });
const promotion = (request, response) => reply(200, 'application/json', listOf(request.headers.host))(request, response);

// Chromium's own line for a reply that is not 2xx: not an error of the game's.
const gameErrors = (page) => page.errors.filter((text) => !text.startsWith('Failed to load resource'));

const iconShown = (tree) => findNode(tree, (node) => node.class === 'RecommendIcon') !== null;

test('the server\'s date opens the daily bonus and its promotion list is cached with its icon shown', async () => {
  server.routes = {
    '/today.php': reply(200, 'text/plain', `${today()}\n`),
    '/rmd/recommend_android.txt': promotion,
    '/pics/other.png': reply(200, 'image/png', picture),
  };
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await waitForScene(page, 'DailyBonusLayer');
    // Its close button (the last item of its menu) leads to the main menu, where the promoted
    // app's icon is shown.
    await clickNode(page, (await state(page)).tree, (node) => node.class === 'Menu',
      (menu) => menu.children.filter((item) => item.class === 'MenuItemSprite').at(-1));
    await toMainMenu(page);
    await page.waitForFunction(() => {
      const shown = (node) => node.class === 'RecommendIcon' || (node.children || []).some(shown);
      return shown(window.bubble.state().tree);
    }, { timeout: 20000 });
    (await hideBehindAnotherTab(page)).close();
    const saves = await storedSaves(page);
    assert.ok(saves[promotionCache] && saves[promotionCache].includes(promotedApp), 'the list was not cached');
    assert.ok(Object.keys(saves).some((file) => file.endsWith('other.png')), 'the icon was not stored');
    assert.deepEqual(gameErrors(page), []);
  } finally {
    await closeBrowser(browser);
  }
});

const tooLargeList = JSON.stringify({ apps: [{ aid: promotedApp, fr: '0', i: 'x.png', p: '', pad: 'x'.repeat(1100000) }] });

// The saves a run leaves when the server says nothing (an empty date, an empty list), but the
// empty list's cache: taken once.
let quietSaves = null;
async function savesAfterAQuietRun() {
  if (quietSaves) return { ...quietSaves };
  server.routes = quietRoutes();
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toMainMenu(page);
    await waitFrames(page, 120);
    (await hideBehindAnotherTab(page)).close();
    quietSaves = await storedSaves(page);
    assert.equal(quietSaves[promotionCache], '{"apps":[]}');
    delete quietSaves[promotionCache];
    return { ...quietSaves };
  } finally {
    await closeBrowser(browser);
  }
}

for (const [what, routes] of [
  ['missing routes (404)', { '/today.php': reply(404, 'text/plain', 'not here'),
    '/rmd/recommend_android.txt': reply(404, 'text/plain', 'not here') }],
  ['garbage', { '/today.php': reply(200, 'text/plain', '2027-13-45 or so'),
    '/rmd/recommend_android.txt': reply(200, 'application/json', '{"apps": [{"aid": \u0000\u00ff') }],
  ['a list over the size cap', { '/today.php': reply(200, 'text/plain', 'x'.repeat(70000)),
    '/rmd/recommend_android.txt': reply(200, 'application/json', tooLargeList) }],
]) {
  test(`the server answering with ${what} changes nothing`, async () => {
    const quiet = await savesAfterAQuietRun();
    const asked = [];
    server.routes = Object.fromEntries(Object.entries(routes).map(([route, answer]) => [route, (request, response) => {
      asked.push(route);
      answer(request, response);
    }]));
    const browser = await launchBrowser();
    try {
      const page = await openGame(browser, server.url, { query: 'language=0' });
      await toMainMenu(page);
      await waitFrames(page, 120);
      assert.deepEqual([...new Set(asked)].sort(), Object.keys(routes).sort(), 'the game did not ask its server');
      const now = await state(page);
      assert.deepEqual(now.scene.map((child) => child.class), ['MainMenu']);
      assert.equal(iconShown(now.tree), false);
      (await hideBehindAnotherTab(page)).close();
      assert.deepEqual(await storedSaves(page), quiet);
      assert.deepEqual(gameErrors(page), []);
    } finally {
      await closeBrowser(browser);
    }
  });
}

// A server that takes the requests and never answers: the game plays on, and the page gives up
// a request at the client's time-out (30 s), after which the client's next request goes out.
test('a server that never answers holds nothing up and its requests end at the time-out', async () => {
  const quiet = await savesAfterAQuietRun();
  const requests = [];
  const silent = (request, response) => {
    const times = { route: new URL(request.url, server.url).pathname, asked: Date.now(), ended: null };
    requests.push(times);
    response.on('close', () => {
      times.ended = Date.now();
    });
  };
  server.routes = { '/today.php': silent, '/rmd/recommend_android.txt': silent };
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toMainMenu(page);
    await press(page, 'btnStage');
    await waitForScene(page, 'SceneSelectLayer');
    await page.keyboard.press('Escape');
    await toMainMenu(page);
    for (let waited = 0; waited < 45 && requests.length < 2; ++waited) {
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
    assert.ok(requests.length >= 2, `${requests.length} requests in 45 s`);
    const [first, next] = requests;
    const seconds = first.ended && (first.ended - first.asked) / 1000;
    assert.ok(seconds >= 29 && seconds < 40, `${first.route} ended after ${seconds} s`);
    assert.ok(next.asked >= first.ended, 'the next request went out before the first ended');
    assert.deepEqual((await state(page)).scene.map((child) => child.class), ['MainMenu']);
    (await hideBehindAnotherTab(page)).close();
    assert.deepEqual(await storedSaves(page), quiet);
    assert.deepEqual(gameErrors(page), []);
  } finally {
    await closeBrowser(browser);
  }
});
