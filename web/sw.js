// Keeps this build of the game in the browser's cache, so it starts with no network after the
// first visit. Each build caches under a name of its own; the old one is dropped when it activates.
const CACHE = 'kickline-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('kickline-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first (the page's query, such as ?trace, does not make another page); the network for
// anything the build does not hold.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((c) => c.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request)));
});
