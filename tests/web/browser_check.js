// Plays the first seconds of the web version in headless Chromium: F2 on
// the title screen, F2 on the help pages, the engine fired for a second with
// Shift, and then reads the flight screen back from a screenshot.
// Usage: node browser_check.js URL OUTPUT_FOLDER   (playwright-core on NODE_PATH)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { decodePng, screenOf, readPsf1Font, textOnRow } = require('./screen_reading');

const [url, outputFolder] = process.argv.slice(2);
if (!url || !outputFolder) {
  console.error('usage: node browser_check.js URL OUTPUT_FOLDER');
  process.exit(2);
}
const font = readPsf1Font('/usr/share/consolefonts/Lat15-VGA16.psf.gz');
const statusRow = 27, statusColumn = 2;

const isWhite = ([r, g, b]) => r > 200 && g > 200 && b > 200;
const isDarkGrey = ([r, g, b]) => r === g && g === b && r > 60 && r < 110;

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

async function screenshotScreen(page, name) {
  const canvas = page.locator('#screen');
  const png = await canvas.screenshot();
  fs.writeFileSync(path.join(outputFolder, `${name}.png`), png);
  const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  return screenOf(decodePng(png), size[0], size[1]);
}

async function statusLine(page) {
  const screen = await screenshotScreen(page, 'status');
  if (screen.width !== 640) return '';
  return textOnRow(screen, font, statusRow, statusColumn, 56, isWhite).trimEnd();
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) {
      check(true, what);
      return true;
    }
    if (Date.now() > until) {
      check(false, `${what} (waited ${seconds} s)`);
      return false;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const canvasWidth = (page) => page.evaluate(() => document.getElementById('screen').width);

async function play(page) {
  await page.goto(url);
  await waitFor('the page asks for a click on the picture',
    async () => /Click the picture/.test(await page.textContent('#status')), 20);
  await waitFor('the title screen is shown in 320 x 200', async () => (await canvasWidth(page)) === 320, 20);
  await page.click('#screen');
  check(await page.evaluate(() => document.activeElement.id === 'screen'), 'a click gives the picture the keys');

  await page.keyboard.press('F2');
  await waitFor('F2 on the title screen shows the help pages in 640 x 480',
    async () => (await canvasWidth(page)) === 640, 10);
  await page.waitForTimeout(300);
  await page.keyboard.press('F2');
  await waitFor('F2 on the help pages starts the flight: "Ready for liftoff from Earth"',
    async () => (await statusLine(page)) === 'Ready for liftoff from Earth', 10);

  await page.keyboard.down('Shift');
  await page.waitForTimeout(1000);
  await page.keyboard.up('Shift');
  await page.waitForTimeout(300);

  const screen = await screenshotScreen(page, 'flight');
  const frames = [[0, 120], [319, 120], [321, 120], [639, 120], [160, 0], [480, 243], [0, 360], [639, 360], [320, 249], [320, 479]];
  check(frames.every(([x, y]) => isDarkGrey(screen.at(x, y))), 'the flight screen shows its three dark grey viewscreen frames');
  const status = textOnRow(screen, font, statusRow, statusColumn, 56, isWhite).trimEnd();
  check(status === 'Proceed to the Moon', `the status line reads "Proceed to the Moon" (read: "${status}")`);
}

// F1 opens the help pages from inside a flight frame, the deepest of the
// game's waits, and F2 goes back to the flight where it was.
async function helpDuringFlight(page) {
  await page.keyboard.press('F1');
  await waitFor('F1 in the flight shows the help pages',
    async () => (await statusLine(page)) !== 'Proceed to the Moon', 10);
  await page.keyboard.press('F2');
  await waitFor('F2 on the help pages goes back to the flight',
    async () => (await statusLine(page)) === 'Proceed to the Moon', 10);
}

// Esc and y end the game through the credits, whose picture stays on the
// page with a line saying that the game has ended.
async function endGame(page) {
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  await page.keyboard.press('y');
  const creditsDate = async () =>
    textOnRow(await screenshotScreen(page, 'credits'), font, 14, 35, 12, isWhite) === 'October 2001';
  if (!(await waitFor('Esc and y in the flight show the credits', creditsDate, 10))) return;
  await page.keyboard.press('q');
  await waitFor('a key on the credits ends the game and the page says so',
    async () => /game has ended/.test(await page.textContent('#status')), 10);
  check(await creditsDate(), 'the credits stay on the picture after the end');
}

async function checkPage(page) {
  const box = await page.locator('#screen').boundingBox();
  check(Math.abs(box.width / box.height - 4 / 3) < 0.01, `the picture keeps 4:3 (${box.width} x ${box.height})`);
  await page.setViewportSize({ width: 700, height: 1200 });
  const narrow = await page.locator('#screen').boundingBox();
  check(narrow.width <= 700 && Math.abs(narrow.width / narrow.height - 4 / 3) < 0.01,
    `the picture scales with the page (${narrow.width} x ${narrow.height} in a 700 px wide page)`);
  const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
  check(rendering === 'pixelated' || rendering === 'crisp-edges', `the picture is scaled without smoothing (${rendering})`);

  // The game's keys must not reach the browser's own actions while the
  // picture has the focus; Tab still leaves it.
  const prevented = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const result = {};
    for (const code of ['F1', 'F5', 'ArrowLeft', 'AltLeft', 'Tab']) {
      const event = new KeyboardEvent('keydown', { code, key: code, cancelable: true, bubbles: true });
      canvas.dispatchEvent(event);
      result[code] = event.defaultPrevented;
    }
    return result;
  });
  check(prevented.F1 && prevented.F5 && prevented.ArrowLeft && prevented.AltLeft && !prevented.Tab,
    `the browser's actions for F1, F5, the arrows and Alt are suppressed, not Tab's (${JSON.stringify(prevented)})`);
}

async function main() {
  fs.mkdirSync(outputFolder, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-chromium-'));
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Chromium's sandbox cannot run as root; everyone else keeps it.
    chromiumSandbox: !asRoot,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 1100, height: 900 },
    deviceScaleFactor: 1,
  });
  const problems = [];
  try {
    // Nothing but the local server is ever asked for.
    await context.route('**/*', (route) => {
      const host = new URL(route.request().url()).hostname;
      return host === '127.0.0.1' ? route.continue() : route.abort();
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    await play(page);
    await helpDuringFlight(page);
    await endGame(page);
    await checkPage(page);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(problems.length === 0, `the page reports no errors${problems.length ? ': ' + problems.join('; ') : ''}`);
  if (failures.length > 0) {
    console.error(`browser test: ${failures.length} check(s) failed; screenshots in ${outputFolder}`);
    process.exit(1);
  }
  console.log('browser test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
