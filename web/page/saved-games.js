// "Saved games" in the browser: the game writes its files to Emscripten's in-memory file
// system, and this keeps them in IndexedDB in IDBFS's own store (IDBFS.getDB and its entries).
// Not IDBFS's own syncfs: it mirrors a whole folder, deleting in the store what this tab does
// not know, so a second tab would lose the first one's saves. Here a tab only ever adds or
// replaces the files it wrote (the last writer of a name wins, as on a disk), and takes in
// what other tabs wrote before the game looks at the folder again.
'use strict';

class SavedGames {
  // The folder the game's working directory holds: its path is also IDBFS's database name.
  static home = '/cellbound';
  static folder = '/cellbound/Saved games';

  constructor(module) {
    this.FS = module.FS;
    this.IDBFS = module.FS.filesystems.IDBFS;
    // The modification time of each file as this tab last stored or loaded it.
    this.known = new Map();
    // Set when the browser refuses its storage: the files stay in memory only.
    this.memoryOnly = false;
  }

  // Before the game starts: its working directory, kept in IndexedDB. When the game flushes a
  // file or the folder to the disk (fsync, as each save does before it reports success),
  // Emscripten syncs the file system; here that stores the saved games, and a failure fails
  // the save as a full disk would.
  mount() {
    const fileSystem = Object.create(this.IDBFS);
    fileSystem.syncfs = (mount, populate, done) => {
      if (this.memoryOnly) return done(null);
      this.store().then(() => done(null), (error) => done(error));
    };
    this.FS.mkdir(SavedGames.home);
    this.FS.mount(fileSystem, {}, SavedGames.home);
    this.FS.chdir(SavedGames.home);
  }

  // The saved games' names, as the game lists them.
  names() {
    return this.files().map((file) => file.name).sort();
  }

  read(name) {
    return this.FS.readFile(`${SavedGames.folder}/${name}`);
  }

  has(name) {
    return this.files().some((file) => file.name === name);
  }

  // Puts a file into the folder and stores it at once.
  async add(name, bytes) {
    this.makeFolder();
    this.FS.writeFile(`${SavedGames.folder}/${name}`, bytes);
    await this.store();
  }

  // Stores every file the game wrote since the last call; resolves once IndexedDB holds them.
  async store() {
    const changed = this.files().filter((file) => this.known.get(file.path) !== file.time);
    if (changed.length === 0) return;
    const db = await this.database();
    const transaction = db.transaction([this.IDBFS.DB_STORE_NAME], 'readwrite');
    const store = transaction.objectStore(this.IDBFS.DB_STORE_NAME);
    const folder = this.FS.stat(SavedGames.folder);
    store.put({ timestamp: folder.mtime, mode: folder.mode }, SavedGames.folder);
    for (const file of changed) {
      const stat = this.FS.stat(file.path);
      store.put({ timestamp: stat.mtime, mode: stat.mode, contents: this.FS.readFile(file.path) }, file.path);
    }
    await completed(transaction);
    for (const file of changed) this.known.set(file.path, file.time);
  }

  // Takes in the files that IndexedDB holds in another version than this tab's: the ones other
  // tabs saved or imported. Nothing is removed.
  async load() {
    const db = await this.database();
    const transaction = db.transaction([this.IDBFS.DB_STORE_NAME], 'readonly');
    const store = transaction.objectStore(this.IDBFS.DB_STORE_NAME);
    const stamps = await new Promise((resolve, reject) => {
      const found = [];
      const request = store.index('timestamp').openKeyCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve(found);
        found.push({ path: cursor.primaryKey, time: cursor.key.getTime() });
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    });
    const wanted = stamps.filter(
      ({ path, time }) => isSavedGamePath(path) && this.known.get(path) !== time);
    const entries = await Promise.all(wanted.map(({ path }) => requested(store.get(path))));
    entries.forEach((entry, index) => {
      if (!entry || !entry.contents) return;
      const { path } = wanted[index];
      this.makeFolder();
      this.FS.writeFile(path, entry.contents);
      this.FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
      this.known.set(path, entry.timestamp.getTime());
    });
  }

  // Stores what the game wrote and takes in what others did: before each line reaches the game.
  async synchronise() {
    await this.store();
    await this.load();
  }

  // The plain files in the folder: name, path and modification time.
  files() {
    let names;
    try {
      names = this.FS.readdir(SavedGames.folder);
    } catch {
      return [];
    }
    const files = [];
    for (const name of names) {
      const path = `${SavedGames.folder}/${name}`;
      const stat = this.FS.stat(path);
      if (this.FS.isFile(stat.mode)) files.push({ name, path, time: stat.mtime.getTime() });
    }
    return files;
  }

  makeFolder() {
    if (!this.FS.analyzePath(SavedGames.folder).exists) this.FS.mkdir(SavedGames.folder);
  }

  database() {
    return new Promise((resolve, reject) => {
      this.IDBFS.getDB(SavedGames.home, (error, db) => (error ? reject(error) : resolve(db)));
    });
  }
}

// A file right in the folder: the game's unfinished saves are in a folder of their own.
function isSavedGamePath(path) {
  const prefix = `${SavedGames.folder}/`;
  return path.startsWith(prefix) && !path.slice(prefix.length).includes('/');
}

function completed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
}

function requested(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
