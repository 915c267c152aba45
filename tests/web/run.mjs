// The browser reader's tests: Playwright driving Debian's Chromium against
// the built page, opened from disk (file://) and from a local static
// server. Registered with CTest (tests/web.cmake); by hand:
//
//   node tests/web/run.mjs --html build/web/platform/web/gamebook-reader.html
//        --book resources/book/grellhaven.book --modules build/tests/web-node
//        --artifacts build/tests/web-artifacts [--only TEXT]
//
// The screenshots (desktop and phone) are left in the artifacts directory.
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { findParagraph, readBook, stateImage, titleOf, waveShape } from './book.mjs';
import { ReaderPage } from './reader_page.mjs';
import { decodeBmp } from '../../platform/web/pack.mjs';
import { decodePng } from './png.mjs';

function options(argv) {
  const o = { chromium: '/usr/bin/chromium' };
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const needed of ['html', 'book', 'modules', 'artifacts'])
    if (!o[needed]) throw new Error(`--${needed} is missing`);
  return o;
}

const o = options(process.argv.slice(2));
const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(join(resolve(o.modules), 'package.json'))('playwright-core');
const book = readBook(o.book);
const html = resolve(o.html);
const fileUrl = pathToFileURL(html).href;
mkdirSync(o.artifacts, { recursive: true });

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function equal(actual, expected, what) {
  if (actual !== expected) throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// The reader's place and variables as a state image holds them.
const resumeParagraph = bytes => bytes.readInt16LE(0);
const valueBytes = (bytes, variable) => [bytes[32 + 20 * variable + 6], bytes[32 + 20 * variable + 7]];

// A paragraph's text with its commands and conditional braces taken out.
const plain = text => text.replace(/<[^>]*>/g, ' ').replace(/[{}]/g, ' ').replace(/\s+/g, ' ').trim();

// Every test gets a fresh browser context: its own storage, as a new profile.
async function withContext(browser, contextOptions, body) {
  const context = await browser.newContext(contextOptions);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

// A blank page of the same origin as the reader's file, to store a state in.
const blankFile = join(o.artifacts, 'blank.html');
writeFileSync(blankFile, '<!DOCTYPE html><title>blank</title>');

// A tab of the reader, from a state image when one is given (the place it
// resumes at, stored first from a blank page of the same origin), with the
// query given (?seed=N fixes the dice).
async function openReader(context, { state = null, query = '', url = fileUrl } = {}) {
  if (state) {
    const blank = await context.newPage();
    await blank.goto(url.startsWith('file:') ? pathToFileURL(blankFile).href : new URL('/blank', url).href);
    await blank.evaluate(([key, value]) => localStorage.setItem(key, value), [book.storageKey, state.toString('base64')]);
    await blank.close();
  }
  const page = await context.newPage();
  const r = new ReaderPage(page, book);
  await page.goto(url + query);
  await r.started();
  return r;
}

// Whether the element is in the page's view: inside the scrolled area and
// above the bar.
const inView = locator => locator.evaluate(e => {
  const view = document.querySelector('.qv-scroller').getBoundingClientRect();
  const bar = document.querySelector('.qv-fixed button');
  const bottom = bar ? bar.getBoundingClientRect().top : view.bottom;
  const r = e.getBoundingClientRect();
  return r.height > 0 && r.top >= view.top && r.bottom <= bottom;
});

async function showsParagraph(r, paragraph) {
  const title = titleOf(book, paragraph);
  check(title, `paragraph ${paragraph} has no title to know it by`);
  await r.waitForText(title);
}

const DICE = findParagraph(book, /<d "[^"]+" \(\d+\) \d+ \(\d+\) \d+ \d+>/);
const ANSWER = findParagraph(book, /<S \(/);
const SOUND = findParagraph(book, /^<A \d+> <H>/);
const STORY_START = 152;

const cases = [
  ['the intro plays through its timers to the credits page; Next and a hotword lead into the story', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context);
      equal(await r.text(), 'Presents', 'the presents page');
      await r.waitForText(book.title, 8000, true);  // the title page, on the timer
      await r.waitForText('author:', 8000);   // then the credits
      await r.click(r.barButton('Next'));
      await r.waitForText('For three hundred years');
      await r.click(r.hotword('Begin the story'));
      await showsParagraph(r, STORY_START);
      equal(r.errors.join('\n'), '', 'errors in the page');
    })],

  ['a dice roll with a fixed seed always lands on the same band', async browser => {
    const bands = (book.paragraphs.get(DICE).match(/<d "[^"]+" \(\d+\) (\d+) \(\d+\) (\d+) (\d+)>/)).slice(1, 4)
      .map(n => titleOf(book, Number(n) + 1));
    const roll = async seed => withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, DICE), query: `?seed=${seed}` });
      const before = await r.text();
      await r.click(r.hotword(/^(Fight|Throw)/));
      check(await r.text() !== before, 'the roll led nowhere');
      const text = await r.text();
      const band = bands.findIndex(t => text.includes(t));
      check(band >= 0, `after the roll the page shows none of ${bands.join(', ')}`);
      return band;
    });
    const seeds = [1, 2, 3, 4, 5, 6, 7, 8];
    const first = [];
    for (const seed of seeds) first.push(await roll(seed));
    for (const seed of seeds.slice(0, 3)) equal(await roll(seed), first[seed - 1], `the band of seed ${seed} again`);
    check(new Set(first).size > 1, `eight seeds all rolled band ${first[0]}`);
  }],

  ['a typed answer is confirmed with Enter or Tab, and the box takes no more than its limit', async browser => {
    const targets = book.paragraphs.get(ANSWER).match(/<S \((.*?)\) (\d+) .*?(\d+)>/);
    const [right, success, failure] = [targets[1], Number(targets[2]) + 1, Number(targets[3]) + 1];
    for (const [typed, key, paragraph] of [[right, 'Enter', success], ['lantern', 'Enter', failure],
                                           [right.toUpperCase(), 'Tab', success]]) {
      await withContext(browser, {}, async context => {
        const r = await openReader(context, { state: stateImage(book, ANSWER) });
        const box = r.page.getByRole('textbox', { name: 'Answer' });
        await box.pressSequentially(typed);
        await box.press(key);
        await r.idle();
        await showsParagraph(r, paragraph);
      });
    }
    await withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, ANSWER) });
      const box = r.page.getByRole('textbox', { name: 'Answer' });
      const limit = await box.evaluate(e => e.maxLength);
      check(limit > 0 && limit < 40, `the box's limit is ${limit}`);
      await box.pressSequentially('x'.repeat(limit + 5));
      equal((await box.inputValue()).length, limit, 'what the box took');
      await showsParagraph(r, ANSWER);  // typing answers nothing
    });
  }],

  ["the menu's Start at the Beginning asks first: No stays, Yes starts the book again", async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      await r.menu('Start at the Beginning');
      const box = r.dialog();
      equal(await box.getByRole('heading').textContent(), 'Beginning of Book', 'the caption');
      check((await box.textContent()).includes('Do you really want to start again?'), 'the question');
      await r.answerBox('No');
      await showsParagraph(r, STORY_START);
      await r.menu('Start at the Beginning');
      await r.answerBox('Yes');
      await r.waitForText('For three hundred years');
    })],

  ["the menu holds the reader's items and letters: Alt+M and a letter choose, Exit closes and writes the state", async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      await r.page.keyboard.press('Alt+M');
      const menu = r.page.getByRole('menu');
      await menu.waitFor();
      const items = await menu.getByRole('menuitem').evaluateAll(es =>
        es.map(e => `${e.textContent}/${e.getAttribute('aria-keyshortcuts')}`));
      equal(items.join('; '), ['Start at the Beginning/B', 'Information/I', 'Restart/R', 'Objective/O', 'Sounds/S',
                                'Hints/H', 'About .../A', 'Credits/C', 'Exit/E'].join('; '), 'the menu');
      await r.page.keyboard.press('o');
      await r.idle();
      await showsParagraph(r, 4);  // the objective
      check(await menu.isHidden(), 'the menu stays open');
      await r.page.keyboard.press('Alt+M');
      await r.page.keyboard.press('Escape');
      check(await menu.isHidden(), 'Escape leaves the menu open');
      await r.menu('Exit');
      await r.page.waitForFunction(() => gamebookReader.exitCode === 0);
      check((await r.page.getByRole('status').textContent()).includes('closed'), 'the ended page');
      const stored = await r.stored();
      equal(stored.length, book.stateSize, 'the state written at the exit');
      equal(resumeParagraph(stored), STORY_START, 'the paragraph written: the return paragraph, not the side trip');
    })],

  ['a double click on a hotword acts once, though the next page puts a hotword under it', async browser => {
    // Pages whose first hotword leads to a page with about as much text
    // before its own: tried until one puts a hotword where the first was.
    const before = text => text.slice(0, text.search(/<M "/)).replace(/<[^>]*>/g, '').length;
    const candidates = [];
    for (const [p, text] of book.paragraphs) {
      const m = /<M "([^"]+)" (\d+)>/.exec(text);
      const next = m && book.paragraphs.get(Number(m[2]) + 1);
      if (next && /<M "/.test(next) && Math.abs(before(text) - before(next)) < 40 && titleOf(book, Number(m[2]) + 1))
        candidates.push({ p, label: m[1], q: Number(m[2]) + 1 });
    }
    const tall = { viewport: { width: 1024, height: 1400 } };  // no scrolling to reach the hotwords
    let found = null;
    for (const c of candidates.slice(0, 30)) {
      found = await withContext(browser, tall, async context => {
        const r = await openReader(context, { state: stateImage(book, c.p) });
        const box = await r.hotword(c.label).boundingBox();
        if (!box || !(await inView(r.hotword(c.label)))) return null;
        const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        await r.click(r.hotword(c.label));
        const under = await r.page.evaluate(({ x, y }) => !!document.elementFromPoint(x, y)?.closest('.qv-hotword'), at);
        return under ? { ...c, at } : null;
      });
      if (found) break;
    }
    check(found, 'no page of the book puts a hotword where the one before it was');
    await withContext(browser, tall, async context => {
      const r = await openReader(context, { state: stateImage(book, found.p) });
      await r.page.mouse.dblclick(found.at.x, found.at.y);
      await r.idle();
      equal(await r.page.locator('.qv-page .qv-text').first().textContent(), titleOf(book, found.q),
            `the page after a double click on "${found.label}" (paragraph ${found.p})`);
    });
  }],

  ['a restart point takes the reader back; the version page names the browser', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });  // it records point 0
      await r.click(r.hotword('Climb to the lamp room'));
      await r.click(r.barButton('Restart'));
      const point = /<u \*0 "([^"]+)">/.exec(book.paragraphs.get(3))[1];
      await r.click(r.hotword(point));
      await showsParagraph(r, STORY_START);
      await r.menu('About ...');
      const version = /Chrom(?:e|ium)\/(\d+)\.(\d+)/.exec(await r.page.evaluate(() => navigator.userAgent));
      check((await r.text()).includes(`; O ${version[1]}.${version[2]}`), `the version page: ${await r.text()}`);
    })],

  ['Rtrn comes back from a side trip to the main story', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      check(await r.barButton('Return').isDisabled(), 'Rtrn is enabled in the main story');
      await r.click(r.barButton('Information'));
      check(!(await r.text()).includes(titleOf(book, STORY_START)), 'the side trip shows the story page');
      await r.click(r.barButton('Return'));
      await showsParagraph(r, STORY_START);
      check(await r.barButton('Return').isDisabled(), 'Rtrn stays enabled');
    })],

  ['<A n> starts its sound, and the sound page silences the book', async browser =>
    withContext(browser, {}, async context => {
      // Every buffer the page starts playing, by its length and rate.
      await context.addInitScript(() => {
        window.qvStarted = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
          window.qvStarted.push({ frames: this.buffer.length, rate: this.buffer.sampleRate });
          return start.apply(this, args);
        };
      });
      // No audio at all (no device, or a browser that refuses it): the book reads on.
      await withContext(browser, {}, async silent => {
        await silent.addInitScript(() => {
          window.AudioContext = function () { throw new Error('no audio device'); };
        });
        const r = await openReader(silent, { state: stateImage(book, SOUND) });
        await showsParagraph(r, SOUND);
        equal(r.errors.join('\n'), '', 'errors in a page without audio');
      });
      const index = Number(/^<A (\d+)>/.exec(book.paragraphs.get(SOUND))[1]);
      const expected = waveShape(book.sounds[index].file);
      const r = await openReader(context, { state: stateImage(book, SOUND) });
      const started = await r.page.evaluate(() => window.qvStarted);
      equal(JSON.stringify(started), JSON.stringify([expected]), `the sounds started (${book.sounds[index].name})`);

      await r.menu('Sounds');
      const box = r.page.getByRole('checkbox', { name: 'Sound' });
      check(await box.isChecked(), 'the sound page shows the switch off');
      await box.uncheck();
      await r.idle();
      await r.click(r.hotword('Ok'));
      await showsParagraph(r, SOUND);  // back on the page, which plays its sound no more
      equal((await r.page.evaluate(() => window.qvStarted)).length, 1, 'the sounds started with the switch off');
      await r.page.reload();
      await r.started();
      await showsParagraph(r, SOUND);
      equal(JSON.stringify(await r.page.evaluate(() => window.qvStarted)), '[]', 'sounds started with the switch off');
      equal((await r.stored())[2], 0, 'the stored sound switch');
    })],

  ['reload keeps the place and the variables', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context);
      await r.waitForText('author:', 6000);
      await r.click(r.barButton('Next'));
      await r.click(r.hotword('Begin the story'));
      await r.page.reload();  // the page is hidden, then gone: it writes its state
      await r.started();
      await showsParagraph(r, STORY_START);
      check(!(await r.text()).includes('Presents'), 'the intro played again');
      const stored = await r.stored();
      equal(stored.length, book.stateSize, 'the stored state image');
      equal(resumeParagraph(stored), STORY_START, 'the stored paragraph');
      // Paragraph 2 gives the reader their stores: %1 <R %1 14> and <N %1>.
      equal(JSON.stringify(valueBytes(stored, 1)), JSON.stringify([1, 14]), 'the stored variable %1');
      equal(stored[book.reachedOffset], 1, "the reached flag of the story's first restart point");
    })],

  ['a hidden page writes its state and reads on; the exit writes it again', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      await r.click(r.hotword('Climb to the lamp room'));
      const hide = state => r.page.evaluate(s => {
        Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, state);
      await hide('hidden');
      equal(resumeParagraph(await r.stored()), STORY_START + 1, 'the paragraph written when the page was hidden');
      await hide('visible');
      await r.click(r.hotword('Let it go and run down to Orrin'));
      await r.menu('Exit');
      await r.page.waitForFunction(() => gamebookReader.exitCode === 0);
      equal(resumeParagraph(await r.stored()), STORY_START + 2, 'the paragraph written at the exit');
    })],

  ['a second tab of the book is refused and leaves the stored state as it was', async browser =>
    withContext(browser, {}, async context => {
      const first = await openReader(context, { state: stateImage(book, STORY_START) });
      const before = await first.stored();
      const second = new ReaderPage(await context.newPage(), book);
      await second.page.goto(fileUrl);
      const box = second.dialog();
      await box.waitFor();
      equal(await box.getByRole('heading').textContent(), 'Error', 'the caption');
      check((await box.textContent()).includes('I cannot the book?'), 'the text of the box');
      await second.answerBox('OK');
      await second.page.waitForFunction(() => gamebookReader.exitCode === 1);
      check((await second.page.getByRole('status').textContent()).includes('open in another tab'), 'the ended page');
      check((await first.stored()).equals(before), 'the stored state changed');
      await first.click(first.hotword('Run down to Master Orrin'));  // the first goes on
      await showsParagraph(first, STORY_START + 2);
    })],

  ['keyboard only: Page Down, Tab and Enter choose a hotword below the fold', async browser =>
    withContext(browser, { viewport: { width: 1024, height: 768 } }, async context => {
      // The page with the most text before its first hotword.
      let longest = 0, paragraph = 0;
      for (const [n, text] of book.paragraphs) {
        const at = text.search(/<M "/);
        if (at > longest && !/<[dSLgm] "/.test(text)) [longest, paragraph] = [at, n];
      }
      const hotword = /<M "([^"]+)" (\d+)>/.exec(book.paragraphs.get(paragraph));
      const r = await openReader(context, { state: stateImage(book, paragraph) });
      const button = r.hotword(hotword[1]);
      check(!(await inView(button)), `"${hotword[1]}" shows without scrolling`);
      for (let presses = 0; !(await inView(button)); presses++) {
        check(presses < 20, 'Page Down never reached the hotword');
        await r.page.keyboard.press('PageDown');
        await r.idle();
      }
      for (let presses = 0; !(await button.evaluate(e => e === document.activeElement)); presses++) {
        check(presses < 30, 'Tab never reached the hotword');
        await r.page.keyboard.press('Tab');
      }
      await r.page.keyboard.press('Enter');
      await r.idle();
      await showsParagraph(r, Number(hotword[2]) + 1);
    })],

  ["the page's own scrolling and the reader's keys keep one position; a narrower viewport refits the page", async browser =>
    withContext(browser, { viewport: { width: 1024, height: 768 } }, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      const view = r.page.locator('.qv-scroller');
      const top = () => view.evaluate(e => Math.round(e.scrollTop));
      await view.hover();
      await r.page.mouse.wheel(0, 150);
      await r.page.waitForFunction(() => document.querySelector('.qv-scroller').scrollTop > 0);
      await r.idle();
      const wheeled = await top();
      await r.page.keyboard.press('ArrowDown');  // one line step on from where the wheel left it
      await r.idle();
      equal(await top(), wheeled + 16, 'the position after the wheel and Down');
      await r.page.keyboard.press('Home');
      await r.idle();
      equal(await top(), 0, 'the position after Home');

      await r.page.setViewportSize({ width: 360, height: 768 });
      await r.page.waitForFunction(() => document.querySelector('.qv-window').getBoundingClientRect().width <= 360);
      await r.idle();
      const widest = await r.page.$$eval('.qv-page .qv-text', es => Math.max(...es.map(e => e.getBoundingClientRect().right)));
      check(widest <= 360, `text reaches ${widest}, past the viewport's 360 pixels`);
    })],

  ['the accessibility tree names every hotword and holds the text in reading order', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      const tree = await r.page.getByRole('main', { name: 'Page' }).ariaSnapshot();
      const source = book.paragraphs.get(STORY_START);
      const order = [titleOf(book, STORY_START), ...plain(source).split(/(?<=[.:]) /).slice(2, 6)];
      const hotwords = [...source.matchAll(/<M "([^"]+)"/g)].map(m => m[1]);
      const treeText = tree.replace(/^\s*- text: /gm, '').replace(/"/g, '').replace(/\s+/g, ' ');
      let at = -1;
      for (const piece of order.concat(hotwords.map(h => `button ${h}`))) {
        const found = treeText.indexOf(piece, at + 1);
        check(found > at, `"${piece}" is not where reading order puts it in:\n${tree}`);
        at = found;
      }
      const names = await r.page.locator('.qv-page button').evaluateAll(es => es.map(e => e.getAttribute('aria-label')));
      equal(JSON.stringify(names), JSON.stringify(hotwords), 'the names of the page\'s buttons');
    })],

  ['desktop and phone: the page fits, its controls can be tapped, screenshots are kept', async browser => {
    await withContext(browser, { viewport: { width: 1280, height: 800 } }, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      await r.shot(join(o.artifacts, 'desktop-story.png'));
      await r.menu('Sounds');
      await r.shot(join(o.artifacts, 'desktop-sound-page.png'));
    });
    await withContext(browser, { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
                                  deviceScaleFactor: 2 }, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      await r.shot(join(o.artifacts, 'phone-story.png'));
      const layout = await r.page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        window: document.querySelector('.qv-window').getBoundingClientRect().toJSON(),
        fonts: Array.from(document.querySelectorAll('.qv-page .qv-text'), e => parseFloat(getComputedStyle(e).fontSize)),
        controls: Array.from(document.querySelectorAll('.qv-window button, .qv-window input'))
          .filter(e => e.getClientRects().length > 0).map(e => e.getBoundingClientRect().toJSON()),
      }));
      check(layout.scrollWidth <= 390 && layout.window.right <= 390, `the page is wider than the phone: ${JSON.stringify(layout.window)}`);
      check(Math.min(...layout.fonts) >= 13, `text of ${Math.min(...layout.fonts)} pixels`);
      for (const c of layout.controls)
        check(c.left >= 0 && c.right <= 390 && c.width >= 24 && c.height >= 20, `a control out of reach: ${JSON.stringify(c)}`);
      // Scrolled by touch to the hotword, tapped.
      const button = r.hotword('Climb to the lamp room');
      for (let swipes = 0; !(await inView(button)); swipes++) {
        check(swipes < 20, 'scrolling never showed the hotword');
        await r.page.locator('.qv-scroller').evaluate(e => e.scrollBy(0, 200));
        await r.idle();
      }
      await r.shot(join(o.artifacts, 'phone-story-scrolled.png'));
      await button.tap();
      await r.idle();
      await showsParagraph(r, STORY_START + 1);
      await r.shot(join(o.artifacts, 'phone-next-page.png'));
      // The objective's map is wider than a phone's page: it is shown narrower.
      await r.menu('Objective');
      await showsParagraph(r, 4);
      const pictures = await r.page.$$eval('.qv-page img', es => es.map(e => e.getBoundingClientRect().toJSON()));
      check(pictures.length > 0 && pictures.every(p => p.left >= 0 && p.right <= 390),
            `pictures out of the page: ${JSON.stringify(pictures)}`);
      await r.shot(join(o.artifacts, 'phone-objective.png'));
    });
  }],

  ['the text is drawn in the carried font, as wide as the layout measured it', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      const drawn = await r.page.evaluate(() => {
        const faces = Array.from(document.fonts).filter(f => f.family === 'QvPage' && f.status === 'loaded');
        const measure = document.createElement('canvas').getContext('2d');
        let worst = 0, pieces = 0;
        for (const e of document.querySelectorAll('.qv-page .qv-text')) {
          const range = document.createRange();
          range.selectNodeContents(e);
          measure.font = `${getComputedStyle(e).fontWeight} ${getComputedStyle(e).fontSize} QvPage`;
          worst = Math.max(worst, Math.abs(range.getBoundingClientRect().width - measure.measureText(e.textContent).width));
          pieces++;
        }
        return { faces: faces.map(f => f.weight).sort().join(','), worst, pieces,
                 family: getComputedStyle(document.querySelector('.qv-page .qv-text')).fontFamily };
      });
      equal(drawn.faces, '400,700', 'the faces of the page font');
      equal(drawn.family, 'QvPage', 'the font the page draws with');
      check(drawn.pieces > 20, `only ${drawn.pieces} pieces of text`);
      check(drawn.worst < 0.5, `a piece drawn ${drawn.worst} pixels wider or narrower than measured`);
    })],

  ['pictures show their own pixels (a page picture, a bar image), and the title band is light on dark', async browser =>
    withContext(browser, {}, async context => {
      const r = await openReader(context, { state: stateImage(book, STORY_START) });
      const id = 1702 + Number(/<V (\d+)>/.exec(book.paragraphs.get(STORY_START))[1]);
      let path = null;
      for (const m of readFileSync(o.book, 'latin1').matchAll(/@picture \d+ (\d+) \d+ \d+ (\S+)/g))
        if (Number(m[1]) === id) path = resolve(dirname(o.book), m[2]);
      const bar = join(top, 'resources/bar/1112.bmp');  // Help: few colours, carried as an indexed PNG
      for (const [image, file] of [[r.page.locator('.qv-page img.qv-picture').first(), path],
                                   [r.barButton('Help').locator('img'), bar]]) {
        const bmp = decodeBmp(readFileSync(file));
        const pixels = await image.evaluate(img => {
          const canvas = document.createElement('canvas');
          canvas.width = img.naturalWidth;
          canvas.height = img.naturalHeight;
          const g = canvas.getContext('2d');
          g.drawImage(img, 0, 0);
          return { width: img.naturalWidth, height: img.naturalHeight,
                   data: Array.from(g.getImageData(0, 0, canvas.width, canvas.height).data) };
        });
        equal(`${pixels.width}x${pixels.height}`, `${bmp.width}x${bmp.height}`, `the size of ${file}`);
        for (let p = 0; p < bmp.width * bmp.height; p += 7) {
          const got = pixels.data.slice(4 * p, 4 * p + 3).join(',');
          equal(got, Array.from(bmp.rgb.subarray(3 * p, 3 * p + 3)).join(','), `pixel ${p} of ${file}`);
        }
      }
      const title = r.page.locator('.qv-page .qv-text').first();
      equal(await title.textContent(), titleOf(book, STORY_START), 'the first text of the page');
      const band = decodePng(await r.page.screenshot({ clip: await title.boundingBox() }));
      const dark = band.darkShare();
      check(dark > 0.6 && dark < 0.97, `${Math.round(dark * 100)} % of the title band is dark`);
    })],

  ['from a local static server, and at most 4 MB', async browser => {
    const size = statSync(html).size;
    check(size <= 4 * 1024 * 1024, `the page is ${size} bytes`);
    const server = createServer((request, response) => {
      const path = request.url.split('?')[0];
      if (path === '/blank') response.writeHead(200, { 'content-type': 'text/html' }).end('<!DOCTYPE html>');
      else if (path === '/' + basename(html)) response.writeHead(200, { 'content-type': 'text/html' }).end(readFileSync(html));
      else response.writeHead(404).end();
    });
    await new Promise(done => server.listen(0, '127.0.0.1', done));
    try {
      await withContext(browser, {}, async context => {
        const url = `http://127.0.0.1:${server.address().port}/${basename(html)}`;
        const r = await openReader(context, { url, state: stateImage(book, STORY_START) });
        await showsParagraph(r, STORY_START);
        await r.click(r.hotword('Climb to the lamp room'));
        await showsParagraph(r, STORY_START + 1);
        equal(r.errors.join('\n'), '', 'errors in the page');
      });
    } finally {
      server.close();
    }
  }],
];

const browser = await chromium.launch({
  executablePath: o.chromium,
  // The network is closed here: nothing of Chromium's own may wait for it.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-default-apps', '--disable-domain-reliability', '--metrics-recording-only'],
});
const CASE_TIME_LIMIT_MS = 60000;
let failures = 0;
try {
  for (const [name, body] of cases) {
    if (o.only && !name.includes(o.only)) continue;
    const started = Date.now();
    let timer;
    try {
      await Promise.race([body(browser), new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(`no end after ${CASE_TIME_LIMIT_MS} ms`)), CASE_TIME_LIMIT_MS);
      })]);
      console.log(`ok - ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      failures++;
      console.log(`not ok - ${name}\n  ${String(e.stack || e).replace(/\n/g, '\n  ')}`);
    } finally {
      clearTimeout(timer);
    }
  }
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
