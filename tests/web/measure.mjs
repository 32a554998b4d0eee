// What the browser build costs, in Debian's headless Chromium against the real static server
// (platform/web/serve.py, gzip on): the bytes downloaded, the time from navigation to the first
// frame shown and to the main menu, and, over a stretch of seconds each, the CPU time of all of
// Chromium's processes with the frames stepped and shown per second, on a still screen (the
// world list), the main menu (its bubbles rise for ever) and in play (an endless game, a shot a
// second). Prints one line per figure.
//   node measure.mjs [--seconds N] [--runs N]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { click, closeBrowser, launchBrowser, press, root, site, waitFrames } from './harness.mjs';
import { toMainMenu, waitForLoadedLauncher, waitForScene } from './steps.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const seconds = option('--seconds', 10);
const runs = option('--runs', 1);

function startStaticServer() {
  const server = spawn('python3', [path.join(root, 'platform/web/serve.py'), site, '--port', '0', '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve({ url: String(line).trim(), stop: () => server.kill() }));
    server.once('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

// CPU seconds (user + system) of a process and all its descendants, from /proc.
function cpuSeconds(pid) {
  const ticks = 100; // USER_HZ on Linux
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(entry), cpu: (Number(fields[11]) + Number(fields[12])) / ticks });
    } catch {
      // the process ended while it was read
    }
  }
  let total = 0;
  const own = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const ownFields = own.slice(own.lastIndexOf(')') + 2).split(' ');
  total += (Number(ownFields[11]) + Number(ownFields[12])) / ticks;
  const pending = [pid];
  while (pending.length) {
    for (const child of children.get(pending.pop()) || []) {
      total += child.cpu;
      pending.push(child.pid);
    }
  }
  return total;
}

// The CPU share (cores) and the frames stepped and shown per second over `seconds`, while
// `during(page)` runs (it is given until the end of the stretch).
async function stretch(browser, page, during = async () => {}) {
  const pid = browser.process().pid;
  const counts = () => page.evaluate(() => [window.bubble.framesStepped(), window.bubble.framesShown()]);
  const [stepped0, shown0] = await counts();
  const cpu0 = cpuSeconds(pid);
  const started = Date.now();
  const until = started + seconds * 1000;
  await during(until);
  while (Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 100));
  const wall = (Date.now() - started) / 1000;
  const cpu = (cpuSeconds(pid) - cpu0) / wall;
  const [stepped, shown] = await counts();
  return `${cpu.toFixed(3)} cores, ${((stepped - stepped0) / wall).toFixed(1)} frames stepped/s, ` +
    `${((shown - shown0) / wall).toFixed(1)} shown/s`;
}

async function measureOnce(url) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    let bytes = 0;
    page.on('response', (response) => {
      bytes += Number(response.headers()['content-length'] || 0);
    });
    await page.goto(`${url}?language=0`);
    const firstFrame = await (await page.waitForFunction(
      () => (window.bubble && window.bubble.started && window.bubble.framesShown() > 0 ? performance.now() : 0),
      { polling: 'raf', timeout: 30000 })).jsonValue();
    const menu = await (await page.waitForFunction(
      () => (window.bubble.state().scene.some((child) => child.class === 'MainMenu') ? performance.now() : 0),
      { polling: 'raf', timeout: 30000 })).jsonValue();
    console.log(`download: ${(bytes / 1e6).toFixed(2)} MB as sent (compressed)`);
    console.log(`first frame shown: ${(firstFrame / 1000).toFixed(2)} s after navigation`);
    console.log(`main menu: ${(menu / 1000).toFixed(2)} s after navigation`);

    await waitFrames(page, 120);
    console.log(`main menu: ${await stretch(browser, page)}`);
    await press(page, 'btnStage');
    await waitForScene(page, 'SceneSelectLayer');
    await waitFrames(page, 120);
    console.log(`still screen (the world list): ${await stretch(browser, page)}`);
    await page.keyboard.press('Escape');
    await toMainMenu(page);
    await press(page, 'btnEndless');
    await waitForLoadedLauncher(page);
    console.log(`play (endless, a shot a second): ${await stretch(browser, page, async (until) => {
      // Straight up, where the board is: each shot lands, and the game goes on.
      const [x, y] = await page.evaluate(() => window.bubble.pagePoint(320, 700));
      while (Date.now() < until - 1000) {
        const shot = Date.now();
        await click(page, x, y);
        await new Promise((resolve) => setTimeout(resolve, Math.max(0, 1000 - (Date.now() - shot))));
      }
    })}`);
    if (!(await page.evaluate(() => window.bubble.state().game))) throw new Error('the game ended while measured');
  } finally {
    await closeBrowser(browser);
  }
}

const server = await startStaticServer();
try {
  const files = ['bubble.wasm', 'bubble.data', 'bubble.js', 'bubble.worker.js', 'index.html'];
  const sizes = files.map((name) => {
    const gz = path.join(site, `${name}.gz`);
    return fs.statSync(fs.existsSync(gz) ? gz : path.join(site, name)).size;
  });
  console.log(`files: ${files.map((name, i) => `${name} ${(sizes[i] / 1e6).toFixed(2)} MB`).join(', ')} ` +
    `(gzip forms; ${(sizes.reduce((a, b) => a + b, 0) / 1e6).toFixed(2)} MB in all)`);
  for (let run = 1; run <= runs; ++run) {
    console.log(`run ${run} of ${runs} (${seconds} s a stretch)`);
    await measureOnce(server.url);
  }
} finally {
  server.stop();
}
