// Starting the reader: the media and the font first, then the module,
// whose main() runs the reader until it ends. window.gamebookReader is
// what the page tells about the run (tests and benchmarks read it):
//   exitCode   null while the reader runs, then its exit code
//   whenIdle() a promise, resolved once the reader has handled every event
//              so far and the page shows the result
// The URL parameter seed=N fixes the dice: the clock the reader seeds its
// random generator from then reads N × 60 milliseconds, so every run with
// the same N rolls the same numbers.

const reader = { module: null, run: 0, exitCode: null, whenIdle };
window.gamebookReader = reader;

const seed = new URLSearchParams(location.search).get('seed');
qv.tickCount = seed !== null && /^\d{1,9}$/.test(seed) ? () => Number(seed) * 60 : () => Date.now();

qv.browserVersion = () => {
  const m = /(?:Chrome|Chromium|Firefox|Version)\/(\d+)(?:\.(\d+))?/.exec(navigator.userAgent);
  return m ? [Number(m[1]), Number(m[2] || 0)] : [0, 0];
};

// The page may be hidden or closed at any moment (a phone's browser ends
// hidden pages without a word): the state is written then, as at a quit.
function writeState() {
  if (reader.module && reader.run) reader.module._qvw_write_state(reader.run);
}
qv.started = run => { reader.run = run; };
window.addEventListener('pagehide', e => {
  writeState();
  if (!e.persisted) releaseLocks();
});
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writeState();
});

function cannotStart(problem) {
  const panel = element('div', 'qv-ended', document.body);
  panel.setAttribute('role', 'alert');
  element('p', null, panel).textContent = 'The book cannot be opened in this browser: ' + problem;
  reader.exitCode = -1;
}

(async () => {
  try {
    if (typeof DecompressionStream === 'undefined' || typeof FontFace === 'undefined')
      throw new Error('it is too old (it has no DecompressionStream or FontFace).');
    await readMedia();
    performance.mark('qv-media-read');
    await loadFonts();
    performance.mark('qv-fonts-loaded');
    reader.module = await createReader({
      qv,
      print: text => console.log(text),
      printErr: text => console.warn(text),
      onAbort: what => cannotStart(String(what)),
    });
  } catch (e) {
    cannotStart(e && e.message ? e.message : String(e));
  }
})();
