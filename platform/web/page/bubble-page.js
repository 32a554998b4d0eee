// The page's side of the game, run before the module starts: the saves folder on IndexedDB
// (loaded before main, flushed on request), the one tab that keeps progress, the page's own
// history entry for the Back key, a notice line, and the hooks a test or the page uses.

// The saves: /save is an IndexedDB file system. Only the tab holding the 'bubble-saves' lock
// writes it back, so two tabs of the game never mix their files; a second tab plays, says that
// its progress is not kept, and never overwrites the first one's.
Module.saves = {
  owner: false,
  syncing: false,
  again: false,
  waiters: [],
  flushes: 0,
  flush() {
    if (!this.owner) return;
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn('saves: cannot write to IndexedDB', error);
      this.syncing = false;
      this.flushes += 1;
      if (this.again) {
        this.again = false;
        this.flush();
        return;
      }
      const waiting = this.waiters;
      this.waiters = [];
      waiting.forEach((resolve) => resolve());
    });
  },
  // Resolves once no flush is under way or queued.
  settled() {
    return new Promise((resolve) => {
      if (!this.syncing) resolve();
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
