// The kept game in the browser: the game keeps the game under way in
// $XDG_STATE_HOME/cellbound/kept.sav each time it shows a room screen, and removes it when the
// game is completed; `cellbound --continue` takes it up again. Here XDG_STATE_HOME is /state in
// the game's memory, and this mirrors the one file into a database of its own in IndexedDB
// (apart from the saved games: a kept game is no saved game and never shows in their listing).
'use strict';

class KeptGame {
  static home = '/state';
  static folder = '/state/cellbound';
  static file = '/state/cellbound/kept.sav';
  static database = 'cellbound-kept';
  static store = 'games';
  static key = 'kept.sav';

  constructor(module) {
    this.FS = module.FS;
    this.IDBFS = module.FS.filesystems.IDBFS;
    // The modification time of the file as last stored, or null when the store holds none.
    this.known = null;
    // Set when the browser refuses its storage: the kept game stays in memory only.
    this.memoryOnly = false;
  }

  // The kept game's bytes as the browser holds them, or null; with no game module needed.
  static async read() {
    const db = await KeptGame.open();
    try {
      const entry = await keptRequest(db.transaction(KeptGame.store).objectStore(KeptGame.store).get(KeptGame.key));
      return entry && entry.contents ? entry : null;
    } finally {
      db.close();
    }
  }

  static open() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(KeptGame.database, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(KeptGame.store);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the database is held by another tab'));
    });
  }

  // Before the game starts: XDG_STATE_HOME and its folder, holding the kept game if there is
  // one (`entry` from read()). When the game flushes the file to the disk, Emscripten syncs its
  // mount: that stores the kept game at once.
  mount(environment, entry) {
    environment.XDG_STATE_HOME = KeptGame.home;
    const fileSystem = Object.create(this.IDBFS);
    fileSystem.syncfs = (mount, populate, done) => {
      if (this.memoryOnly) return done(null);
      this.store().then(() => done(null), (error) => done(error));
    };
    this.FS.mkdir(KeptGame.home);
    this.FS.mount(fileSystem, {}, KeptGame.home);
    if (entry) {
      this.FS.mkdir(KeptGame.folder);
      this.FS.writeFile(KeptGame.file, entry.contents);
      const time = entry.time || Date.now();
      this.FS.utime(KeptGame.file, time, time);
      this.known = this.FS.stat(KeptGame.file).mtime.getTime();
    }
  }

  // Whether the game's memory holds a kept game now.
  exists() {
    return this.FS.analyzePath(KeptGame.file).exists;
  }

  // Mirrors the file into IndexedDB: stored when the game wrote it anew, removed when the game
  // removed it. Resolves once IndexedDB holds what the game's memory does.
  async store() {
    const time = this.exists() ? this.FS.stat(KeptGame.file).mtime.getTime() : null;
    if (time === this.known) return;
    const db = await KeptGame.open();
    try {
      const transaction = db.transaction(KeptGame.store, 'readwrite');
      const games = transaction.objectStore(KeptGame.store);
      if (time === null) {
        games.delete(KeptGame.key);
      } else {
        games.put({ contents: this.FS.readFile(KeptGame.file), time }, KeptGame.key);
      }
      await new Promise((resolve, reject) => {
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error);
      });
    } finally {
      db.close();
    }
    this.known = time;
  }
}

function keptRequest(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
