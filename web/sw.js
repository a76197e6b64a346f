// The service worker that lets the game open again without a network. It
// keeps one build whole: the build writes its version and file list below
// (app/web/offline.mjs), so any change to what ships is a new worker. It
// installs beside the running one, fetching the whole build into a cache of
// its own; it takes over only once no page of the old build is open (or
// one alone, at its start, asks it to), and then drops the old cache, so a
// page never mixes two builds.
'use strict';

const BUILD = {version: 'unbuilt', files: []};  // filled in by the build
const CACHE = 'corvella-' + BUILD.version;
const scope = new URL(self.registration.scope);
const local = (path) => new URL(path, scope).href;

self.addEventListener('install', (event) => {
  // Revalidated against the server's validators, so what the browser's own
  // cache holds already comes back without its bytes.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(BUILD.files.map((f) => new Request(local(f), {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('corvella-') && n !== CACHE).map((n) => caches.delete(n)))));
});

// A page at its start finds this build waiting and asks it to take over:
// done when that page is the only one open, which then loads again, whole.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((open) => {
    if (open.length <= 1) return self.skipWaiting();
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  const url = new URL(request.url);
  // The page's address carries its settings (?banner=...): one page for all.
  const key = request.mode === 'navigate' ? local('index.html') : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((hit) => hit || fetch(request))));
});
