// The state file's home: the browser's storage, one entry per book under
// its own key, the bytes as base64; held by one page at a time through the
// browser's locks (Web Locks), so that a second tab of the same book is
// refused as a second copy of the reader is.

const storage = (() => {
  try {
    const s = window.localStorage;
    const probe = 'gamebook-reader:probe';
    s.setItem(probe, '1');
    s.removeItem(probe);
    return s;
  } catch (e) {
    return null;  // storage refused: the place is kept only while the page is open
  }
})();
const memoryStorage = new Map();

function toBase64(bytes) {
  let s = '';
  for (let at = 0; at < bytes.length; at += 4096)
    s += String.fromCharCode.apply(null, bytes.subarray(at, at + 4096));
  return btoa(s);
}

qv.storageLoad = key => {
  const text = storage ? storage.getItem(key) : (memoryStorage.has(key) ? memoryStorage.get(key) : null);
  if (text === null) return null;
  try {
    return fromBase64(text);
  } catch (e) {
    return new Uint8Array(0);  // not ours: read as an empty file, written whole at the next save
  }
};

qv.storageStore = (key, bytes) => {
  try {
    if (storage) storage.setItem(key, toBase64(bytes));
    else memoryStorage.set(key, toBase64(bytes));
    return true;
  } catch (e) {
    return false;
  }
};

const heldLocks = new Map();  // key → release
const LOCK_WAIT_MS = 1500;

qv.lock = (key, answer) => {
  const reply = held => queueMicrotask(() => answer(held));
  if (heldLocks.has(key)) return reply(false);
  const locks = navigator.locks;
  if (!locks || !locks.request) return broadcastLock(key, reply);
  // A page that is being replaced by its own reload may hold the lock a
  // moment longer: wait for it that long, then refuse.
  const giveUp = new AbortController();
  const timer = setTimeout(() => giveUp.abort(), LOCK_WAIT_MS);
  locks.request(key, { signal: giveUp.signal }, lock => {
    clearTimeout(timer);
    // Held until released, or until the page goes.
    return new Promise(release => {
      heldLocks.set(key, release);
      reply(true);
    });
  }).catch(e => {
    clearTimeout(timer);
    if (e && e.name === 'AbortError') reply(false);
    else broadcastLock(key, reply);  // locks refused here (an opaque origin)
  });
};

// The page is going for good: its locks go now, not when the browser gets
// round to it, so that the page that replaces it finds them free.
function releaseLocks() {
  for (const key of Array.from(heldLocks.keys())) qv.unlock(key);
}

qv.unlock = key => {
  const release = heldLocks.get(key);
  heldLocks.delete(key);
  if (release) release();
};

// Where the page has no Web Locks (served over plain http from elsewhere
// than this machine): the pages of the same place ask each other, and one
// that holds the state answers. Two pages opened in the same moment may
// both miss the answer.
const LOCK_QUESTION_MS = 250;
function broadcastLock(key, reply) {
  let channel;
  try {
    channel = new BroadcastChannel('gamebook-reader-locks');
  } catch (e) {
    heldLocks.set(key, () => {});
    return reply(true);
  }
  let taken = false;
  channel.onmessage = m => { if (m.data && m.data.held === key) taken = true; };
  channel.postMessage({ ask: key });
  setTimeout(() => {
    if (taken) {
      channel.close();
      return reply(false);
    }
    channel.onmessage = m => {
      if (m.data && m.data.ask === key && heldLocks.has(key)) channel.postMessage({ held: key });
    };
    heldLocks.set(key, () => channel.close());
    reply(true);
  }, LOCK_QUESTION_MS);
}
