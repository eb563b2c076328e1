// The game's service worker: keeps the game, its resources and every pack already fetched, so the
// game starts and opens those puzzles without a network. One cache per build (the hash below is
// written in when the game is packed): a new build fills its own cache, with the packs the old one
// held fetched again from the new build, and only then takes over and drops the old one, so a
// page never mixes files of two versions.
const BUILD = '@BUILD@';
const CACHE = 'yapboz-' + BUILD;
const CORE = ["@CORE@"];
const FETCHED = /\/(packs\/[^/]+\.pack|figures\/\d+\/[^/]+\.png)$/;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Asked again of the server (an unchanged file costs a "not modified"), never taken from the
    // browser's cache: that might still hold a file of the build before.
    await cache.addAll(CORE.map((f) => new Request(f, { cache: 'no-cache' })));
    // The packs the player had, from this build; one that fails is fetched again when needed.
    for (const name of await caches.keys()) {
      if (name === CACHE || !name.startsWith('yapboz-')) continue;
      const old = await caches.open(name);
      for (const request of await old.keys()) {
        if (!FETCHED.test(new URL(request.url).pathname)) continue;
        try { await cache.add(new Request(request.url, { cache: 'no-cache' })); } catch (e) {}
      }
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== CACHE && name.startsWith('yapboz-')) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Files of this build from the cache (a page's address may carry a query: ?script=...); a pack
// or figure not yet kept is fetched and kept.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const page = url.pathname.endsWith('/') ? new URL('index.html', url).href : request;
    const kept = await cache.match(page, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && FETCHED.test(url.pathname)) await cache.put(request, response.clone());
    return response;
  })());
});

// A page asks to keep what it fetched before this worker was in charge.
self.addEventListener('message', (event) => {
  const urls = event.data && event.data.keep;
  if (!Array.isArray(urls)) return;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const u of urls) {
      if (!FETCHED.test(new URL(u, self.location.href).pathname) || await cache.match(u)) continue;
      try { await cache.add(u); } catch (e) {}
    }
  })());
});
