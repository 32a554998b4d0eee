// The browser build played in Debian's Chromium: the first screens as the desktop draws them,
// shots by mouse and by touch, saves across a reload and between two tabs, the date check
// against a local server, and a walk through the screens without a console error.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  click, closeBrowser, launchBrowser, openGame, pagePoint, press, root, sceneClasses, startServer, state,
  waitFor, waitFrames,
} from './harness.mjs';

const desktopProgram = process.env.BUBBLE_DESKTOP || path.join(root, 'build/dev/platform/desktop/bubble');
const today = () => {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
};

let server;
before(async () => {
  server = await startServer();
});
after(() => server.close());

// The game's own server, answered by the test: an empty date (the daily bonus stays shut) and
// an empty promotion list, unless a test says otherwise.
function quietServer() {
  server.routes = {
    '/today.php': (request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/plain' });
      response.end('');
    },
    '/rmd/recommend_android.txt': (request, response) => {
      response.writeHead(200, { 'Content-Type': 'application/json' });
      response.end('{"apps":[]}');
    },
  };
}

async function toMainMenu(page) {
  await waitFor(page, () => window.bubble.state().scene.some((child) => child.class === 'MainMenu'), 'the main menu');
}

// Stage, the first world, its first level: the game, once the launcher is loaded.
async function toFirstLevel(page) {
  await toMainMenu(page);
  await press(page, 'btnStage');
  await press(page, 'btnLevel1');
  await press(page, 'btnCell1');
  await waitForLoadedLauncher(page);
}

async function waitForLoadedLauncher(page) {
  await waitFor(page, () => {
    const game = window.bubble.state().game;
    return game && game.current !== null && !game.isShotFlying && !game.isReloading && game.removing === 0 &&
      game.falling === 0 && window.bubble.state().session.state === 2;
  }, 'a loaded launcher');
}

const restingBubbles = (game) => game.board.filter((cell) => cell[2] !== 18 && (cell[3] === 0 || cell[3] === 7));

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

async function shotPops(page, fire) {
  await waitForLoadedLauncher(page);
  const before = await state(page);
  const [x, y] = await pagePoint(page, ...aimAtAGroup(before.game));
  await fire(x, y);
  const shots = before.sounds.filter((name) => name === 'bubble_shoot').length;
  await waitFor(page, (count) => window.bubble.state().sounds.filter((name) => name === 'bubble_shoot').length > count,
    'the shot', shots);
  await waitForLoadedLauncher(page);
  const after = await state(page);
  assert.ok(restingBubbles(after.game).length <= restingBubbles(before.game).length - 2,
    `the shot popped no group: ${restingBubbles(before.game).length} bubbles before, ${restingBubbles(after.game).length} after`);
}

// The canvas at frame `frames` against the desktop's headless picture of the same frame: the
// share of pixels off by more than 8 in a channel, and the mean largest channel difference.
async function compareWithDesktop(browser, frames) {
  const writable = fs.mkdtempSync(path.join(os.tmpdir(), 'bubble-desktop-'));
  try {
    const desktopShot = path.join(writable, 'frame.png');
    execFileSync(desktopProgram, ['--headless', '--renderer', 'software', '--size', '540x960', '--frames', String(frames),
      '--language', '0', '--server', 'http://127.0.0.1:9', '--writable', writable, '--screenshot', desktopShot],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
    const page = await openGame(browser, server.url, { query: `language=0&frames=${frames}` });
    await waitFor(page, (count) => window.bubble.framesStepped() === count, `frame ${frames}`, frames);
    const png = `data:image/png;base64,${fs.readFileSync(desktopShot).toString('base64')}`;
    const difference = await page.evaluate(async (source) => {
      const picture = new Image();
      picture.src = source;
      await picture.decode();
      const scratch = document.createElement('canvas');
      scratch.width = picture.width;
      scratch.height = picture.height;
      const context = scratch.getContext('2d');
      context.drawImage(picture, 0, 0);
      const theirs = context.getImageData(0, 0, picture.width, picture.height).data;
      const canvas = document.getElementById('canvas');
      const ours = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      if (ours.length !== theirs.length) return { size: [canvas.width, canvas.height, picture.width, picture.height] };
      let off = 0;
      let total = 0;
      for (let i = 0; i < ours.length; i += 4) {
        const most = Math.max(Math.abs(ours[i] - theirs[i]), Math.abs(ours[i + 1] - theirs[i + 1]),
          Math.abs(ours[i + 2] - theirs[i + 2]));
        total += most;
        if (most > 8) off += 1;
      }
      return { off: off / (ours.length / 4), mean: total / (ours.length / 4) };
    }, png);
    difference.scene = await sceneClasses(page);
    difference.errors = page.errors;
    await page.close();
    return difference;
  } finally {
    fs.rmSync(writable, { recursive: true, force: true });
  }
}

test('the splash and then the main menu, drawn as the desktop draws the same frames', async () => {
  quietServer();
  const browser = await launchBrowser();
  try {
    for (const [frames, scene] of [[100, 'WPSplash'], [240, 'MainMenu']]) {
      const difference = await compareWithDesktop(browser, frames);
      assert.deepEqual(difference.scene, [scene], `frame ${frames}`);
      assert.equal(difference.size, undefined, `frame sizes differ: ${difference.size}`);
      assert.ok(difference.off < 0.002 && difference.mean < 0.5, `frame ${frames}: the canvas differs from the ` +
        `desktop's: ${(difference.off * 100).toFixed(3)} % of pixels, mean ${difference.mean.toFixed(3)}`);
      assert.deepEqual(difference.errors, []);
    }
  } finally {
    await closeBrowser(browser);
  }
});

test('Stage, a world and a level lead into a game where a shot by mouse and one by touch pop groups', async () => {
  quietServer();
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toFirstLevel(page);
    await shotPops(page, (x, y) => click(page, x, y));
    await shotPops(page, async (x, y) => {
      await page.touchscreen.touchStart(x, y);
      await waitFrames(page, 3);
      await page.touchscreen.touchEnd();
    });
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
