// The page as a place to watch, record and share flights, in headless
// Chromium against the desktop build's headless host:
//  - every committed mission, opened by its address and played fast, ends
//    Accomplished in the very state the desktop replay of it ends in;
//  - a flight flown with keys in the page and saved replays on the desktop
//    to the state the page showed where it was saved;
//  - a picked file and a dropped file play alike; bad flights say why and
//    leave the game playing; flights from other sites are never fetched;
//  - after one visit the page plays with its server gone;
//  - and nothing of it writes an error to the console.
// Usage: node flight_check.js SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER
//        (playwright-core on NODE_PATH)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const checks = require('./page_checks');
const { failures, check, waitUntil, titleShown, openPage, enterFlightByKeys } = checks;
const { startServer, stopServer, launchBrowser } = require('./static_server');

const [siteFolder, desktopGame, outputFolder] = process.argv.slice(2);
if (!siteFolder || !desktopGame || !outputFolder) {
  console.error('usage: node flight_check.js SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER');
  process.exit(2);
}
const root = path.resolve(__dirname, '../..');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-flights-'));
const flightsFolder = path.join(scratch, 'flights');
fs.mkdirSync(flightsFolder);
fs.mkdirSync(outputFolder, { recursive: true });
const notes = [];
const note = (text) => {
  console.log(`     ${text}`);
  notes.push(text);
};

// ---- the desktop side

const enterFlight = fs.readFileSync(path.join(root, 'tests/data/enter_flight.script'), 'utf8');

const desktopReplay = (script) => checks.desktopReplay(desktopGame, script);

// The message the desktop host gives last for a bad script, with its line
// and without the file's name.
function desktopComplaint(bytes) {
  try {
    execFileSync(desktopGame, ['--headless', '--script', '-'], { input: bytes, stdio: ['pipe', 'ignore', 'pipe'] });
  } catch (error) {
    return error.stderr.toString().trim().split('\n').pop().replace(/^-:(\d+): /, 'line $1: ');
  }
  return '';
}

const framesIn = (script) => script.split('\n').reduce((sum, line) => {
  const words = line.trim().split(/\s+/);
  return words[0] === 'frames' ? sum + Number(words[1]) : sum;
}, 0);

// The missions as the mission test plays them: the clock they name, the
// keys into the flight, then the mission.
function missions() {
  const folder = path.join(root, 'tests/missions');
  return fs.readdirSync(folder).filter((name) => name.endsWith('.script')).sort().map((name) => {
    const mission = fs.readFileSync(path.join(folder, name), 'utf8');
    const clock = /^# --clock (\S+)/.exec(mission)[1];
    const script = `clock ${clock}\n${enterFlight}${mission}`;
    fs.writeFileSync(path.join(flightsFolder, name), script);
    return { name, script };
  });
}

// ---- the page

// Resolves with the detail of the next 'replayend', or null after `seconds`.
function nextReplayEnd(page, seconds) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), seconds * 1000);
    window.kestraval.addEventListener('replayend', (event) => {
      clearTimeout(timer);
      resolve(event.detail);
    }, { once: true });
  }), seconds);
}

async function missionReplays(page, base) {
  let pageFrames = 0, pageSeconds = 0, desktopSeconds = 0;
  for (const { name, script } of missions()) {
    const desktop = desktopReplay(script);
    check(/\nflightPhase 6\n/.test('\n' + desktop.state), `${name}: the desktop replay ends Accomplished`);
    await page.goto(`${base}index.html?flight=flights/${name}&fast=1`);
    const detail = await nextReplayEnd(page, 120);
    if (!check(detail !== null && detail.completed, `${name}: the page plays the flight to its end${detail ? ' ' + detail.message : ''}`)) continue;
    check(await page.evaluate(() => window.kestraval.phase()) === 'Accomplished', `${name}: phase() is Accomplished`);
    const state = await page.evaluate(() => window.kestraval.stateDump());
    fs.writeFileSync(path.join(outputFolder, `${name}.page.state`), state);
    fs.writeFileSync(path.join(outputFolder, `${name}.desktop.state`), desktop.state);
    check(state === desktop.state, `${name}: stateDump() is the desktop replay's final dump, byte for byte`);
    if (name === 'clock_3600.script') {
      // The flight played is recorded as it plays, and saved as any other.
      // Its recording ends where the game last read a key: at the start of
      // the frame that landed, still on the way home.
      const saved = await saveFlight(page, `again-${name}`);
      check(/^flightPhase 5$/m.test(saved.state) && desktopReplay(saved.script).state === saved.state,
        `${name}: saved after its replay, it replays on the desktop to the start of its last frame`);
    }
    pageFrames += framesIn(script);
    pageSeconds += detail.seconds;
    desktopSeconds += desktop.seconds;
  }
  if (pageSeconds > 0) {
    note(`fast replay: ${Math.round(pageFrames / pageSeconds)} frames/s in the page, ` +
      `${Math.round(pageFrames / desktopSeconds)} frames/s in the desktop headless host (${pageFrames} frames)`);
  }
}

const saveFlight = (page, name) => checks.saveFlight(page, scratch, name);

async function savedFlightReplays(page, base) {
  if (!(await openPage(page, base, 'a flight flown with keys'))) return;
  if (!(await enterFlightByKeys(page))) return;
  await page.keyboard.down('Shift');
  await page.waitForTimeout(800);
  await page.keyboard.down('Alt');
  await page.waitForTimeout(300);
  await page.keyboard.up('Alt');
  await page.keyboard.up('Shift');
  await page.keyboard.press('5');
  await page.keyboard.press('F9');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(400);
  const saved = await saveFlight(page, 'keys.script');
  fs.writeFileSync(path.join(outputFolder, 'keys.script'), saved.script);
  check(/\nkey 5\n[^]*\nkey F9\n[^]*\nkey Enter\n/.test(saved.script) && /\nhold [^\n]*alt/.test(saved.script),
    'the saved flight holds the keys and the shift changes that were played');
  check(saved.shown === saved.state, 'the saved flight ends where stateDump() stood as it was saved');
  const desktop = desktopReplay(saved.script);
  check(/\nflightPhase 1\n/.test('\n' + desktop.state), 'the saved flight has left the launch pad');
  check(desktop.state === saved.state, 'the desktop replay of the saved flight ends in the state the page showed');
  await page.click('#screen');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(200);
  const again = await saveFlight(page, 'keys-again.script');
  check(again.script.startsWith(saved.script.slice(0, saved.script.lastIndexOf('frames'))) &&
    desktopReplay(again.script).state === again.state, 'saving again goes on from the same recording');
}

// A small flight for the picker and the drop: into the flight, a launch,
// and a turn.
const shortFlight = `${enterFlight}frames 2\nhold lshift\nframes 30\nhold alt\nframes 6\nrelease alt lshift\nkey 3\nframes 10\n`;

async function openedFilesPlay(page, base) {
  const desktop = desktopReplay(shortFlight);
  if (!(await openPage(page, base, 'a picked flight'))) return;
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-flight')]);
  let ended = nextReplayEnd(page, 60);
  await chooser.setFiles({ name: 'short.script', mimeType: 'text/plain', buffer: Buffer.from(shortFlight) });
  let detail = await ended;
  check(detail !== null && detail.completed,
    `a flight picked with Open a flight plays to its end, at its pace (in ${detail && detail.seconds.toFixed(1)} s)`);
  const picked = await page.evaluate(() => window.kestraval.stateDump());
  fs.writeFileSync(path.join(outputFolder, 'picked.state'), picked);
  fs.writeFileSync(path.join(outputFolder, 'short.desktop.state'), desktop.state);
  check(picked === desktop.state, 'the picked flight ends in the desktop replay\'s state');

  ended = nextReplayEnd(page, 60);
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], 'short.script', { type: 'text/plain' }));
    document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, shortFlight);
  detail = await ended;
  check(detail !== null && detail.completed, 'a flight dropped on the page plays to its end');
  const dropped = await page.evaluate(() => window.kestraval.stateDump());
  fs.writeFileSync(path.join(outputFolder, 'dropped.state'), dropped);
  check(dropped === picked, 'the dropped flight ends as the picked one did');

  // Those two were played at the pace they were flown; fast, it ends the same.
  await page.click('#fast');
  check(await page.isChecked('#fast'), 'Fast is on');
  ended = nextReplayEnd(page, 60);
  await page.evaluate((text) => window.kestraval.openFlight(text), shortFlight);
  detail = await ended;
  check(detail !== null && detail.completed, 'a flight played fast plays to its end');
  check(await page.evaluate(() => window.kestraval.stateDump()) === picked, 'and ends as it did at its pace');

  // A last line without its end is left out, as on the desktop.
  const cutShort = `${shortFlight}hold ctrl\nframes 20\nfra`;
  ended = nextReplayEnd(page, 60);
  await page.evaluate((text) => window.kestraval.openFlight(text), cutShort);
  detail = await ended;
  check(detail !== null && detail.completed &&
    await page.evaluate(() => window.kestraval.stateDump()) === desktopReplay(cutShort.slice(0, -3)).state,
  'a flight cut short in its last line plays as the desktop game plays it, without that line');

  // A flight that leaves the game waiting for a key stops short, and says why.
  ended = nextReplayEnd(page, 60);
  await page.evaluate(() => window.kestraval.openFlight('frames 3\n'));
  detail = await ended;
  check(detail !== null && !detail.completed && /line 1: no flight frame began/.test(detail.message) &&
    /stopped short: .*line 1: no flight frame began/.test(await page.textContent('#status')),
    `a flight that stalls on the title stops short with the host's message (${detail && detail.message})`);
}

async function badFlightsAreRefused(page, base) {
  if (!(await openPage(page, base, 'bad flights'))) return;
  const cases = [
    ['a wrong command', Buffer.from(`${enterFlight}frames 3\nfly to the moon\n`)],
    ['an unknown key', Buffer.from('key F2\nkey Foo\n')],
    ['no text at all', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13])],
    ['a file too large', Buffer.alloc((16 << 20) + 1, '#')],
  ];
  for (const [what, bytes] of cases) {
    const expected = what === 'a file too large' ? 'too large' : desktopComplaint(bytes);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-flight')]);
    await chooser.setFiles({ name: 'bad.script', mimeType: 'text/plain', buffer: bytes });
    const shown = async () => page.textContent('#message');
    await waitUntil(`${what}: a message`, async () => (await shown()) !== '', 10);
    const message = await shown();
    check(expected !== '' && message.includes(expected), `${what}: the page says "${message}" (the reader: "${expected}")`);
    check(await titleShown(page), `${what}: nothing of it is played; the title stays`);
  }
  // The game still plays: from the keyboard, and a good flight after the bad ones.
  if (await enterFlightByKeys(page)) check(true, 'after the bad flights the keys still play the game');
  const ended = nextReplayEnd(page, 60);
  await page.evaluate((text) => window.kestraval.openFlight(text), shortFlight);
  const detail = await ended;
  check(detail !== null && detail.completed && await page.textContent('#message') === '',
    'and a good flight still plays, with the message gone');
}

async function otherSitesAreNotAsked(page, base, asked) {
  const before = asked.length;
  await openPage(page, `${base}index.html?flight=${encodeURIComponent('http://192.0.2.1/flight.script')}`, 'a flight from another site');
  await page.waitForTimeout(300);
  check(/Only flights from this site/.test(await page.textContent('#message')), 'a flight from another site gets a message');
  check(asked.length === before, `and no request (asked: ${asked.slice(before).join(' ')})`);
}

async function fullScreen(page) {
  await page.click('#full-screen');
  await waitUntil('Full screen shows the picture alone on the screen',
    () => page.evaluate(() => document.fullscreenElement === document.getElementById('screen')), 5);
  check(await page.evaluate(() => document.activeElement.id === 'screen'), 'and the picture has the keys');
  await page.evaluate(() => document.exitFullscreen());
}

async function playsOffline(context, base, server) {
  const page = await context.newPage();
  const started = Date.now();
  if (!(await openPage(page, base, 'offline: the first visit'))) return;
  note(`load to the title: ${((Date.now() - started) / 1000).toFixed(2)} s (the page's first visit)`);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 50));
    const cache = await caches.open('kestraval');
    return (await cache.keys()).length;
  });
  check(kept >= 5, `the service worker keeps the game's files (${kept})`);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = new URL(icon.src, location.href).href;
      await image.decode();
      sizes.push(`${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`);
    }
    return { name: manifest.name, display: manifest.display, sizes };
  });
  check(icons.name === 'Kestraval' && icons.display === 'standalone' && icons.sizes.includes('512x512=512x512') &&
    icons.sizes.includes('192x192=192x192') && icons.sizes.every((size) => size.split('=')[0] === size.split('=')[1]),
  `the web app manifest names the game and its icons, each of the size it says (${icons.sizes.join(' ')})`);
  await stopServer(server);
  await page.reload();
  await waitUntil('offline: with the server gone, a reload plays the title', () => titleShown(page), 20);
  await page.close();
}

async function main() {
  let server = await startServer(siteFolder, flightsFolder);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-chromium-'));
  const problems = [];
  const asked = [];
  const context = await launchBrowser(chromium, profile, asked);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const watch = (p) => {
      p.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      p.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    };
    watch(page);
    context.on('page', watch);
    await missionReplays(page, base);
    await savedFlightReplays(page, base);
    await openedFilesPlay(page, base);
    await badFlightsAreRefused(page, base);
    await otherSitesAreNotAsked(page, base, asked);
    await fullScreen(page);
    await page.close();
    await playsOffline(context, base, server);
    server = null;
  } finally {
    await context.close();
    if (server) await stopServer(server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(problems.length === 0, `no errors in the browser console${problems.length ? ': ' + problems.join('; ') : ''}`);
  fs.writeFileSync(path.join(outputFolder, 'measures.txt'), notes.join('\n') + '\n');
  if (failures.length > 0) {
    console.error(`flight test: ${failures.length} check(s) failed; files in ${outputFolder} and ${scratch}`);
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log('flight test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
