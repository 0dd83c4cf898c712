// The page's service worker: it keeps one whole build of the game (the page, its script, its
// wasm and its data, the manifest and the icons) so that the game starts with the network gone,
// and takes a new build when one is served.
//
// - Install: the page served now must be this build's (it names the build in a meta tag); then
//   every file is fetched into the cache of this build, "velmora-<build>". Anything missing or
//   of another build fails the install, and the build kept so far stays in force.
// - Activate (at once, replacing the older worker): the caches of other builds are removed.
//   The page running now already has all its files; the next start is served from the new
//   build's cache. A build's files live in a folder named after it, so a page can never get a
//   file of another build.
// - Fetch: what is cached is served from the cache (an address's query does not matter: the
//   page options), anything else of this site from the network; other sites (the online
//   settings, statistics uploads) are not touched.
'use strict';
const BUILD = '@VELMORA_BUILD@';
const CACHE = 'velmora-' + BUILD;
const FILES = ['manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
               BUILD + '/velmora.js', BUILD + '/velmora.wasm', BUILD + '/velmora.data'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await fetch('./', {cache: 'no-cache'});
    const html = page.ok ? await page.clone().text() : '';
    if (html.indexOf('content="' + BUILD + '"') < 0) {
      throw new Error('the page served is not of build ' + BUILD);
    }
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES);
    await cache.put('./', page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('velmora-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = request.mode === 'navigate' ? await cache.match('./')
                                             : await cache.match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
