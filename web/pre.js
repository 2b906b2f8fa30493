// Runs inside the game's module before main(): the player's files, and the
// unpacking of the data packages the page fetches.
//
// The data folder (HOME is /home/web_user, so the game's own default path)
// is an IDBFS mount: its files are read back from IndexedDB before main()
// starts. Every file the game replaces reaches IndexedDB through
// Module.solitaireFlushFiles(path): the file itself is stored and committed
// at once, then the whole folder is synchronised (removals too; overlapping
// synchronisations run one after the other).
//
// An IndexedDB write still in flight dies with a tab closed a few
// milliseconds after it, so each replaced file is also copied to
// localStorage (its writes reach the browser as they are made). The copies
// are always the newest (a copy that cannot be written is removed) and
// replace the IndexedDB ones at start.
// Module.solitaireReturning tells whether a player's settings were found.
var solitaireDataFolder = '/home/web_user/.local/share/solitaire';
var solitaireCopyPrefix = 'solitaire-file:';

function solitaireRestoreCopies() {
  for (var i = 0; i < localStorage.length; i++) {
    var key = localStorage.key(i);
    if (key.indexOf(solitaireCopyPrefix) === 0) FS.writeFile(key.substring(solitaireCopyPrefix.length), localStorage.getItem(key));
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(solitaireDataFolder);
  FS.mount(IDBFS, {}, solitaireDataFolder);
  addRunDependency('solitaire-player-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('solitaire: saved files could not be read from IndexedDB', error);
    try {
      solitaireRestoreCopies();
    } catch (failure) {
      console.warn('solitaire: the copies of saved files could not be read', failure);
    }
    Module.solitaireReturning = FS.analyzePath(solitaireDataFolder + '/settings.json').exists;
    removeRunDependency('solitaire-player-files');
  });
});

(function () {
  var syncing = false;
  var again = false;

  function warn(error) {
    if (error) console.warn('solitaire: saved files could not be written to IndexedDB', error);
  }

  function storeNow(path) {
    IDBFS.getDB(solitaireDataFolder, function (error, db) {
      if (error) return warn(error);
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) return warn(error);
        IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, warn);
        // Committed now rather than when this page next runs: a tab closed a
        // moment later keeps the file.
        if (transaction.commit) transaction.commit();
      });
    });
  }

  function syncFolder() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      warn(error);
      syncing = false;
      if (again) {
        again = false;
        syncFolder();
      }
    });
  }

  function copyNow(path) {
    try {
      localStorage.setItem(solitaireCopyPrefix + path, FS.readFile(path, { encoding: 'utf8' }));
    } catch (failure) {
      localStorage.removeItem(solitaireCopyPrefix + path);
    }
  }

  Module.solitaireFlushFiles = function (path) {
    copyNow(path);
    storeNow(path);
    syncFolder();
  };
})();

// Writes a data package into the file system: table is file_packager's list
// of files (filename, start, end) and bytes the package's data.
Module.solitaireUnpack = function (table, bytes) {
  var data = new Uint8Array(bytes);
  table.files.forEach(function (file) {
    FS.mkdirTree(file.filename.substring(0, file.filename.lastIndexOf('/')));
    FS.writeFile(file.filename, data.subarray(file.start, file.end));
  });
};
