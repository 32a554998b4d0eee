// Sound through Web Audio: the music, decoded by the browser, plays at the volume the game set;
// a context kept suspended (as browsers keep it until the player's first gesture; headless
// Chromium does not, so the test suspends it) runs from the first click; a hidden page mutes the
// music, a page shown again plays it as loud as before; a shot's effect is decoded.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closeBrowser, launchBrowser, openGame, startServer, waitFor, waitFrames } from './harness.mjs';
import { hideBehindAnotherTab, mouseShot, quietRoutes, toFirstLevel, toMainMenu } from './steps.mjs';

let server;
before(async () => {
  server = await startServer(quietRoutes());
});
after(() => server.close());

// The page's audio as Web Audio holds it: the context's state, the music's file, gain and the
// device's music volume, and the decoded files with their lengths in seconds.
const audio = (page) => page.evaluate(() => {
  const sound = Module.webAudio;
  const decoded = {};
  for (const [key, buffer] of sound.buffers) {
    if (buffer instanceof AudioBuffer) decoded[key.split('/').pop()] = buffer.duration;
  }
  const music = sound.music && sound.music.playing;
  return { state: sound.context.state, music: sound.music && sound.music.key.split('/').pop(),
    gain: music ? music.volume.gain.value : null, musicVolume: sound.musicVolume, decoded };
});

test('sound at the game\'s volumes, started by the first click, muted while the page is hidden', async () => {
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, { query: 'language=0' });
    await toMainMenu(page);
    await waitFor(page, () => Module.webAudio.music && Module.webAudio.music.playing, 'the music to be decoded');
    await page.evaluate(() => Module.webAudio.context.suspend());
    const untouched = await audio(page);
    assert.equal(untouched.state, 'suspended');
    assert.equal(untouched.music, 'bggame.mp3');
    assert.ok(untouched.decoded['bggame.mp3'] > 1, 'the music was not decoded');
    assert.ok(untouched.musicVolume > 0 && untouched.gain === untouched.musicVolume,
      `the music's gain ${untouched.gain}, the game's volume ${untouched.musicVolume}`);

    // A click where the menu has nothing: the context runs.
    await page.mouse.click(5, 5);
    await waitFor(page, () => Module.webAudio.context.state === 'running', 'the sound to start');

    (await hideBehindAnotherTab(page)).close();
    assert.equal((await audio(page)).gain, 0, 'the hidden page\'s music was not muted');
    await page.bringToFront();
    await waitFor(page, () => !document.hidden, 'the page to be shown');
    await waitFrames(page, 5);
    assert.equal((await audio(page)).gain, untouched.musicVolume, 'the music did not come back');

    await toFirstLevel(page);
    await mouseShot(page);
    assert.ok((await audio(page)).decoded['bubble_shoot.mp3'] > 0, 'the shot\'s sound was not decoded');
    assert.deepEqual(page.errors, []);
  } finally {
    await closeBrowser(browser);
  }
});
