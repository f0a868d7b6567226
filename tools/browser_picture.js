// The picture of the page for the documentation: a mission played fast in
// headless Chromium, stopped on its way to the Moon, the page shot whole
// (the controls beside the game's own picture) into OUTPUT_PNG.
// Usage: node browser_picture.js SITE_FOLDER OUTPUT_PNG   (playwright-core on NODE_PATH)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { startServer, stopServer, launchBrowser } = require('../tests/web/static_server');

const [siteFolder, outputPng] = process.argv.slice(2);
if (!siteFolder || !outputPng) {
  console.error('usage: node browser_picture.js SITE_FOLDER OUTPUT_PNG');
  process.exit(2);
}
const root = path.resolve(__dirname, '..');

// The keys into the flight, then a mission up to its frame `lastFrame`.
function flightUpTo(lastFrame) {
  const mission = fs.readFileSync(path.join(root, 'tests/missions/clock_43200.script'), 'utf8').split('\n');
  const lines = [fs.readFileSync(path.join(root, 'tests/data/enter_flight.script'), 'utf8')];
  let frames = 0;
  for (const line of mission) {
    if (frames >= lastFrame) break;
    lines.push(line);
    const words = line.trim().split(/\s+/);
    if (words[0] === 'frames') frames += Number(words[1]);
  }
  return lines.join('\n') + '\n';
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kestraval-picture-'));
  fs.writeFileSync(path.join(scratch, 'to-the-moon.script'), `clock 43200\n${flightUpTo(9000)}`);
  const server = await startServer(siteFolder, scratch);
  const context = await launchBrowser(chromium, path.join(scratch, 'profile'));
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?flight=flights/to-the-moon.script&fast=1`);
    const ended = await page.evaluate(() => new Promise((resolve) => {
      window.kestraval.addEventListener('replayend', (event) => resolve(event.detail.completed), { once: true });
    }));
    if (!ended) throw new Error('the flight did not play to its end');
    const temporary = `${outputPng}.tmp`;
    await page.screenshot({ path: temporary, type: 'png' });
    fs.renameSync(temporary, outputPng);
  } finally {
    await context.close();
    await stopServer(server);
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
