// The page around the game (see web/README.md for the hooks it offers tests).
//
// It hands the canvas to the game's module and fetches the data packages
// (boot, the two catalogues, more: see below) once the game's own files are
// in. Once main() has started it unpacks them,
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
    followTyping(game);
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

// A phone's keyboard comes up only for a focused text element, never for a
// canvas: while a game field takes the typing, an invisible input lies over
// it (letting touches through to the canvas), and what is typed there reaches the game (the field's own text changes
// as a keyboard composes words, so its changes are sent as Backspaces and
// new text; Backspace in the empty field and Enter are sent as keys). Its
// key events stop there, so the game's keyboard handling does not see them twice.
function followTyping(game) {
  var field = document.createElement('input');
  field.type = 'text';
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('aria-label', 'text');
  // 16px: smaller text makes iOS zoom the page into the field.
  field.style.cssText = 'position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;pointer-events:none;display:none';
  document.body.appendChild(field);
  var sent = '';
  field.addEventListener('input', function () {
    var now = field.value, same = 0;
    while (same < sent.length && same < now.length && sent[same] === now[same]) same++;
    for (var k = same; k < sent.length; k++) Module._solitaire_key(game, 0);
    if (now.length > same) Module.ccall('solitaire_type', null, ['number', 'string'], [game, now.slice(same)]);
    sent = now;
  });
  field.addEventListener('keydown', function (event) {
    event.stopPropagation();
    if (event.key === 'Enter') {
      event.preventDefault();
      Module._solitaire_key(game, 1);
    } else if (event.key === 'Backspace' && field.value === '') {
      Module._solitaire_key(game, 0);
    }
  });
  ['keyup', 'keypress'].forEach(function (name) {
    field.addEventListener(name, function (event) { event.stopPropagation(); });
  });
  Module.solitaireTextInput = function (x, y, width, height) {
    var canvas = Module.canvas.getBoundingClientRect();
    field.value = sent = '';
    field.style.left = (canvas.left + x) + 'px';
    field.style.top = (canvas.top + y) + 'px';
    field.style.width = width + 'px';
    field.style.height = height + 'px';
    field.style.display = 'block';
    field.focus({ preventScroll: true });
  };
  Module.solitaireTextInputEnd = function () {
    field.blur();
    field.style.display = 'none';
  };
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

// The data packages download one after the other, each at the full speed of
// the line, in the order they are needed: boot (the table and interface
// pictures, the first themes), the first deal's catalogue (draw1 or draw3),
// more (the other themes, the sounds: unpacked while the first deal is
// dealt, not while the player starts to play), then, once the first deal is
// on the table, the other catalogue. The game asks for a catalogue's package
// when it needs one (Module.solitaireNeed); the page guesses the first (the
// one asked first last time, else draw one) and fetches it behind boot.
var Catalogues = ['draw1', 'draw3'];
var FirstCatalogueKey = 'solitaire-first-catalogue';
var downloads = {};  // name: [table, bytes] on its way
var arrivals = {};   // name: written into /resources once the game runs
var unpacked = {};   // name: true once written
var queue = Promise.resolve();
var gameStarted = new Promise(function (started) { Module.solitaireRun = started; });

function download(name) {
  if (!downloads[name]) {
    downloads[name] = queue.then(function () { return fetchPackage(name); });
    queue = downloads[name].catch(function () {});
  }
  return downloads[name];
}

function guessedFirstCatalogue() {
  try {
    var kept = localStorage.getItem(FirstCatalogueKey);
    if (Catalogues.indexOf(kept) >= 0) return kept;
  } catch (failure) { /* no storage: the default */ }
  return Catalogues[0];
}

// Resolves with the game once the package is written into /resources.
function arrive(name) {
  if (!arrivals[name]) {
    arrivals[name] = Promise.all([download(name), gameStarted]).then(function (results) {
      Module.solitaireUnpack(results[0][0], results[0][1]);
      unpacked[name] = true;
      Module._solitaire_wake(results[1]);
      return results[1];
    });
    arrivals[name].catch(cannotDownload);
  }
  return arrivals[name];
}

function cannotDownload(error) {
  console.error('solitaire:', error);
  var note = document.getElementById('note');
  note.textContent = 'The game could not be downloaded. Check the connection and reload the page.';
  note.hidden = false;
}

var firstAsked = null;
// The game's question: whether a package is written in; asking starts its download.
Module.solitaireNeed = function (name) {
  arrive(name);
  if (!firstAsked && Catalogues.indexOf(name) >= 0) {
    firstAsked = name;
    try { localStorage.setItem(FirstCatalogueKey, name); } catch (failure) { /* kept for this visit only */ }
    loadMore();
  }
  return !!unpacked[name];
};

// The first deal is on the table: the other catalogue comes now.
Module.solitaireFirstDeal = function () {
  Promise.all(Catalogues.concat(['more']).map(arrive)).then(function () {
    performance.mark('solitaire-all-data');
    keepOffline();
  }, function () {});
};

// The sounds (and the other themes) are in more.
var more = null;
function loadMore() {
  if (!more) more = arrive('more').then(function (game) { Module._solitaire_sounds_ready(game); });
  return more;
}

(function startAfterGameFiles() {
  var waiting = { 'solitaire.wasm': true, 'solitaire.data': true };
  function arrived(entries) {
    entries.forEach(function (entry) { delete waiting[entry.name.split('/').pop()]; });
    if (Object.keys(waiting).length) return;
    observer.disconnect();
    download('boot');
    download(guessedFirstCatalogue());
  }
  var observer = new PerformanceObserver(function (list) { arrived(list.getEntries()); });
  observer.observe({ type: 'resource', buffered: true });
})();

// A returning player may have chosen any theme: boot waits for more then.
function loadPackages(game) {
  Module.solitaireRun(game);
  var boot = arrive('boot').then(function () { performance.mark('solitaire-boot-data'); });
  var needed = Module.solitaireReturning ? [boot, loadMore()] : [boot];
  Promise.all(needed).then(function () { Module._solitaire_resources_ready(game); }, function () {});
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
