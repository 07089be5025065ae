// SPDX-License-Identifier: MIT
// The page works offline after the first visit: every file it is made of is
// kept at install, and served from there first. The build writes the files'
// list and a version drawn from their contents, so a new build is a new
// worker that replaces the old files whole.
'use strict';
const kVersion = 'cambix-@VERSION@';
const kFiles = [@FILES@];

// The files come from the server, never from the browser's HTTP cache: a
// host that sends no Cache-Control lets the browser keep the old ones for
// days, and a new worker would keep the old page under the new version.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kVersion)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'})))));
});

// A new version waits until the page, once the user agrees, asks it to
// take over (app.js): a page is never reloaded under the user's typing.
self.addEventListener('message', (event) => {
  if (event.data === 'skipWaiting')
    self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kVersion).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(kVersion)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
