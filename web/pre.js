// Runs inside the game's module before main(): the player's files and the
// data packages fetched after the first frame.
//
// The data folder (HOME is /home/web_user, so the game's own default path)
// is an IDBFS mount: its files are read back from IndexedDB before main()
// starts, and every file the game replaces is written back at once through
// Module.solitaireFlushFiles (flushes that overlap run one after the other).
// Module.solitaireReturning tells whether a player's settings were found.
var solitaireDataFolder = '/home/web_user/.local/share/solitaire';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(solitaireDataFolder);
  FS.mount(IDBFS, {}, solitaireDataFolder);
  addRunDependency('solitaire-player-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('solitaire: saved files could not be read from IndexedDB', error);
    Module.solitaireReturning = FS.analyzePath(solitaireDataFolder + '/settings.json').exists;
    removeRunDependency('solitaire-player-files');
  });
});

(function () {
  var flushing = false;
  var again = false;
  Module.solitaireFlushFiles = function () {
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('solitaire: saved files could not be written to IndexedDB', error);
      flushing = false;
      if (again) {
        again = false;
        Module.solitaireFlushFiles();
      }
    });
  };
})();

// Fetches NAME.json (file_packager's table of files: filename, start, end)
// and NAME.data, and writes the files into the file system. Resolves when
// they are all there; rejects with the failing address.
Module.solitaireLoadPackage = function (name) {
  function get(url, read) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return read(response);
    });
  }
  return Promise.all([
    get(name + '.json', function (r) { return r.json(); }),
    get(name + '.data', function (r) { return r.arrayBuffer(); }),
  ]).then(function (parts) {
    var bytes = new Uint8Array(parts[1]);
    parts[0].files.forEach(function (file) {
      FS.mkdirTree(file.filename.substring(0, file.filename.lastIndexOf('/')));
      FS.writeFile(file.filename, bytes.subarray(file.start, file.end));
    });
  });
};
