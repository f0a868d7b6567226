// A static file server on 127.0.0.1 for the page's checks and pictures:
// the site's folder, and `/flights/...` from a folder of flights; it can be
// stopped at will (the offline check stops it under the page).
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.script': 'text/plain' };

// Resolves with the server once it listens; its address() names the port.
function startServer(siteFolder, flightsFolder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name === '/') name = '/index.html';
    const flight = name.startsWith('/flights/');
    const file = flight ? path.join(flightsFolder, name.slice('/flights/'.length)) : path.join(siteFolder, name);
    if (name.includes('..') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function stopServer(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// Headless Chromium, Debian's own, with a fresh profile in `profile`; it
// asks nothing of any other host than 127.0.0.1 (the hosts asked for are
// noted in `asked`).
async function launchBrowser(chromium, profile, asked = []) {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Chromium's sandbox cannot run as root; everyone else keeps it.
    chromiumSandbox: !asRoot,
    acceptDownloads: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 1000, height: 820 },
    deviceScaleFactor: 1,
  });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (new URL(url).hostname === '127.0.0.1') return route.continue();
    asked.push(url);
    return route.abort();
  });
  return context;
}

module.exports = { startServer, stopServer, launchBrowser };
