// What the page's checks share: their tally, waiting on the page, the game's
// status line read from the picture, the desktop replay of a flight, and a
// flight saved from the page.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { decodePng, screenOf, readPsf1Font, textOnRow } = require('./screen_reading');

const font = readPsf1Font('/usr/share/consolefonts/Lat15-VGA16.psf.gz');

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
};

async function waitUntil(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > until) return check(false, `${what} (waited ${seconds} s)`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return check(true, what);
}

// The final state of the desktop replay of `script` (the last of the dumps
// it writes, each of which begins with comMod.x), and how long it took.
function desktopReplay(desktopGame, script) {
  const started = process.hrtime.bigint();
  const out = execFileSync(desktopGame, ['--headless', '--script', '-'], { input: script + '\nstate -\n' }).toString();
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return { state: out.slice(('\n' + out).lastIndexOf('\ncomMod.x ')), seconds };
}

async function screenOfPage(page) {
  const png = await page.locator('#screen').screenshot();
  const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  return screenOf(decodePng(png), size[0], size[1]);
}

const isWhite = ([r, g, b]) => r > 200 && g > 200 && b > 200;
async function statusLine(page) {
  const screen = await screenOfPage(page);
  return screen.width === 640 ? textOnRow(screen, font, 27, 2, 56, isWhite).trimEnd() : '';
}

const titleShown = (page) => page.evaluate(() => document.getElementById('screen').width === 320);

async function openPage(page, url, what) {
  await page.goto(url);
  return waitUntil(`${what}: the title comes up`, () => titleShown(page), 20);
}

// Into the flight from the title screen, with the keys of a player.
async function enterFlightByKeys(page) {
  await page.click('#screen');
  await page.keyboard.press('F2');
  await waitUntil('F2 on the title shows the help pages', async () => !(await titleShown(page)), 10);
  await page.waitForTimeout(200);
  await page.keyboard.press('F2');
  return waitUntil('F2 on the help pages starts the flight',
    async () => (await statusLine(page)) === 'Ready for liftoff from Earth', 10);
}

// Saves the flight into `folder`, and resolves with the saved file's text,
// the state the save event names, and the state stateDump() showed as it
// was saved.
async function saveFlight(page, folder, name) {
  await page.evaluate(() => {
    window.savedFlight = new Promise((resolve) => window.kestraval.addEventListener('flightsaved', (event) => {
      resolve({ state: event.detail.state, shown: window.kestraval.stateDump() });
    }, { once: true }));
  });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-flight')]);
  const file = path.join(folder, name);
  await download.saveAs(file);
  const saved = await page.evaluate(() => window.savedFlight);
  return { script: fs.readFileSync(file, 'utf8'), ...saved };
}

module.exports = { failures, check, waitUntil, desktopReplay, statusLine, titleShown, openPage,
  enterFlightByKeys, saveFlight };
