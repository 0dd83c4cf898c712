// The page side of the web build (joined to velmora.js): the game's arguments, and the save
// folder kept in the browser's IndexedDB.
//
// The save folder /save lives in memory (the game's SQLite files); VelmoraSave mirrors it:
// - before the game starts, the files stored in IndexedDB are written back into /save;
// - four times a second it looks for files that changed (time stamp and size) and copies
//   every changed file in one IndexedDB transaction, so a commit reaches the browser's storage
//   within a second; also at once when the page is hidden or left.
// The copies are taken between two frames, all in one go, so the stored files always belong
// to one moment of the game; a transaction is all or nothing, so a page killed mid-sync keeps
// the copy before it (at most the last second is lost, never the save).

Module['arguments'] = Module['arguments'] || (function() {
  var args = ['--data-dir', '/save'];
  // ?language=English and the like: a page address can pass the game's options; the page's
  // own (browser-check, index.html) are not the game's.
  var pageOnly = ['browser-check'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  query.forEach(function(value, key) {
    if (/^[a-z-]+$/.test(key) && pageOnly.indexOf(key) < 0) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
  });
  return args;
})();

var VelmoraSave = {
  dir: '/save',
  db: null,
  synced: {},      // file name -> 'time:size' of the copy in IndexedDB
  busy: false,
  again: false,
  syncs: 0,        // transactions completed (the browser tests read it)
  failures: 0,

  log: function(text) { console.log('[save] ' + text); },

  open: function(done) {
    if (typeof indexedDB === 'undefined') {
      VelmoraSave.log('no IndexedDB: the farm is kept only while the page is open');
      return done();
    }
    var request = indexedDB.open('velmora', 1);
    request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
    request.onerror = function() {
      VelmoraSave.log('IndexedDB cannot be opened (' + request.error + '): no saving');
      done();
    };
    request.onsuccess = function() {
      VelmoraSave.db = request.result;
      done();
    };
  },

  version: function(stat) { return stat.mtime.getTime() + ':' + stat.size; },

  restore: function(done) {
    FS.mkdirTree(VelmoraSave.dir);
    VelmoraSave.open(function() {
      var db = VelmoraSave.db;
      if (!db) return done();
      var names = [];
      var cursor = db.transaction('files', 'readonly').objectStore('files').openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (c) {
          var path = VelmoraSave.dir + '/' + c.key;
          FS.writeFile(path, c.value);
          VelmoraSave.synced[c.key] = VelmoraSave.version(FS.stat(path));
          names.push(c.key);
          c.continue();
        } else {
          VelmoraSave.log(names.length ? 'restored ' + names.join(', ') : 'no save yet');
          done();
        }
      };
      cursor.onerror = function() {
        VelmoraSave.log('the stored save cannot be read (' + cursor.error + ')');
        done();
      };
    });
  },

  // The files that changed since their copy in IndexedDB (read now, all in one go), and the
  // names of copies whose file is gone.
  changes: function() {
    var names;
    try {
      names = FS.readdir(VelmoraSave.dir).filter(function(n) {
        return n !== '.' && n !== '..' && FS.isFile(FS.stat(VelmoraSave.dir + '/' + n).mode);
      });
    } catch (e) {
      return {put: [], gone: []};
    }
    var now = Date.now();
    var put = [];
    names.forEach(function(name) {
      var path = VelmoraSave.dir + '/' + name;
      var stat = FS.stat(path);
      var version = VelmoraSave.version(stat);
      if (VelmoraSave.synced[name] === version) return;
      // A file changed in this very millisecond may change again with the same stamp: its
      // copy is taken now and looked at again next time.
      if (stat.mtime.getTime() >= now) version += ':fresh';
      put.push({name: name, version: version, data: FS.readFile(path)});
    });
    var gone = Object.keys(VelmoraSave.synced).filter(function(n) {
      return names.indexOf(n) < 0;
    });
    return {put: put, gone: gone};
  },

  // Whether IndexedDB holds the folder as it is now (the browser tests ask).
  upToDate: function() {
    var c = VelmoraSave.changes();
    return !VelmoraSave.busy && c.put.length === 0 && c.gone.length === 0;
  },

  sync: function(why) {
    var db = VelmoraSave.db;
    if (!db) return;
    if (VelmoraSave.busy) {
      VelmoraSave.again = true;
      return;
    }
    var c = VelmoraSave.changes();
    var put = c.put;
    var gone = c.gone;
    if (put.length === 0 && gone.length === 0) return;
    VelmoraSave.busy = true;
    var tx = db.transaction('files', 'readwrite');
    var store = tx.objectStore('files');
    put.forEach(function(f) { store.put(f.data, f.name); });
    gone.forEach(function(n) { store.delete(n); });
    tx.oncomplete = function() {
      put.forEach(function(f) { VelmoraSave.synced[f.name] = f.version; });
      gone.forEach(function(n) { delete VelmoraSave.synced[n]; });
      VelmoraSave.busy = false;
      VelmoraSave.syncs++;
      if (VelmoraSave.again) {
        VelmoraSave.again = false;
        VelmoraSave.sync('again');
      }
    };
    tx.onerror = tx.onabort = function() {
      // Nothing was stored; the same files are tried again on the next look.
      VelmoraSave.busy = false;
      VelmoraSave.failures++;
      VelmoraSave.log('sync failed (' + (tx.error || 'aborted') + '), retrying');
    };
  },

  start: function() {
    setInterval(function() { VelmoraSave.sync('tick'); }, 250);
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') VelmoraSave.sync('hidden');
    });
    window.addEventListener('pagehide', function() { VelmoraSave.sync('pagehide'); });
  },
};
Module['VelmoraSave'] = VelmoraSave;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  addRunDependency('velmora-save');
  VelmoraSave.restore(function() {
    VelmoraSave.start();
    removeRunDependency('velmora-save');
  });
});

// Sound: browsers start a page's audio only from a user gesture, and a phone's counts only
// the end of a touch (touchend), not its start. SDL asks on touchstart once; the page asks
// again on every gesture until the sound runs.
(function() {
  if (typeof document === 'undefined') return;
  var kinds = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function resume() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return;
    if (context.state === 'running') {
      kinds.forEach(function(k) { document.removeEventListener(k, resume, true); });
      return;
    }
    context.resume();
  }
  kinds.forEach(function(k) { document.addEventListener(k, resume, true); });
})();
