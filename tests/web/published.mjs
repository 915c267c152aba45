// An author's book through tools/publish-web: the page it makes for the
// example book plays that book in Chromium, and a source with errors gets
// bookc's diagnostics and no page. Registered with CTest (tests/web.cmake).
//
//   node tests/web/published.mjs --modules DIR --work DIR [--host-bookc BOOKC] [--chromium PATH]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { readBook } from './book.mjs';
import { ReaderPage } from './reader_page.mjs';

const o = { chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) o[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(join(resolve(o.modules), 'package.json'))('playwright-core');
const work = resolve(o.work);
mkdirSync(work, { recursive: true });

function publish(args) {
  const env = { ...process.env, QV_WEB_BUILD_DIR: join(work, 'build') };
  if (o['host-bookc']) env.QV_HOST_BOOKC = o['host-bookc'];
  return spawnSync('bash', [join(top, 'tools/publish-web'), ...args], { env, encoding: 'utf8' });
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A source with errors: bookc's diagnostics, and no page.
const broken = join(work, 'broken.book');
writeFileSync(broken, '@title Broken\n@paragraphs 3\n@paragraph 2\n<m "On" 99> <G>\n');
const brokenOut = join(work, 'broken.html');
rmSync(brokenOut, { force: true });
let run = publish(['--book', broken, brokenOut]);
check(run.status === 1, `publish-web of a broken source ended with ${run.status}`);
check(/broken\.book:4:\d+: error: target 99/.test(run.stderr), `the diagnostics are missing:\n${run.stderr}`);
check(!existsSync(brokenOut), 'a page was made of a broken source');

// The example book.
const source = join(top, 'docs/example.book');
const book = readBook(source);
const out = join(work, 'example.html');
run = publish(['--book', source, out]);
check(run.status === 0, `publish-web ended with ${run.status}:\n${run.stdout}\n${run.stderr}`);
check(new RegExp(`example\\.html: \\d+ bytes`).test(run.stdout), `no size was printed:\n${run.stdout}`);

const browser = await chromium.launch({ executablePath: o.chromium, args: ['--disable-background-networking'] });
try {
  const context = await browser.newContext();
  const r = new ReaderPage(await context.newPage(), book);
  await r.page.goto(pathToFileURL(out).href);
  await r.started();
  check(await r.page.title() === book.title, `the page's title is ${await r.page.title()}`);
  await r.waitForText('author:', 8000);
  await r.click(r.barButton('Next'));
  await r.waitForText('You stand at the top of the cellar stair');
  await r.click(r.hotword('Go down'));
  check(!(await r.text()).includes('You stand at the top'), 'Go down led nowhere');
  check(r.errors.length === 0, `errors in the page: ${r.errors.join('\n')}`);
} finally {
  await browser.close();
}
console.log('ok - tools/publish-web makes a page that plays the example book, and none of a broken source');
