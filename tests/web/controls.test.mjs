// The player's controls in a browser, as on the desktop: keys aim, fire, swap and pause, the
// pointer hovering aims, and a gamepad (the standard layout, handed to the page through the
// Gamepad API) aims with its stick and fires with A.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closeBrowser, launchBrowser, openGame, pagePoint, startServer, state, waitFrames } from './harness.mjs';
import { quietRoutes, toFirstLevel, waitForLoadedLauncher, waitForScene } from './steps.mjs';

let server;
before(async () => {
  server = await startServer(quietRoutes());
});
after(() => server.close());

const aim = async (page) => (await state(page)).game.aimAngle;
const shotsFired = async (page) => (await state(page)).sounds.filter((name) => name === 'bubble_shoot').length;

// One gamepad of the standard layout, at rest, that the page's Gamepad API reports.
async function plugGamepad(page) {
  await page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
      buttons };
    navigator.getGamepads = () => [window.testPad, null, null, null];
  });
}

const setPad = (page, change) => page.evaluate(change);

test('keys, hovering and a gamepad aim, fire, swap and pause', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toFirstLevel(page);

    // A held arrow key turns the aim further the longer it is held.
    const start = await aim(page);
    await page.keyboard.down('ArrowLeft');
    await waitFrames(page, 10);
    const shortly = await aim(page);
    await waitFrames(page, 20);
    await page.keyboard.up('ArrowLeft');
    const later = await aim(page);
    assert.ok(start !== shortly && Math.abs(later - start) > Math.abs(shortly - start),
      `the aim went ${start} -> ${shortly} -> ${later}`);
    await waitFrames(page, 10);
    assert.equal(await aim(page), later, 'the aim turned on after the key went up');

    // Hovering over the other side of the board aims there.
    const [x, y] = await pagePoint(page, 560, 700);
    await page.mouse.move(x, y);
    await waitFrames(page, 2);
    assert.ok(Math.sign((await aim(page)) - start) !== Math.sign(later - start), 'hovering did not aim');

    // Tab swaps the launcher's bubble and the next one.
    const before = (await state(page)).game;
    await page.keyboard.press('Tab');
    await waitFrames(page, 30);
    const swapped = (await state(page)).game;
    assert.deepEqual([swapped.current, swapped.next], [before.next, before.current]);

    // Space fires.
    const fired = await shotsFired(page);
    await page.keyboard.press('Space');
    await waitFrames(page, 2);
    assert.equal(await shotsFired(page), fired + 1, 'Space did not fire');
    await waitForLoadedLauncher(page);

    // The gamepad's stick turns the aim; its A button fires.
    await plugGamepad(page);
    const padStart = await aim(page);
    await setPad(page, () => { window.testPad.axes[0] = 1; });
    await waitFrames(page, 20);
    await setPad(page, () => { window.testPad.axes[0] = 0; });
    assert.ok((await aim(page)) > padStart, 'the stick did not turn the aim');
    await setPad(page, () => { window.testPad.buttons[0].pressed = true; window.testPad.buttons[0].value = 1; });
    await waitFrames(page, 3);
    await setPad(page, () => { window.testPad.buttons[0].pressed = false; window.testPad.buttons[0].value = 0; });
    assert.equal(await shotsFired(page), fired + 2, 'the gamepad\'s A did not fire');
    await waitForLoadedLauncher(page);

    // P pauses; Escape (Back) in the pause dialog plays on.
    await page.keyboard.press('p');
    await waitForScene(page, 'PauseLayer');
    await waitFrames(page, 30);
    await page.keyboard.press('Escape');
    await waitForLoadedLauncher(page);
    assert.equal((await state(page)).scene.some((child) => child.class === 'PauseLayer'), false);
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
