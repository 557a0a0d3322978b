// The page's service worker: keeps the page's files, a fixed list, so that the page starts
// from them, also without a network. Each build names its own cache after its files' bytes;
// a new build replaces the old cache once it has all of its files.
'use strict';

var Cache = 'drahtolin-@DRAHTOLIN_SITE_HASH@';
var Files = [@DRAHTOLIN_SITE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) {
    // Past the browser's HTTP cache: the files of this very build.
    return cache.addAll(Files.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('drahtolin-') && name !== Cache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's files from the cache (the address of the folder is its index.html); everything
// else, as the file writer's downloads, goes past.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') { return; }
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) { return; }
  var scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) { return; }
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (Files.indexOf(name) < 0) { return; }
  event.respondWith(caches.open(Cache).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(request); });
  }));
});
