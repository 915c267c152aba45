// The one queue of events the reader's message loop takes, in arrival
// order: what the browser reports and what the reader posts to itself. The
// loop suspends while the queue is empty and is woken by the next event;
// events that come while the reader is busy (a message box is open, the
// state's lock is asked for) wait here for their turn.

// The event kinds of platform/web/web_platform.h.
const EV = { click: 1, menu: 2, key: 3, entryKey: 4, scroll: 5, timer: 6, posted: 7, resize: 8 };

const events = {
  queue: [],
  wakeUp: null,      // the suspended loop's, while it waits
  idleWaiters: [],   // whenIdle()'s promises
};

function enqueue(kind, a = 0, b = 0, c = 0, d = 0, e = 0) {
  const q = events.queue;
  // The page's scroll position and the viewport's size: only the latest counts.
  if ((kind === EV.scroll || kind === EV.resize) && q.length > 0 && q[q.length - 1][0] === kind) {
    q[q.length - 1][1] = a;
  } else if (kind === EV.timer && q.some(x => x[0] === EV.timer && x[1] === a)) {
    return;  // one pending tick per timer, as WM_TIMER
  } else {
    q.push([kind, a, b, c, d, e]);
  }
  const wakeUp = events.wakeUp;
  if (wakeUp) {
    events.wakeUp = null;
    wakeUp();  // the loop runs from here until it waits again
  }
}

qv.nextEvent = () => events.queue.shift() || null;
qv.post = (kind, a, b) => enqueue(kind, a, b);

qv.waitEvent = wakeUp => {
  syncView();  // the page shows where the reader left it
  events.wakeUp = wakeUp;
  const waiters = events.idleWaiters;
  events.idleWaiters = [];
  for (const resolve of waiters) resolve();
};

// Resolves once the reader has handled everything queued and waits for
// more, or has ended.
function whenIdle() {
  if ((events.wakeUp && events.queue.length === 0) || reader.exitCode !== null) return Promise.resolve();
  return new Promise(resolve => events.idleWaiters.push(resolve));
}

// Timers of the main window: a tick is queued every period until killed.
const timers = new Map();
qv.setTimer = (id, ms) => {
  clearInterval(timers.get(id));
  timers.set(id, setInterval(() => enqueue(EV.timer, id), Math.max(ms, 1)));
};
qv.killTimer = id => {
  clearInterval(timers.get(id));
  timers.delete(id);
};
