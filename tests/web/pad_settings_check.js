// The game pad and the settings in the page, in headless Chromium with a
// pad of its own (navigator.getGamepads answered by the test):
//  - the pad starts the game, flies it and ends it, and the flight saved
//    replays on the desktop to the state the page showed; the line beside the picture
//    tells of the pad coming and going, and a pad unplugged lets go;
//  - a pad of another layout is named but not read;
//  - a pad choice in the settings' text changes what the pad types;
//  - Mute and the volume survive a reload, and Mute starts no sound at all;
//  - a bad settings text kept in the browser is shown with the reader's
//    message, is left as it was, and the page still plays;
//  - and nothing of it writes an error to the console.
// Usage: node pad_settings_check.js SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER
//        (playwright-core on NODE_PATH)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const checks = require('./page_checks');
const { failures, check, waitUntil, statusLine, titleShown, openPage, enterFlightByKeys } = checks;
const { startServer, stopServer, launchBrowser } = require('./static_server');

const [siteFolder, desktopGame, outputFolder] = process.argv.slice(2);
if (!siteFolder || !desktopGame || !outputFolder) {
  console.error('usage: node pad_settings_check.js SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER');
  process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-pad-'));
fs.mkdirSync(outputFolder, { recursive: true });
const desktopReplay = (script) => checks.desktopReplay(desktopGame, script).state;
const saveFlight = (page, name) => checks.saveFlight(page, scratch, name);

// Put in the page before its own scripts: a pad that the test presses, and
// a count of the sound buffers started and the gains made.
function testPadInPage() {
  const pad = {
    // Plugged in before a reload, it is there at once after it.
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: sessionStorage.getItem('testPad') === 'in',
    mapping: 'standard', timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  const tell = (type) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  Object.defineProperty(navigator, 'getGamepads', { value: () => [pad.connected ? pad : null, null, null, null] });
  window.testPad = {
    connect(mapping = 'standard') {
      Object.assign(pad, { connected: true, mapping });
      sessionStorage.setItem('testPad', 'in');
      tell('gamepadconnected');
    },
    unplug() {
      pad.connected = false;
      sessionStorage.removeItem('testPad');
      tell('gamepaddisconnected');
    },
    button(index, value) {
      pad.buttons[index] = { pressed: value > 0.1, touched: value > 0, value };
      pad.timestamp += 1;
    },
    axis(index, value) { pad.axes[index] = value; pad.timestamp += 1; },
  };
  window.soundStarts = 0;
  window.soundGains = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundStarts += 1;
    return start.apply(this, args);
  };
  const createGain = BaseAudioContext.prototype.createGain;
  BaseAudioContext.prototype.createGain = function () {
    const gain = createGain.call(this);
    window.soundGains.push(gain);
    return gain;
  };
}

// The standard layout's buttons and axes.
const A = 0, X = 2, Y = 3, leftShoulder = 4, guide = 16, rightTrigger = 7, leftStickX = 0;

const pause = (page, milliseconds) => page.waitForTimeout(milliseconds);
const pressButton = async (page, button, milliseconds = 150) => {
  await page.evaluate((b) => window.testPad.button(b, 1), button);
  await pause(page, milliseconds);
  await page.evaluate((b) => window.testPad.button(b, 0), button);
  await pause(page, 150);
};

// Pressed for two of the browser's frames only, shorter than a game frame:
// the game may not poll the pad while it is down.
const tapButton = async (page, button) => {
  await page.evaluate((b) => window.testPad.button(b, 1), button);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.evaluate((b) => window.testPad.button(b, 0), button);
  await pause(page, 150);
};

const flightReady = async (page) => (await statusLine(page)) === 'Ready for liftoff from Earth';
const kept = (page) => page.evaluate(() => localStorage.getItem('kestraval.settings'));
const shownMessage = (page) => page.textContent('#message');

async function padPlays(page, base) {
  if (!(await openPage(page, base, 'the pad'))) return;
  await page.evaluate(() => window.testPad.connect());
  check(/Game pad: Test pad/.test(await page.textContent('#pad')), 'a pad plugged in is named beside the picture');
  await page.reload();
  await waitUntil('after a reload the title comes up', () => titleShown(page), 20);
  check(/Game pad: Test pad/.test(await page.textContent('#pad')), 'and named at once after a reload');
  await pressButton(page, A);
  await waitUntil('A on the title shows the help pages', async () => !(await titleShown(page)), 10);
  await pressButton(page, A);
  if (!(await waitUntil('A on the help pages starts the flight', () => flightReady(page), 10))) return;
  await page.evaluate((b) => window.testPad.button(b, 1), rightTrigger);
  await pause(page, 800);
  await page.evaluate((a) => window.testPad.axis(a, -0.9), leftStickX);
  await pause(page, 300);
  // Inside the dead zone the stick turns nothing.
  await page.evaluate((a) => window.testPad.axis(a, 0.1), leftStickX);
  await pressButton(page, leftShoulder);
  const taps = 5;
  for (let i = 0; i < taps; ++i) await tapButton(page, leftShoulder);
  // Unplugged with the trigger held, the pad lets go of the engine.
  await page.evaluate(() => window.testPad.unplug());
  await pause(page, 300);
  check(/unplugged: Test pad/.test(await page.textContent('#pad')), 'a pad unplugged is told of beside the picture');
  const saved = await saveFlight(page, 'pad.script');
  fs.writeFileSync(path.join(outputFolder, 'pad.script'), saved.script);
  const script = saved.script;
  check(/^key F2\n(?:[^]*\n)?key F2\n/m.test(script), 'A gave F2 on the title and on the help pages');
  check(/\nhold lshift\n/.test(script) && /\nhold alt\n/.test(script) && /\nrelease alt\n/.test(script),
    'the trigger held the engine and the stick the turn, as Shift and Alt');
  const powerKeys = (script.match(/\nkey [0-9]\n/g) || []).length;
  check(powerKeys === 1 + taps,
    `the left shoulder stepped the power down with its key, also when tapped shorter than a frame (${powerKeys} keys)`);
  check(/\nrelease lshift\n/.test(script.slice(script.lastIndexOf('hold alt'))),
    'unplugging the pad let go of the engine');
  const desktop = desktopReplay(script);
  fs.writeFileSync(path.join(outputFolder, 'pad.desktop.state'), desktop);
  fs.writeFileSync(path.join(outputFolder, 'pad.page.state'), saved.state);
  check(/\nflightPhase 1\n/.test('\n' + desktop), 'the pad flew the ship off the launch pad');
  check(desktop === saved.state, 'the desktop replay of the flight flown by pad ends in the state the page showed');

  // The pad ends the game through the credits, and starts the next.
  await page.evaluate(() => window.testPad.connect());
  await pressButton(page, guide);
  await pressButton(page, Y);
  await pause(page, 300);
  await pressButton(page, A);
  await waitUntil('Guide, Y and A end the game by pad', async () => /game has ended/.test(await page.textContent('#status')), 10);
  await pressButton(page, A);
  await waitUntil('and A after the end starts a new game', () => titleShown(page), 10);
}

// A pad of another layout is named, and read not at all.
async function padOfAnotherLayout(page, base) {
  if (!(await openPage(page, base, 'a pad of another layout'))) return;
  await page.evaluate(() => window.testPad.connect(''));
  check(/not of the standard layout/.test(await page.textContent('#pad')), 'a pad of another layout is named as such');
  await pressButton(page, A);
  await pause(page, 300);
  check(await titleShown(page), 'and its buttons do nothing');
  await page.evaluate(() => window.testPad.unplug());
}

// The settings' text takes the pad's choices: X on the pages types F2.
async function padChoiceInSettings(page, base) {
  if (!(await openPage(page, base, 'a pad choice'))) return;
  await page.click('#settings');
  const text = await page.inputValue('#settings-text');
  check(/^pad\.pages\.x = n$/m.test(text), 'the settings\' text shows the pad map (X types n on the pages)');
  await page.fill('#settings-text', text.replace(/^pad\.pages\.x = n$/m, 'pad.pages.x = F2'));
  await page.click('#keep-settings');
  await waitUntil('the new text is kept', async () => /^pad\.pages\.x = F2$/m.test(await kept(page) || ''), 5);
  await page.evaluate(() => window.testPad.connect());
  await pressButton(page, X);
  await waitUntil('X, now F2 on the pages, leaves the title', async () => !(await titleShown(page)), 10);
  await page.click('#default-settings');
  await waitUntil('Defaults puts X back to n', async () => /^pad\.pages\.x = n$/m.test(await kept(page) || ''), 5);
  // Mute while the text is being edited: the edit stays in the box, and the
  // box follows the settings again once it is kept.
  const edit = (await page.inputValue('#settings-text')).replace(/^pad-dead-zone = .*$/m, 'pad-dead-zone = 40');
  await page.fill('#settings-text', edit);
  await page.click('#mute');
  await waitUntil('Mute is kept while the text is edited', async () => /^sound = no$/m.test(await kept(page) || ''), 5);
  check(await page.inputValue('#settings-text') === edit, 'and the text being edited is left as the player typed it');
  await page.click('#keep-settings');
  await waitUntil('the edited text is kept', async () => /^pad-dead-zone = 40$/m.test(await kept(page) || ''), 5);
  await page.click('#mute');
  await waitUntil('after Keep the box shows each change again',
    async () => /^sound = no$/m.test(await page.inputValue('#settings-text')), 5);
  await page.click('#default-settings');
  await page.click('#settings');
}

const soundState = (page) => page.evaluate(() => ({
  starts: window.soundStarts, gains: window.soundGains.map((gain) => gain.gain.value),
}));

// Sound buffers started while the engine fires for a second.
async function startsWhileFiring(page) {
  const before = (await soundState(page)).starts;
  await page.keyboard.down('Shift');
  await pause(page, 1000);
  await page.keyboard.up('Shift');
  return (await soundState(page)).starts - before;
}

async function muteAndVolume(page, base) {
  if (!(await openPage(page, base, 'mute and volume'))) return;
  check(!(await page.isChecked('#mute')) && await page.inputValue('#volume') === '80' && await kept(page) === null,
    'a fresh browser has the sound on at 80 and keeps nothing yet');
  if (!(await enterFlightByKeys(page))) return;
  const heard = await startsWhileFiring(page);
  check(heard > 0, `unmuted, the engine is heard (${heard} buffers started in a second)`);
  await page.click('#mute');
  await waitUntil('Mute is kept', async () => /^sound = no$/m.test(await kept(page) || ''), 5);
  await pause(page, 100);
  const muted = await startsWhileFiring(page);
  const gains = (await soundState(page)).gains;
  check(muted === 0 && gains.length === 1 && gains[0] === 0,
    `muted, no sound is started (${muted}) and the gain is 0 (${gains})`);
  await page.evaluate(() => {
    const volume = document.getElementById('volume');
    volume.value = '35';
    volume.dispatchEvent(new Event('input'));
  });
  await waitUntil('the volume is kept', async () => /^volume = 35$/m.test(await kept(page) || ''), 5);
  const keptText = await kept(page);
  await page.reload();
  await waitUntil('after a reload the title comes up', () => titleShown(page), 20);
  await pause(page, 200);
  check(await page.isChecked('#mute') && await page.inputValue('#volume') === '35',
    'Mute and the volume survive a reload');
  check(await kept(page) === keptText, 'and the kept text is not written again by the reload');
  await page.click('#mute');
  await enterFlightByKeys(page);
  const again = await startsWhileFiring(page);
  const level = (await soundState(page)).gains;
  check(again > 0 && level.length === 1 && Math.abs(level[0] - 0.35) < 1e-6,
    `unmuted again, the engine is heard (${again}) at the volume kept (${level})`);
}

async function badKeptSettings(page, base) {
  const cases = [
    ['a bad line', 'volume = loud\nsound = no\n', /^The settings kept in this browser: line 1: 'volume' takes a whole number from 0 to 100$/, true, '80'],
    ['no text at all', 'sound = no\u0000\u0001', /^The settings kept in this browser: not a text file; the defaults are used$/, false, '80'],
    ['two bad lines', 'scale = 9\nvolume = 20\nfly = yes\n', /line 1: 'scale' takes a whole number from 0 to 8; line 3: 'fly' is not a setting$/, false, '20'],
  ];
  for (const [what, text, message, mutedAfter, volumeAfter] of cases) {
    await page.goto(base);
    await page.evaluate((t) => localStorage.setItem('kestraval.settings', t), text);
    if (!(await openPage(page, base, `${what} kept`))) continue;
    await waitUntil(`${what}: a message`, async () => (await shownMessage(page)) !== '', 10);
    const shown = await shownMessage(page);
    check(message.test(shown), `${what}: the page says "${shown}"`);
    check(await page.isChecked('#mute') === mutedAfter && await page.inputValue('#volume') === volumeAfter,
      `${what}: what can be read is used, the defaults for the rest`);
    check(await kept(page) === text, `${what}: the kept text is left as it was`);
  }
  if (await enterFlightByKeys(page)) check(true, 'with bad settings kept the page still plays');
  // A setting changed puts the message away, and the settings are kept anew,
  // whole, with what could be read of the bad text.
  await page.click('#mute');
  await waitUntil('a setting changed after a bad text takes the message away', async () => (await shownMessage(page)) === '', 5);
  const rewritten = await kept(page) || '';
  check(/^sound = no$/m.test(rewritten) && /^volume = 20$/m.test(rewritten) && /^scale = 0$/m.test(rewritten),
    'and the settings are kept anew, with what the bad text gave');
}

async function main() {
  const server = await startServer(siteFolder, scratch);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-chromium-'));
  const problems = [];
  const context = await launchBrowser(chromium, profile);
  try {
    await context.addInitScript(testPadInPage);
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    await muteAndVolume(page, base);
    await page.evaluate(() => localStorage.clear());
    await padPlays(page, base);
    await padOfAnotherLayout(page, base);
    await padChoiceInSettings(page, base);
    await badKeptSettings(page, base);
  } finally {
    await context.close();
    await stopServer(server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(problems.length === 0, `no errors in the browser console${problems.length ? ': ' + problems.join('; ') : ''}`);
  if (failures.length > 0) {
    console.error(`pad and settings test: ${failures.length} check(s) failed; files in ${outputFolder} and ${scratch}`);
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log('pad and settings test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
