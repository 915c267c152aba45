// One page of the reader in the browser, as a test works it: waiting for
// the reader to be idle after each action, reading what the page shows and
// what it stored.

export class ReaderPage {
  constructor(page, book) {
    this.page = page;
    this.book = book;
    this.errors = [];
    page.on('pageerror', e => this.errors.push(e.message));
    page.on('console', m => { if (m.type() === 'error' || m.type() === 'warning') this.errors.push(m.text()); });
  }

  // A new tab of the context on url, once the reader shows its window (or
  // has ended, or asks something).
  static async open(context, url, book) {
    const r = new ReaderPage(await context.newPage(), book);
    await r.page.goto(url);
    await r.started();
    return r;
  }

  async started() {
    await this.page.waitForFunction(() => window.gamebookReader && (gamebookReader.exitCode !== null ||
      document.querySelector('.qv-window.qv-shown') || document.querySelector('dialog[open]')));
    if (await this.page.evaluate(() => gamebookReader.exitCode === -1))
      throw new Error('the reader did not start: ' + await this.page.locator('.qv-ended').textContent());
    await this.idle();
  }

  idle() { return this.page.evaluate(() => gamebookReader.whenIdle()); }

  // The page's text as drawn, in the page's order, white space as one space.
  async text() {
    const pieces = await this.page.$$eval('.qv-page .qv-text', es => es.map(e => e.textContent));
    return pieces.join(' ').replace(/\s+/g, ' ').trim();
  }

  // Until the page's text holds the fragment (or, whole, is it).
  async waitForText(fragment, timeout = 5000, whole = false) {
    await this.page.waitForFunction(([f, w]) => {
      const text = Array.from(document.querySelectorAll('.qv-page .qv-text'))
        .map(e => e.textContent).join(' ').replace(/\s+/g, ' ').trim();
      return w ? text === f : text.includes(f);
    }, [fragment, whole], { timeout });
  }

  hotword(name) { return this.page.locator('.qv-page').getByRole('button', { name, exact: true }); }
  barButton(name) { return this.page.getByRole('toolbar', { name: 'Bar' }).getByRole('button', { name, exact: true }); }
  dialog() { return this.page.getByRole('dialog'); }

  async click(locator) {
    await locator.click();
    await this.idle();
  }

  async menu(item) {
    await this.page.getByRole('menuitem', { name: 'Menu', exact: true }).click();
    await this.page.getByRole('menuitem', { name: item, exact: true }).click();
    // The reader is idle again, or waits for an answer.
    await Promise.race([this.idle(), this.dialog().waitFor()]);
  }

  async answerBox(button) {
    await this.dialog().getByRole('button', { name: button, exact: true }).click();
    await this.idle();
  }

  // The state the page keeps for its book, as stored now.
  async stored() {
    const text = await this.page.evaluate(key => localStorage.getItem(key), this.book.storageKey);
    return text === null ? null : Buffer.from(text, 'base64');
  }

  async shot(file) { await this.page.screenshot({ path: file }); }
}
