// The page's service worker: it keeps every file the page loads in a cache named by the build,
// and serves them from there, so that after a first visit the game starts and plays without
// the network. A new build is a new worker (its list and name below differ): it fills a cache
// of its own in the background, takes over, and removes the caches of earlier builds of the
// page at this address; the next visit gets the new build. `make web` fills in the two values.
'use strict';

const build = '@BUILD@';
// Relative to this worker's folder, which is the page's.
const files = @FILES@;

const prefix = `cellbound ${self.registration.scope} `;
const cacheName = prefix + build;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked with the server, never taken stale from the browser's cache, though not fetched
    // again where the server answers that the page just loaded is still the same.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page itself whatever its query (?seed=N).
    const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return cached || fetch(request);
  })());
});
