// The first screens as the desktop draws them at the same size, a game reached by clicks where a
// shot by mouse and one by touch pop groups, and a page resized while the game runs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  closeBrowser, launchBrowser, openGame, press, root, sceneClasses, startServer, waitFor, waitFrames,
} from './harness.mjs';
import { mouseShot, quietRoutes, toFirstLevel, toMainMenu, touchShot, waitForScene } from './steps.mjs';

const desktopProgram = process.env.BUBBLE_DESKTOP || path.join(root, 'build/dev/platform/desktop/bubble');

let server;
before(async () => {
  server = await startServer(quietRoutes());
});
after(() => server.close());

// The canvas at frame `frames` of a page of `width` x `height` against the desktop's headless
// picture of the same frame at that size: the share of pixels off by more than 8 in a channel,
// and the mean largest channel difference.
async function compareWithDesktop(browser, frames, width, height) {
  const writable = fs.mkdtempSync(path.join(os.tmpdir(), 'bubble-desktop-'));
  try {
    const desktopShot = path.join(writable, 'frame.png');
    execFileSync(desktopProgram, ['--headless', '--renderer', 'software', '--size', `${width}x${height}`, '--frames', String(frames),
      '--language', '0', '--server', 'http://127.0.0.1:9', '--writable', writable, '--screenshot', desktopShot],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
    const page = await openGame(browser, server.url, { width, height, query: `language=0&frames=${frames}` });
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

// The design's own shape, then a wide and a tall page: the same fit policy and side areas.
test('the splash and then the main menu, drawn as the desktop draws the same frames at the same size', async () => {
  const browser = await launchBrowser();
  try {
    for (const [frames, scene, width, height] of [[100, 'WPSplash', 540, 960], [240, 'MainMenu', 540, 960],
      [240, 'MainMenu', 1280, 720], [240, 'MainMenu', 480, 1040]]) {
      const difference = await compareWithDesktop(browser, frames, width, height);
      assert.deepEqual(difference.scene, [scene], `frame ${frames} at ${width} x ${height}`);
      assert.equal(difference.size, undefined, `frame sizes differ: ${difference.size}`);
      assert.ok(difference.off < 0.002 && difference.mean < 0.5, `frame ${frames} at ${width} x ${height}: the canvas differs from the ` +
        `desktop's: ${(difference.off * 100).toFixed(3)} % of pixels, mean ${difference.mean.toFixed(3)}`);
      assert.deepEqual(difference.errors, []);
    }
  } finally {
    await closeBrowser(browser);
  }
});

test('Stage, a world and a level lead into a game where a shot by mouse and one by touch pop groups', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toFirstLevel(page);
    await mouseShot(page);
    await touchShot(page);
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});

test('a page resized while the game runs gives the canvas and the frame its new size', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toMainMenu(page);
    const narrow = await page.evaluate(() => window.bubble.pressPoint('btnStage'));
    await page.setViewport({ width: 1280, height: 720 });
    await waitFrames(page, 10);
    const canvas = await page.$eval('#canvas', (element) => {
      const corner = element.getContext('2d').getImageData(20, 360, 1, 1).data;
      return { width: element.width, height: element.height, corner: [...corner.slice(0, 3)] };
    });
    assert.deepEqual([canvas.width, canvas.height], [1280, 720]);
    assert.ok(canvas.corner.some((channel) => channel > 8), `the side area is black: ${canvas.corner}`);
    // The menu is laid out anew in the middle of the wide page, and works there.
    const wide = await page.evaluate(() => window.bubble.pressPoint('btnStage'));
    assert.ok(Math.abs(wide[0] - 640) < 5 && wide[0] !== narrow[0], `the Stage button at ${narrow} then ${wide}`);
    await press(page, 'btnStage');
    await waitForScene(page, 'SceneSelectLayer');
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
