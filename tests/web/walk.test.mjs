// A walk through every screen a player reaches from the main menu, by mouse, the Escape key and
// the browser's history back, without a console error on the way.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { clickNode, closeBrowser, launchBrowser, openGame, press, sceneClasses, startServer, state, waitFrames }
  from './harness.mjs';
import { quietRoutes, reply, today, toMainMenu, waitForLoadedLauncher, waitForScene } from './steps.mjs';

let server;
before(async () => {
  server = await startServer({ ...quietRoutes(), '/today.php': reply(200, 'text/plain', today()) });
});
after(() => server.close());

// Waits until the scene's layers are `classes` (the running scene's children, in order).
async function expectScene(page, classes, what) {
  for (let tries = 0; tries < 200; ++tries) {
    if (JSON.stringify(await sceneClasses(page)) === JSON.stringify(classes)) return;
    await waitFrames(page, 5);
  }
  assert.deepEqual(await sceneClasses(page), classes, what);
}

const back = (page) => page.keyboard.press('Escape');

// Escape in a game opens the pause dialog, where `button` is pressed.
async function fromPause(page, button) {
  await back(page);
  await waitForScene(page, 'PauseLayer');
  await press(page, button);
}

test('every screen, by mouse, Escape and history back, without a console error', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await expectScene(page, ['WPSplash'], 'the splash');
    // The day's bonus over the main menu: its close button is the last item of its menu.
    await waitForScene(page, 'DailyBonusLayer');
    await waitFrames(page, 60);
    await clickNode(page, (await state(page)).tree, (node) => node.class === 'Menu',
      (menu) => menu.children.filter((item) => item.class === 'MenuItemSprite').at(-1));
    await toMainMenu(page);
    await expectScene(page, ['MainMenu'], 'the main menu');

    // Settings, and help from there; Escape closes help, the browser's Back the settings.
    await press(page, 'btnSetting');
    await expectScene(page, ['MainMenu', 'SettingLayer'], 'settings');
    await press(page, 'btnHelp');
    await expectScene(page, ['MainMenu', 'SettingLayer', 'HelpLayer'], 'help');
    await back(page);
    await expectScene(page, ['MainMenu', 'SettingLayer'], 'help closed by Escape');
    await page.goBack();
    await expectScene(page, ['MainMenu'], 'settings closed by history back');

    // The lucky wheel, turned once (the day's free spin).
    await press(page, 'btnSpin');
    await expectScene(page, ['MainMenu', 'SpinLayer'], 'the lucky wheel');
    await press(page, 'btnStartSpin');
    await waitFrames(page, 60);
    await press(page, 'btnClose');
    await expectScene(page, ['MainMenu'], 'the wheel closed');

    // The rating prompt.
    await press(page, 'btnRate');
    await expectScene(page, ['MainMenu', 'RateLayer'], 'the rating prompt');
    await back(page);
    await expectScene(page, ['MainMenu'], 'the rating prompt closed');

    // Endless: a game, paused, home (the game is saved), then continued from the dialog.
    await press(page, 'btnEndless');
    await waitForLoadedLauncher(page);
    await fromPause(page, 'btnMenu');
    await expectScene(page, ['MainMenu'], 'home from the endless game');
    await press(page, 'btnEndless');
    await waitForScene(page, 'ContinueLayer');
    await press(page, 'btnContinue');
    await waitForLoadedLauncher(page);
    await fromPause(page, 'btnPlay');
    await waitForLoadedLauncher(page);
    await fromPause(page, 'btnMenu');
    await toMainMenu(page);

    // Stage: the worlds, a world's levels, a game, retried from the pause dialog, then home.
    await press(page, 'btnStage');
    await expectScene(page, ['SceneSelectLayer'], 'the worlds');
    await press(page, 'btnLevel1');
    await expectScene(page, ['LevelSelectLayer'], 'the first world\'s levels');
    await press(page, 'btnCell1');
    await waitForLoadedLauncher(page);
    await fromPause(page, 'btnRetry');
    await waitForLoadedLauncher(page);
    await fromPause(page, 'btnMenu');
    await toMainMenu(page);
    // Back on the levels and the worlds leads home again.
    await press(page, 'btnStage');
    await expectScene(page, ['SceneSelectLayer'], 'the worlds again');
    await back(page);
    await toMainMenu(page);

    // Back on the main menu asks before quitting: staying keeps the menu; quitting ends the game,
    // and the page says how to play again.
    await back(page);
    await waitForScene(page, 'QuitLayer');
    await press(page, 'btnStay');
    await expectScene(page, ['MainMenu'], 'the menu kept');
    await back(page);
    await waitForScene(page, 'QuitLayer');
    await waitFrames(page, 30);
    const [x, y] = await page.evaluate(() => window.bubble.pressPoint('btnQuit'));
    await page.mouse.click(x, y);
    await page.waitForFunction(() => document.getElementById('notice').textContent.includes('Reload the page'),
      { timeout: 10000 });

    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
