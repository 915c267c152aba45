// The browser reader's benchmark (reported in docs/web.md and
// docs/robustness.md, not a timed test):
//   - click to painted page: 1,000 random clicks on the carried book's
//     hotwords and bar buttons, each timed with performance.now from the
//     click through the reader's handling and the DOM update to the page
//     laid out (style and layout forced), median and 99th percentile;
//   - file open to first painted page: navigation start to the first page
//     drawn, and to the frame after it, median of ten fresh opens;
//   - the file's size, and the memory the page holds after the clicks.
//
//   node tests/web/bench.mjs --html build/web/platform/web/gamebook-reader.html
//        --modules build/tests/web-node [--clicks 1000] [--seed 1]
import { statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const o = { chromium: '/usr/bin/chromium', clicks: '1000', seed: '1' };
for (let i = 2; i < process.argv.length; i += 2) o[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const { chromium } = createRequire(join(resolve(o.modules), 'package.json'))('playwright-core');
const url = pathToFileURL(resolve(o.html)).href;

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
const ms = v => `${v.toFixed(2)} ms`;

const browser = await chromium.launch({ executablePath: o.chromium, args: ['--disable-background-networking'] });
try {
  // Open to first page, fresh profile each time.
  const opens = [];
  for (let i = 0; i < 10; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('qv-first-page').length > 0);
    opens.push(await page.evaluate(() => new Promise(done => requestAnimationFrame(() => {
      const drawn = performance.getEntriesByName('qv-first-page')[0].startTime;
      setTimeout(() => done({ drawn, frame: performance.now() }), 0);
    }))));
    await context.close();
  }
  const drawn = opens.map(x => x.drawn).sort((a, b) => a - b);
  const framed = opens.map(x => x.frame).sort((a, b) => a - b);

  // Random clicks, from the story's first page.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('qv-first-page').length > 0);
  const result = await page.evaluate(async ([n, seed]) => {
    let state = seed >>> 0;
    const random = () => (state = (Math.imul(state, 1103515245) + 12345) >>> 0) / 4294967296;
    const settle = () => new Promise(done => setTimeout(done, 0));
    const times = [];
    let boxes = 0;
    while (times.length < n) {
      const box = document.querySelector('dialog[open]');
      if (box) {
        boxes++;
        box.querySelector('button').click();
        await settle();
        continue;
      }
      const buttons = Array.from(document.querySelectorAll('.qv-page button, .qv-fixed button'))
        .filter(b => !b.disabled && b.getClientRects().length > 0);
      if (buttons.length === 0) {
        await settle();  // the intro's pages wait for their timer
        continue;
      }
      const button = buttons[Math.floor(random() * buttons.length)];
      const start = performance.now();
      button.click();  // the reader handles it before click() returns
      document.querySelector('.qv-page')?.getBoundingClientRect();
      times.push(performance.now() - start);
      await settle();
    }
    return { times, boxes, heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
             nodes: document.getElementsByTagName('*').length };
  }, [Number(o.clicks), Number(o.seed)]);
  const times = result.times.sort((a, b) => a - b);
  console.log(`file size: ${statSync(resolve(o.html)).size} bytes`);
  console.log(`open to first page drawn: median ${ms(percentile(drawn, 0.5))} (${ms(drawn[0])} to ${ms(drawn[drawn.length - 1])}); ` +
              `to the frame after it: median ${ms(percentile(framed, 0.5))}`);
  console.log(`click to page laid out, ${times.length} clicks: median ${ms(percentile(times, 0.5))}, ` +
              `p99 ${ms(percentile(times, 0.99))}, max ${ms(times[times.length - 1])} (${result.boxes} message boxes answered)`);
  console.log(`after the clicks: JavaScript heap ${(result.heap / 1048576).toFixed(1)} MB, ${result.nodes} elements`);
} finally {
  await browser.close();
}
