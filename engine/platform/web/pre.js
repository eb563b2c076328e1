// Runs in the page before the game starts.
//
// The data folder lives in the browser's IndexedDB. The game writes its files into memory as
// usual; after each write the files it changed are copied to IndexedDB, and at start the copy is
// read back before main() runs. Copies are merged by key, never written whole: a file this page
// did not change is left as stored (and none is deleted), and the preference file is merged key
// by key, so a key another page stored stays unless this page changed it. The page holds the
// game's lock (index.html) before this runs; once it hands the game over it writes nothing more.
//
// The figures and voices come after the first frame, in packs (packs.json): in the background one
// after another, and what a scene about to open names first (Module.yapbozArriving).
Module.preRun = Module.preRun || [];
Module.yapbozStorage = { busy: false, again: false, copies: 0, failures: 0, closed: false, ready: false, synced: {}, prefs: {} };
Module.preRun.push(function () {
  var dir = '/data';
  ENV.XDG_DATA_HOME = dir;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('yapboz-storage');
  FS.syncfs(true, function (err) {
    // Private windows may refuse storage: the game still runs, it just forgets.
    if (err) console.error('yapboz: stored data could not be read: ' + err);
    Module.yapbozStorage.synced = yapbozLocalFiles(dir);
    Module.yapbozStorage.prefs = yapbozPrefsFiles(Module.yapbozStorage.synced);
    Module.yapbozStorage.ready = !err;
    if (yapbozNeedsScriptFont()) {
      addRunDependency('yapboz-fonts');
      Module.yapbozFontsFirst().then(function () { removeRunDependency('yapboz-fonts'); });
    }
    removeRunDependency('yapboz-storage');
  });
});

// The game's language draws with a face of its own (the stored choice, else the browser's).
function yapbozNeedsScriptFont() {
  var own = { Arabic: 1, Hindi: 1, Chinese: 1 };
  var prefs = Module.yapbozStorage.prefs;
  for (var path in prefs) {
    var m = /^s\tdil\t(.*)$/m.exec(new TextDecoder().decode(prefs[path]));
    if (m) return m[1] in own;
  }
  var code = ((navigator.languages && navigator.languages[0]) || navigator.language || '').toLowerCase();
  return /^(ar|hi|zh)(-|$)/.test(code);
}

// Every file under dir (but the store's unfinished .tmp files) as its node, time and size, which
// change with every write (a file put in place by a rename is a new node): path -> 'ino:ms:size';
// folders -> 'dir'. Telling changes this way reads no file (photos may be large).
function yapbozLocalFiles(dir) {
  var found = {};
  var check = [dir];
  while (check.length) {
    var at = check.pop();
    FS.readdir(at).forEach(function (name) {
      if (name === '.' || name === '..' || /\.tmp$/.test(name)) return;
      var path = at + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) { found[path] = 'dir'; check.push(path); }
      else if (FS.isFile(stat.mode)) found[path] = stat.ino + ':' + stat.mtime.getTime() + ':' + stat.size;
    });
  }
  return found;
}
// The preference files' bytes: what the next merge takes as this page's last copy.
function yapbozPrefsFiles(files) {
  var out = {};
  for (var path in files) if (/\/prefs\.txt$/.test(path) && files[path] !== 'dir') out[path] = FS.readFile(path);
  return out;
}

// The preference file's keys: key -> its whole line; null when the text is not a whole, good
// store of the kind the game writes (header, lines, "end COUNT CHECKSUM").
var yapbozPrefsHeader = 'yapboz-prefs 1';
function yapbozPrefsChecksum(text) {
  var bytes = new TextEncoder().encode(text);
  var h = 2166136261;  // FNV-1a, as the game's store
  for (var i = 0; i < bytes.length; i++) { h ^= bytes[i]; h = Math.imul(h, 16777619) >>> 0; }
  return h >>> 0;
}
function yapbozPrefsLines(bytes) {
  if (!bytes) return null;
  var lines = new TextDecoder().decode(bytes).split('\n');
  if (lines[0] !== yapbozPrefsHeader) return null;
  var keys = {}, body = '', count = 0;
  for (var i = 1; i < lines.length; i++) {
    var m = /^end (\d+) ([0-9a-f]{8})$/.exec(lines[i]);
    if (m) return Number(m[1]) === count && parseInt(m[2], 16) === yapbozPrefsChecksum(body) ? keys : null;
    var f = lines[i].split('\t');
    if (f.length < 3) return null;
    if (!(f[1] in keys)) count++;
    keys[f[1]] = lines[i];
    body += lines[i] + '\n';
  }
  return null;
}
// The stored file with this page's changes since its last copy laid over it, key by key.
function yapbozMergePrefs(stored, base, mine) {
  var m = yapbozPrefsLines(mine), s = yapbozPrefsLines(stored);
  if (!m || !s) return mine;  // nothing to merge with (or a store of a kind this page cannot read)
  var b = yapbozPrefsLines(base) || {};
  var k;
  for (k in b) if (!(k in m)) delete s[k];
  for (k in m) if (m[k] !== b[k]) s[k] = m[k];
  var keys = Object.keys(s).sort();
  var body = keys.map(function (key) { return s[key] + '\n'; }).join('');
  var hex = ('0000000' + yapbozPrefsChecksum(body).toString(16)).slice(-8);
  return new TextEncoder().encode(yapbozPrefsHeader + '\n' + body + 'end ' + keys.length + ' ' + hex + '\n');
}

function yapbozCopy(done) {
  var s = Module.yapbozStorage;
  var now = yapbozLocalFiles('/data');
  var changed = Object.keys(now).filter(function (p) { return now[p] !== s.synced[p]; });
  if (!changed.length) return done(null);
  var bytes = {};
  changed.forEach(function (p) { if (now[p] !== 'dir') bytes[p] = FS.readFile(p); });
  IDBFS.getDB('/data', function (err, db) {
    if (err) return done(err);
    var tx;
    try { tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite'); } catch (e) { return done(e); }
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (path) {
      var stat = FS.stat(path);
      if (now[path] === 'dir') { store.put({ timestamp: stat.mtime, mode: stat.mode }, path); return; }
      var entry = { timestamp: stat.mtime, mode: stat.mode, contents: bytes[path] };
      if (!/\/prefs\.txt$/.test(path)) { store.put(entry, path); return; }
      // Read and written in one transaction: no other page's write comes between.
      var req = store.get(path);
      req.onsuccess = function () {
        entry.contents = yapbozMergePrefs(req.result && req.result.contents, s.prefs[path], bytes[path]);
        store.put(entry, path);
      };
    });
    tx.oncomplete = function () {
      changed.forEach(function (p) {
        s.synced[p] = now[p];
        if (/\/prefs\.txt$/.test(p) && bytes[p]) s.prefs[p] = bytes[p];
      });
      done(null);
    };
    tx.onerror = tx.onabort = function () { done(tx.error || new Error('the copy was stopped')); };
  });
}

// One copy at a time; writes that arrive meanwhile are covered by one more copy afterwards.
Module.yapbozSync = function () {
  var s = Module.yapbozStorage;
  if (s.closed || !s.ready) return;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  yapbozCopy(function (err) {
    s.busy = false;
    if (err) { s.failures++; console.error('yapboz: data could not be stored: ' + err); }
    else s.copies++;
    if (s.again) { s.again = false; Module.yapbozSync(); }
  });
};
// True when everything written so far has reached IndexedDB.
Module.yapbozStored = function () {
  var s = Module.yapbozStorage;
  return !s.busy && !s.again;
};

// The page goes out of sight or away: the game saves what it would on losing focus, at once, and
// the copy starts before the page may be frozen or closed.
Module.yapbozSaveNow = function () {
  if (Module.yapbozStorage.closed) return;
  if (Module.calledRun && Module._yapboz_page_hidden) {
    try { Module._yapboz_page_hidden(); } catch (e) { console.error('yapboz: could not save: ' + e); }
  }
  Module.yapbozSync();
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.yapbozSaveNow();
});
window.addEventListener('pagehide', Module.yapbozSaveNow);

// Another page takes the game over: save, stop, and once the copy is stored, write nothing more.
// `unsaved`: the game was taken without asking (the lock stolen); the other page has read the
// store already, so this one must not write into it.
Module.yapbozStop = function (unsaved, done) {
  var s = Module.yapbozStorage;
  if (unsaved) s.closed = true;
  else Module.yapbozSaveNow();
  try { if (Module.pauseMainLoop) Module.pauseMainLoop(); } catch (e) {}
  try { if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.suspend(); } catch (e) {}
  var started = performance.now();
  (function wait() {
    if (s.closed || Module.yapbozStored() || performance.now() - started > 3000) { s.closed = true; done(); return; }
    setTimeout(wait, 20);
  })();
};

// --- Packs fetched after the first frame.
Module.yapbozPacks = { index: null, failed: false, state: {}, figures: {}, queue: [], keep: [], owner: {} };
function yapbozFetchBytes(url) {
  return fetch(url).then(function (r) {
    if (!r.ok) throw new Error(url + ': ' + r.status);
    return r.arrayBuffer();
  }).then(function (b) {
    Module.yapbozPacks.keep.push(url);
    if (Module.onPackFetched) Module.onPackFetched(url);
    return b;
  }).then(function (b) { return new Uint8Array(b); });
}
function yapbozPut(res, bytes) {
  var path = '/resources/' + res;
  if (FS.analyzePath(path).exists) return;
  FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  FS.writeFile(path, bytes);
}
// Starts fetching a pack (once); resolves when its files are in place.
function yapbozFetchPack(name) {
  var p = Module.yapbozPacks;
  if (p.state[name]) return p.state[name].promise;
  var st = p.state[name] = { done: false, failed: false };
  st.promise = yapbozFetchBytes('packs/' + name + '.pack').then(function (bytes) {
    var files = p.index.packs[name].files;
    Object.keys(files).forEach(function (res) { yapbozPut(res, bytes.subarray(files[res][0], files[res][0] + files[res][1])); });
    st.done = true;
  }).catch(function (e) { st.failed = true; console.warn('yapboz: pack ' + name + ' could not be fetched: ' + e); });
  return st.promise;
}
function yapbozPackPending(name) {
  var st = Module.yapbozPacks.state[name];
  return !st || (!st.done && !st.failed);
}
function yapbozIndex() {
  var p = Module.yapbozPacks;
  if (!p.indexed) p.indexed = fetch('packs.json').then(function (r) { if (!r.ok) throw new Error(r.status); return r.json(); })
    .then(function (index) { p.index = index; });
  return p.indexed;
}
// The faces of the other scripts, before anything else.
Module.yapbozFontsFirst = function () {
  return yapbozIndex().then(function () { return yapbozFetchPack('fonts'); })
    .catch(function (e) { console.warn('yapboz: packs.json could not be fetched: ' + e); });
};
// Resolves once every pack has come or failed.
Module.yapbozStartPacks = function (size) {
  var p = Module.yapbozPacks;
  if (p.all) return p.all;
  return p.all = yapbozIndex().then(function () {
    var index = p.index;
    p.size = index.figures[size] ? size : Object.keys(index.figures)[0];
    // What the next page shows first, then what a puzzle needs, then the rest.
    p.queue = ['fonts'].concat(index.categories.map(function (c) { return c + '-buttons'; }), ['puzzle'],
      index.categories.map(function (c) { return c + '-' + p.size; }), index.voices);
    p.queue.forEach(function (name) {
      Object.keys(index.packs[name].files).forEach(function (res) { p.owner[res.replace(/\.[^.\/]+$/, '')] = name; });
    });
    // One after another: what a scene asks for first has the line to itself.
    return p.queue.reduce(function (before, name) { return before.then(function () { return yapbozFetchPack(name); }); }, Promise.resolve());
  }).catch(function (e) { p.failed = true; console.warn('yapboz: packs.json could not be fetched: ' + e); });
};
// An automation script runs its frames in one go, with no fetch answered meanwhile: it starts
// with every pack there is.
Module.preRun.push(function () {
  if ((Module.arguments || []).indexOf('--script') < 0) return;
  addRunDependency('yapboz-packs');
  Module.yapbozStartPacks(Module.yapbozPictureSize).then(function () { removeRunDependency('yapboz-packs'); });
});
// Lines of resource paths (no extension) or folders ("Sesler/"): 1 while some are on their way.
Module.yapbozArriving = function (text) {
  var p = Module.yapbozPacks;
  if (p.failed) return 0;
  if (!p.size) return 1;
  var arriving = 0;
  text.split('\n').forEach(function (want) {
    if (!want) return;
    if (want.charAt(want.length - 1) === '/') {
      p.queue.forEach(function (name) {
        if (!yapbozPackPending(name)) return;
        var files = p.index.packs[name].files;
        for (var res in files) if (res.lastIndexOf(want, 0) === 0) { yapbozFetchPack(name); arriving = 1; return; }
      });
      return;
    }
    var name = p.owner[want];
    if (!name || !yapbozPackPending(name)) return;
    arriving = 1;
    // The puzzle's own figure alone first, then the rest of its category.
    var loose = p.index.figures[p.size][want + '.png'];
    if (loose && !p.figures[want]) {
      p.figures[want] = 'fetching';
      yapbozFetchBytes(loose).then(function (bytes) { yapbozPut(want + '.png', bytes); p.figures[want] = 'done'; })
        .catch(function () { p.figures[want] = 'failed'; })
        .then(function () { yapbozFetchPack(name); });
    }
    if (p.figures[want] === 'done') arriving = 0;
    else if (!loose || p.figures[want] === 'failed') yapbozFetchPack(name);
  });
  return arriving;
};

Module.yapbozFrames = { count: 0, first: 0 };
Module.yapbozFrameShown = function () {
  var f = Module.yapbozFrames;
  if (f.count++ === 0) {
    f.first = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
};

// The parent's photo picker: a file input the game opens from a tap in its photo panel (the tap's
// user activation lets the page open it). A chosen picture is written into /picked in the page's
// memory, where the game takes it (engine/platform/PickedFiles.cpp); it stays on the device.
// The page's build reads no JPEG itself, so the browser's own decoder turns a whole picture
// upright (its EXIF orientation) into a PNG of at most 2048 px; anything it should not vouch for
// (no picture, a JPEG cut short, more than 50 megapixels) goes to the game as it is, to be refused.
Module.preRun.push(function () { FS.mkdir('/picked'); });
Module.yapbozPicked = 0;
Module.yapbozUprightPng = function (file, bytes) {
  var n = bytes.length;
  var jpeg = n > 3 && bytes[0] === 0xFF && bytes[1] === 0xD8;
  if ((jpeg && !(bytes[n - 2] === 0xFF && bytes[n - 1] === 0xD9)) || typeof createImageBitmap !== 'function')
    return Promise.resolve(null);
  return createImageBitmap(file, { imageOrientation: 'from-image' }).then(function (bitmap) {
    if (bitmap.width * bitmap.height > 50e6) { bitmap.close(); return null; }
    var scale = Math.min(1, 2048 / Math.max(bitmap.width, bitmap.height));
    var canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(bitmap.width * scale));
    canvas.height = Math.max(1, Math.round(bitmap.height * scale));
    canvas.getContext('2d').drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    bitmap.close();
    return new Promise(function (resolve) { canvas.toBlob(resolve, 'image/png'); });
  }).then(function (blob) {
    return blob ? blob.arrayBuffer().then(function (b) { return new Uint8Array(b); }) : null;
  }).catch(function () { return null; });
};
Module.yapbozChoosePicture = function () {
  var input = document.getElementById('yapboz-photo-input');
  if (!input) {
    input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.id = 'yapboz-photo-input';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';
      if (!file || file.size > 64 * 1024 * 1024) return;
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        return Module.yapbozUprightPng(file, bytes).then(function (png) {
          var n = String(++Module.yapbozPicked).padStart(6, '0');
          FS.writeFile('/picked/' + n, png || bytes);
        });
      });
    });
    document.body.appendChild(input);
  }
  input.click();
};
