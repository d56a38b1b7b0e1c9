// The page's service worker: keeps this build's files in a cache named after the build, so the
// game starts and plays with no network. The page itself comes from the network while there is
// one (a new build is seen at once) and from the cache without; the build's files, whose names
// carry the build's hash, come from the cache. A new build brings a new worker with its own
// cache, and the old caches are removed once it takes over. The settings stay in local storage.
// The build writes this file from its template (host/web/sw.js) with its version and files.
'use strict';
const CACHE = 'ludo-@LUDO_BUILD@';
const FILES = [@LUDO_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('ludo-') && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page's options are in its address; every address of the page is the same file.
    event.respondWith(fetch(request).catch(() => caches.open(CACHE)
        .then((cache) => cache.match('index.html'))
        .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
