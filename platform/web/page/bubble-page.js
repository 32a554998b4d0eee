// The page's side of the game, run before the module starts: the saves folder on IndexedDB
// (loaded before main, flushed on request), the one tab that keeps progress, the page's own
// history entry for the Back key, a notice line, and the hooks a test or the page uses.

// The saves: /save is an IndexedDB file system, read before main and written back on request.
// A write compares the folder with what this tab knows IndexedDB to hold and starts one
// transaction for the difference at once, in the caller's turn: a page being closed still
// gets its last save written (a write that first asked IndexedDB what it holds would never get
// its answer). Only the tab holding the 'bubble-saves' lock writes, so two tabs of the game
// never mix their files; a second tab plays, says that its progress is not kept, and never
// overwrites the first one's.
Module.saves = {
  owner: false,
  stored: null, // {path: entry} as IndexedDB holds it; null when unknown (a write failed)
  pending: 0,
  waiters: [],
  flushes: 0,
  // Every folder and file under /save in IndexedDB's form: {timestamp, mode[, contents]}, the
  // contents a copy.
  localEntries() {
    const entries = {};
    const folders = ['/save'];
    while (folders.length) {
      const folder = folders.pop();
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          folders.push(path);
          entries[path] = { timestamp: stat.mtime, mode: stat.mode };
        } else if (FS.isFile(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
        }
      }
    }
    return entries;
  },
  flush() {
    if (!this.owner) return;
    const db = IDBFS.dbs['/save'];
    if (!db || !this.stored) {
      this.flushThroughIdbfs();
      return;
    }
    const local = this.localEntries();
    const stored = this.stored;
    const sameEntry = (a, b) => !!b && a.mode === b.mode && (!a.contents ? !b.contents :
      !!b.contents && a.contents.length === b.contents.length && a.contents.every((byte, i) => byte === b.contents[i]));
    const changed = Object.keys(local).filter((path) => !sameEntry(local[path], stored[path])).sort();
    const gone = Object.keys(stored).filter((path) => !(path in local)).sort().reverse();
    if (!changed.length && !gone.length) {
      this.flushes += 1;
      return;
    }
    try {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      changed.forEach((path) => store.put(local[path], path));
      gone.forEach((path) => store.delete(path));
      // Committed now rather than when this turn ends: a closing tab may have no later turn.
      if (transaction.commit) transaction.commit();
      this.begin();
      transaction.oncomplete = () => this.end();
      transaction.onabort = () => {
        console.warn('saves: cannot write to IndexedDB', transaction.error);
        this.stored = null;
        this.end();
      };
      this.stored = local;
    } catch (error) {
      console.warn('saves: cannot write to IndexedDB', error);
      this.stored = null;
    }
  },
  // IndexedDB's own comparison, when this tab does not know what it holds.
  flushThroughIdbfs() {
    const local = this.localEntries();
    this.begin();
    FS.syncfs(false, (error) => {
      if (error) console.warn('saves: cannot write to IndexedDB', error);
      else this.stored = local;
      this.end();
    });
  },
  begin() {
    this.pending += 1;
  },
  end() {
    this.pending -= 1;
    this.flushes += 1;
    if (this.pending) return;
    const waiting = this.waiters;
    this.waiters = [];
    waiting.forEach((resolve) => resolve());
  },
  // Resolves once no write is under way.
  settled() {
    return new Promise((resolve) => {
      if (!this.pending) resolve();
      else this.waiters.push(resolve);
    });
  },
};

Module.showNotice = (text) => {
  const notice = document.getElementById('notice');
  if (!notice) return;
  notice.textContent = text;
  notice.style.display = 'block';
};

function takeSavesLock() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks
      .request('bubble-saves', { ifAvailable: true }, (lock) => {
        resolve(!!lock);
        // Held for as long as the page lives.
        return lock ? new Promise(() => {}) : undefined;
      })
      .catch(() => resolve(false));
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency('bubble-saves');
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  takeSavesLock().then((owner) => {
    Module.saves.owner = owner;
    if (!owner) Module.showNotice('The game is open in another tab: progress made here is not kept.');
    FS.syncfs(true, (error) => {
      if (error) console.warn('saves: cannot read IndexedDB', error);
      else Module.saves.stored = Module.saves.localEntries(); // what was read is what it holds
      removeRunDependency('bubble-saves');
    });
  });
});

// The browser's Back: one history entry of the page's own is kept while the game runs; going
// back past it is the game's Back key, and the entry is put back.
Module.history = {
  kept: false,
  keep() {
    if (this.kept) return;
    this.kept = true;
    history.pushState({ bubble: true }, '');
    window.addEventListener('popstate', () => {
      if (!this.kept) return;
      history.pushState({ bubble: true }, '');
      Module._bubbleHistoryBack();
    });
  },
  release() {
    if (!this.kept) return;
    this.kept = false;
    history.back();
  },
};

// The hooks: the state dump (the same JSON as the desktop's --dump-state), where a widget or a
// design point lies on the canvas (canvas pixels), the frames stepped and shown, and a promise
// that the saves have reached IndexedDB.
Module.gameStarted = () => {
  window.bubble.started = true;
};
// (This file also runs in the module's workers, which have no window.)
if (typeof window === 'object') window.bubble = {
  started: false,
  state: () => JSON.parse(Module.ccall('bubbleStateJson', 'string', [], [])),
  pressPoint: (name) => {
    const text = Module.ccall('bubblePressPoint', 'string', ['string'], [name]);
    return text ? JSON.parse(text) : null;
  },
  pagePoint: (x, y) => JSON.parse(Module.ccall('bubblePagePoint', 'string', ['number', 'number'], [x, y])),
  framesStepped: () => Module.ccall('bubbleFramesStepped', 'number', [], []),
  framesShown: () => Module.ccall('bubbleFramesShown', 'number', [], []),
  ownsSaves: () => Module.saves.owner,
  savesFlushed: () => Module.saves.settled(),
  saveFlushes: () => Module.saves.flushes,
};
