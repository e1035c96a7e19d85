// Keeps the page, the program and the archive for reading offline after the
// first visit. Each build names its own cache (the build writes its files'
// list and digest below), so a new build's files replace the old ones.
'use strict';

const Build = 'unbuilt';
const Files = [];
const CacheName = 'kalvor02-' + Build;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(['./'].concat(Files)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kalvor02-') && n !== CacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The kept files are answered from the cache (the page's address whatever
// its query); everything else, a script of a test for one, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then((kept) => kept || fetch(request))));
});
