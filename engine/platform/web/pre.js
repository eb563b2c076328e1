// Runs in the page before the game starts: the data folder lives in the browser's IndexedDB.
// The game writes its files into memory as usual; after each write the folder is copied to
// IndexedDB, and at start the copy is read back before main() runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/data';
  ENV.XDG_DATA_HOME = dir;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('yapboz-storage');
  FS.syncfs(true, function (err) {
    // Private windows may refuse storage: the game still runs, it just forgets.
    if (err) console.error('yapboz: stored data could not be read: ' + err);
    removeRunDependency('yapboz-storage');
  });
});

// One copy at a time; writes that arrive meanwhile are covered by one more copy afterwards.
Module.yapbozStorage = { busy: false, again: false, copies: 0, failures: 0 };
Module.yapbozSync = function () {
  var s = Module.yapbozStorage;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  FS.syncfs(false, function (err) {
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
