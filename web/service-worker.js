// Keeps the game's files, so that the page plays when the site cannot be
// reached: each is fetched from the site when it answers (and kept afresh),
// and taken from what was kept when it does not.
'use strict';

const cacheName = 'kestraval';
const gameFiles = ['./', 'index.html', 'page.js', 'kestraval.js', 'kestraval.wasm', 'manifest.webmanifest',
  'kestraval-64.png', 'kestraval-192.png', 'kestraval-512.png'];
const gameUrls = new Set(gameFiles.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(gameFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The page is kept once, whatever flight its address names.
async function fromSiteOrKept(request, key) {
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  if (event.request.method !== 'GET' || !gameUrls.has(url.href)) return;
  event.respondWith(fromSiteOrKept(event.request, url.href));
});
