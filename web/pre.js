// Runs inside the game's module, before main(): the saves come from IndexedDB and the packs the
// page fetched go into the file system; main() starts only when both are done.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('kickline-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('kickline: the saves cannot be read from the browser storage: ' + err);
    removeRunDependency('kickline-saves');
  });
  (Module['klBootPacks'] || []).forEach(function (p) { Module['klInstallPack'](p.index, p.bytes); });
  Module['klBootPacks'] = null;
});

// Writes a pack's files into the file system; `bytes` is the whole pack.
Module['klInstallPack'] = function (index, bytes) {
  index.entries.forEach(function (e) {
    var path = e[0];
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(e[1], e[1] + e[2]));
  });
};

// Copies /save to IndexedDB. One copy at a time: a write during a copy asks for one more after it.
// Each copy is one IndexedDB transaction, so the store there is the old file or the new one.
var klSyncing = false, klSyncAgain = false;
Module['klSyncSaves'] = function () {
  if (klSyncing) { klSyncAgain = true; return; }
  klSyncing = true;
  FS.syncfs(false, function (err) {
    klSyncing = false;
    if (err) console.warn('kickline: the saves cannot be written to the browser storage: ' + err);
    if (Module['klSynced']) Module['klSynced']();
    if (klSyncAgain) { klSyncAgain = false; Module['klSyncSaves'](); }
  });
};
Module['klSyncIdle'] = function () { return !klSyncing && !klSyncAgain; };

// Browsers start sound only after a tap: the page calls this inside the first one.
Module['klResumeAudio'] = function () {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume();
  }
};
