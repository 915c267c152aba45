// The main window: a frame of the window-size rule's size (narrowed to the
// viewport) holding the menu bar and the client area. The client area is a
// scrolling box: its scroll bar is the window's, kept in step with the
// reader's scroll position. Page controls and drawings live in the page
// inside it and scroll with it; the window's own controls (the bar) lie
// over it and stay.

const win = {
  frame: null, menuBar: null, menuTitle: null, menu: null, client: null, scroller: null, page: null,
  fixed: null, width: 0, height: 0, clientWidth: 0, clientHeight: 0,
  scrollPos: 0,  // where the reader's scroll bar is
  viewTop: 0,    // where the page's own scrolling is, as last seen or set
  pageHeight: 0, shownHeight: -1,
};

function element(tag, className, parent) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (parent) parent.appendChild(e);
  return e;
}

// A text with '&' before the accelerator letter, the letter underlined.
function setAcceleratorText(e, text) {
  e.textContent = '';
  let key = '';
  for (let i = 0; i < text.length; i++) {
    if (text[i] === '&' && i + 1 < text.length) {
      i++;
      if (text[i] !== '&' && !key) {
        key = text[i];
        element('u', null, e).textContent = text[i];
        continue;
      }
    }
    e.appendChild(document.createTextNode(text[i]));
  }
  return key.toLowerCase();
}

qv.viewportHeight = () => window.innerHeight;

qv.createWindow = (caption, width, height, menuTitle) => {
  document.title = caption;
  const frame = win.frame = element('div', 'qv-window', document.body);
  win.menuBar = element('div', 'qv-menubar', frame);
  win.menuBar.setAttribute('role', 'menubar');
  win.menuBar.setAttribute('aria-label', caption);
  const title = win.menuTitle = element('button', 'qv-menu-title', win.menuBar);
  title.type = 'button';
  title.setAttribute('role', 'menuitem');
  title.setAttribute('aria-haspopup', 'menu');
  title.setAttribute('aria-expanded', 'false');
  title.setAttribute('aria-keyshortcuts', 'Alt+' + setAcceleratorText(title, menuTitle).toUpperCase());
  title.addEventListener('click', () => (menuState.open ? closeMenu(true) : openMenu()));
  win.menu = element('div', 'qv-menu', win.menuBar);
  win.menu.setAttribute('role', 'menu');
  win.menu.setAttribute('aria-label', title.textContent);
  win.menu.hidden = true;

  win.client = element('div', 'qv-client', frame);
  const scroller = win.scroller = element('div', 'qv-scroller', win.client);
  scroller.tabIndex = -1;  // takes the keys when the page is clicked
  scroller.setAttribute('role', 'main');
  scroller.setAttribute('aria-label', 'Page');
  win.page = element('div', 'qv-page', scroller);
  win.fixed = element('div', 'qv-fixed', win.client);
  win.fixed.setAttribute('role', 'toolbar');
  win.fixed.setAttribute('aria-label', 'Bar');
  scroller.addEventListener('scroll', () => {
    win.viewTop = Math.round(scroller.scrollTop);
    if (win.viewTop !== win.scrollPos) enqueue(EV.scroll, win.viewTop);
  }, { passive: true });
  qv.resizeWindow(width, height);
};

// The rule's size, no wider than the viewport: a phone's page fits its width.
qv.resizeWindow = (width, height) => {
  const w = Math.max(1, Math.min(width, document.documentElement.clientWidth));
  win.width = w;
  win.height = height;
  win.frame.style.width = w + 'px';
  win.frame.style.height = height + 'px';
  const clientHeight = Math.max(0, height - win.menuBar.offsetHeight);
  win.client.style.height = clientHeight + 'px';
  win.scroller.style.height = clientHeight + 'px';
  // Where the browser's scroll bar takes room, it is outside the client
  // area, as Windows keeps it; an overlay one (a phone's) takes none.
  const bar = win.scroller.offsetWidth - win.scroller.clientWidth;
  win.clientWidth = Math.max(0, w - bar);
  win.clientHeight = clientHeight;
  win.page.style.width = win.clientWidth + 'px';
  win.fixed.style.width = win.clientWidth + 'px';
  win.fixed.style.height = clientHeight + 'px';
};

qv.clientSize = () => ({ width: win.clientWidth, height: win.clientHeight });

qv.showWindow = () => {
  win.frame.classList.add('qv-shown');
  win.scroller.focus({ preventScroll: true });
};

qv.destroyWindow = () => {
  closeMenu(false);
  if (win.frame) win.frame.remove();
  win.frame = null;
  controls.clear();  // they went with the frame
};

// The page is as tall as the bar's range shows: its highest position plus
// the client area. The view is put where the reader's bar is once the
// reader has handled its event (syncView): reading or setting the view's
// position makes the browser lay the page out at once, which the reader
// would otherwise have it do several times a page.
qv.setScroll = (highest, pos) => {
  win.pageHeight = highest + win.clientHeight;
  win.scrollPos = pos;
};

function syncView() {
  if (!win.frame) return;
  if (win.shownHeight !== win.pageHeight) {
    win.shownHeight = win.pageHeight;
    win.page.style.height = win.pageHeight + 'px';
  }
  if (win.viewTop !== win.scrollPos) {
    win.scroller.scrollTop = win.scrollPos;
    win.viewTop = Math.round(win.scroller.scrollTop);
  }
}

window.addEventListener('resize', () => { if (win.frame) enqueue(EV.resize); });

// The menu: its items in order, each chosen by a click, by Enter or Space,
// or by its underlined letter while the menu is open; Alt and the title's
// letter open it, Escape closes it.
const menuState = { open: false, keys: new Map() };

qv.addMenuItem = (id, text) => {
  const item = element('button', 'qv-menu-item', win.menu);
  item.type = 'button';
  item.setAttribute('role', 'menuitem');
  item.tabIndex = -1;
  const key = setAcceleratorText(item, text);
  if (key) {
    menuState.keys.set(key, item);
    item.setAttribute('aria-keyshortcuts', key.toUpperCase());
  }
  item.addEventListener('click', () => {
    closeMenu(true);
    enqueue(EV.menu, id);
  });
};

function menuItems() { return Array.from(win.menu.children); }

function openMenu() {
  if (!win.frame || dialogState.open) return;
  menuState.open = true;
  win.menu.hidden = false;
  win.menuTitle.setAttribute('aria-expanded', 'true');
  const first = menuItems()[0];
  if (first) first.focus({ preventScroll: true });
}

function closeMenu(returnFocus) {
  if (!menuState.open) return;
  menuState.open = false;
  win.menu.hidden = true;
  win.menuTitle.setAttribute('aria-expanded', 'false');
  if (returnFocus && win.scroller) win.scroller.focus({ preventScroll: true });
}

function menuKey(e) {
  const items = menuItems();
  const at = items.indexOf(document.activeElement);
  const go = i => items[(i + items.length) % items.length].focus({ preventScroll: true });
  const letter = e.key.length === 1 ? menuState.keys.get(e.key.toLowerCase()) : undefined;
  if (e.key === 'Escape' || e.key === 'Tab') closeMenu(true);
  else if (e.key === 'ArrowDown') go(at + 1);
  else if (e.key === 'ArrowUp') go(at < 0 ? -1 : at - 1);
  else if (e.key === 'Home') go(0);
  else if (e.key === 'End') go(-1);
  else if (letter && !e.ctrlKey && !e.metaKey) letter.click();
  else return;  // Enter and Space click the focused item themselves
  e.preventDefault();
}

document.addEventListener('pointerdown', e => {
  if (menuState.open && win.menuBar && !win.menuBar.contains(e.target)) closeMenu(false);
}, true);

// How the run ended: a closed book keeps its place; a second page of the
// same book could not take the state.
qv.ended = code => {
  reader.run = 0;
  qv.destroyWindow();
  const panel = element('div', 'qv-ended', document.body);
  panel.setAttribute('role', 'status');
  element('p', null, panel).textContent = code === 0
    ? 'The book is closed. Your place is kept for the next time you open it.'
    : 'This book is open in another tab or window. Close it there, then open it here again.';
  const again = element('button', null, panel);
  again.type = 'button';
  again.textContent = 'Open the book again';
  again.addEventListener('click', () => location.reload());
  again.focus();
  reader.exitCode = code;
  for (const resolve of events.idleWaiters) resolve();
  events.idleWaiters = [];
};
