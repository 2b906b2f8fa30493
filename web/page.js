// The page around the game (see web/README.md for the hooks it offers tests).
//
// It hands the canvas to the game's module and fetches the data packages
// (boot: what the first deal needs; more: other themes and the sounds) once
// the game's own files are in. Once main() has started it unpacks them,
// turns the tab's lifecycle into the game's pause and resume, the browser's
// back button or gesture into the back key, and registers the service worker
// that keeps the game for offline visits.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  solitaireStarted: function (game) {
    wakeOnInput(game);
    exposeHooks(game);
    followLifecycle(game);
    catchBackButton(game);
    loadPackages(game);
  },
  // The exit dialog's "Yes": back to the page before the game, when there is one
  // (two entries: the one catching the back button, and the game's own).
  solitaireLeave: function () {
    leaving = true;
    if (history.length > 2) history.go(-2);
    else leaving = false;
  },
};

var leaving = false;

function exposeHooks(game) {
  window.solitaire_dump = function () {
    return Module.UTF8ToString(Module._solitaire_dump(game, window.devicePixelRatio || 1));
  };
  window.solitaire_back = function () { Module._solitaire_back(game); };
  window.solitaire_pause = function (hidden) { Module._solitaire_pause(game, hidden ? 1 : 0); };
}

// The game stops asking for frames while nothing changes: any input starts
// them again (the game's own handlers then read it).
function wakeOnInput(game) {
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
    'orientationchange', 'focus'].forEach(function (name) {
    window.addEventListener(name, function () { Module._solitaire_wake(game); }, { capture: true, passive: true });
  });
}

// Hidden tabs may be killed without warning: hiding is the app's pause, which saves.
function followLifecycle(game) {
  document.addEventListener('visibilitychange', function () {
    Module._solitaire_pause(game, document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('pagehide', function () { Module._solitaire_pause(game, 1); });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) Module._solitaire_pause(game, 0);
  });
}

// An extra history entry catches the back button: going back to it is the back
// key. Browsers skip entries a page adds before the player touched it, so the
// entry goes in with the first touch, click or key.
function catchBackButton(game) {
  var events = ['pointerdown', 'keydown'];
  function addEntry() {
    events.forEach(function (name) { window.removeEventListener(name, addEntry, true); });
    history.pushState({ solitaire: 'game' }, '');
  }
  events.forEach(function (name) { window.addEventListener(name, addEntry, true); });
  window.addEventListener('popstate', function () {
    if (leaving) return;
    Module._solitaire_back(game);
    history.pushState({ solitaire: 'game' }, '');
  });
}

// NAME.json (the package's table of files) and NAME.data, as [table, bytes].
function fetchPackage(name) {
  function get(url, read) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return read(response);
    });
  }
  return Promise.all([
    get(name + '.json', function (response) { return response.json(); }),
    get(name + '.data', function (response) { return response.arrayBuffer(); }),
  ]);
}

// The packages download one after the other, starting as soon as the game's
// own files have arrived, so they never slow the first frame and are under
// way while the game compiles and starts.
var packages = {};
function prefetchPackages() {
  packages.boot = fetchPackage('boot');
  packages.more = packages.boot.then(function () { return fetchPackage('more'); });
}

(function startAfterGameFiles() {
  var waiting = { 'solitaire.wasm': true, 'solitaire.data': true };
  function arrived(entries) {
    entries.forEach(function (entry) { delete waiting[entry.name.split('/').pop()]; });
    if (Object.keys(waiting).length || packages.boot) return;
    observer.disconnect();
    prefetchPackages();
  }
  var observer = new PerformanceObserver(function (list) { arrived(list.getEntries()); });
  observer.observe({ type: 'resource', buffered: true });
})();

function unpack(parts) { Module.solitaireUnpack(parts[0], parts[1]); }

// A returning player may have chosen any theme: boot waits for both packages then.
function loadPackages(game) {
  var returning = Module.solitaireReturning;
  if (!packages.boot) prefetchPackages();
  packages.boot
    .then(function (parts) {
      unpack(parts);
      performance.mark('solitaire-boot-data');
      if (!returning) Module._solitaire_resources_ready(game);
      return packages.more;
    })
    .then(function (parts) {
      unpack(parts);
      performance.mark('solitaire-all-data');
      if (returning) Module._solitaire_resources_ready(game);
      Module._solitaire_sounds_ready(game);
      keepOffline();
    })
    .catch(function (error) {
      console.error('solitaire:', error);
      var note = document.getElementById('note');
      note.textContent = 'The game could not be downloaded. Check the connection and reload the page.';
      note.hidden = false;
    });
}

// Registered once everything has arrived, so its copy of the site does not
// compete with the first visit's downloads (it then revalidates what the
// browser already holds).
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('solitaire: no offline copy:', error);
  });
}
