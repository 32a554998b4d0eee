// Shared pieces of the browser tests: a server for the built site on 127.0.0.1 (with the
// isolation headers threads need, and test routes standing in for the game's server), Debian's
// Chromium driven by puppeteer-core, and waits with a bound that fail with a clear message.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const site = process.env.BUBBLE_WEB_SITE || path.join(root, 'build/web/site');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves `site` and, before it, `routes` ({'/today.php': (request, response) => ...}), which a
// test may change while the server runs. Records every path asked for.
export async function startServer(routes = {}) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    response.setHeader('Cross-Origin-Opener-Policy', 'same-origin');
    response.setHeader('Cross-Origin-Embedder-Policy', 'require-corp');
    response.setHeader('Cache-Control', 'no-store');
    const route = server.routes[url.pathname];
    if (route) return route(request, response);
    const file = path.join(site, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      return response.end('not found');
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  server.routes = routes;
  server.requests = requests;
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

// Debian's Chromium from PATH (never a downloaded browser), headless, with a new empty profile.
export function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bubble-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  browser.profile = profile;
  return browser;
}

export async function closeBrowser(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// A page of the game (in a new tab, or in `tab`) with its console errors and page errors
// collected in `page.errors`.
export async function openGame(browser, url, { width = 540, height = 960, query = '', tab = null } = {}) {
  const page = tab || await browser.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport({ width, height });
  await page.goto(url + (query ? `?${query}` : ''));
  await waitFor(page, () => window.bubble && window.bubble.started, 'the game to start');
  return page;
}

// Waits until `condition` (run in the page with `arg`) is true, at most `seconds`.
export async function waitFor(page, condition, what, arg = undefined, seconds = 20) {
  try {
    await page.waitForFunction(condition, { timeout: seconds * 1000, polling: 50 }, arg);
  } catch (error) {
    throw new Error(`timed out after ${seconds} s waiting for ${what}`);
  }
}

export const state = (page) => page.evaluate(() => window.bubble.state());
export const sceneClasses = async (page) => (await state(page)).scene.map((child) => child.class);

// Waits until the game has stepped `count` more frames.
export async function waitFrames(page, count) {
  const from = await page.evaluate(() => window.bubble.framesStepped());
  await waitFor(page, (until) => window.bubble.framesStepped() >= until, `${count} frames`, from + count);
}

// A click as a person makes it: the button held for a few frames.
export async function click(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitFrames(page, 3);
  await page.mouse.up();
  await waitFrames(page, 2);
}

// Waits for the widget to be in reach and still (a screen's entrance is over), then clicks its
// centre with the mouse.
export async function press(page, name) {
  await waitFor(page, (widget) => window.bubble.pressPoint(widget) !== null, `widget ${name}`, name);
  let at = await page.evaluate((widget) => window.bubble.pressPoint(widget), name);
  for (let tries = 0; ; ++tries) {
    if (tries === 60) throw new Error(`widget ${name} did not come to rest`);
    await waitFrames(page, 10);
    const now = await page.evaluate((widget) => window.bubble.pressPoint(widget), name);
    if (now && now[0] === at[0] && now[1] === at[1]) break;
    if (!now) throw new Error(`widget ${name} went out of reach`);
    at = now;
  }
  await click(page, at[0], at[1]);
}

// The canvas point of a design point.
export const pagePoint = (page, x, y) => page.evaluate((px, py) => window.bubble.pagePoint(px, py), x, y);

// The first node of a state dump's tree (depth first) that `match` takes.
export function findNode(tree, match) {
  if (match(tree)) return tree;
  for (const child of tree.children || []) {
    const found = findNode(child, match);
    if (found) return found;
  }
  return null;
}

// Clicks the centre of a node of the tree (its rect is in design units): the first that `match`
// takes, or the one `pick` chooses from it.
export async function clickNode(page, tree, match, pick = (node) => node) {
  const found = findNode(tree, match);
  const node = found && pick(found);
  if (!node) throw new Error('no such node on the screen');
  const [x, y, width, height] = node.rect;
  const at = await pagePoint(page, x + width / 2, y + height / 2);
  await click(page, at[0], at[1]);
}
