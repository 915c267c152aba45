// The reader's controls as the page's own: buttons (its own push buttons,
// the hotwords it draws, the bar's picture buttons), the entry box and the
// check box, with their names for screen readers; and the keys.

// The control kinds of platform/web/web_platform.h.
const KIND = { push: 1, ownerDraw: 2, bitmap: 3, checkBox: 4, entry: 5 };

// The bar's window texts are not shown: screen readers and tool tips get these.
const BAR_NAMES = { '?': 'Help', Rstrt: 'Restart', Info: 'Information', Rtrn: 'Return', Prev: 'Previous',
                    Next: 'Next' };

const controls = new Map();  // handle → {kind, element, input, image, fixed, left, top}
let lastPress = null;        // the last pointer press on a control, for double clicks

// Windows' virtual-key codes of the keys the reader knows (platform/platform.h).
const VK = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, ' ': 32, PageUp: 33, PageDown: 34, End: 35, Home: 36,
             ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46 };
const SCROLL_KEYS = new Set([33, 34, 35, 36, 38, 40]);
// What an entry box would do with these is move the focus, or nothing: the
// reader has them first, and the browser's default only if it leaves them.
const HELD_ENTRY_KEYS = new Set([9, 13, 33, 34, 38, 40]);

function virtualKey(e) {
  const k = e.key;
  if (k.length === 1) {
    const c = k.toUpperCase().charCodeAt(0);
    if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) return c;
  }
  return VK[k] || 0;
}

function clicked(handle, e) {
  // A click made by a pointer carries its press (for double clicks); one
  // made from the keyboard has none.
  const press = e.detail > 0 && lastPress && lastPress.handle === handle ? lastPress : null;
  lastPress = null;
  if (press) enqueue(EV.click, handle, 1, press.time, press.x, press.y);
  else enqueue(EV.click, handle, 0);
}

function makeButton(handle, className) {
  const b = element('button', className);
  b.type = 'button';
  b.addEventListener('pointerdown', e => {
    lastPress = { handle, time: Math.round(e.timeStamp) >>> 0, x: Math.round(e.screenX), y: Math.round(e.screenY) };
  });
  b.addEventListener('click', e => clicked(handle, e));
  return b;
}

qv.createControl = (handle, kind, text, x, y, width, height, visible, bordered, fixed) => {
  const c = { kind, fixed, element: null, input: null, image: null, left: x, top: y };
  if (kind === KIND.entry) {
    const input = c.element = c.input = element('input', 'qv-entry');
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('enterkeyhint', 'go');
    input.setAttribute('aria-label', 'Answer');
    input.addEventListener('keydown', e => entryKey(handle, e));
  } else if (kind === KIND.checkBox) {
    const label = c.element = element('label', 'qv-check');
    const input = c.input = element('input', null, label);
    input.type = 'checkbox';
    element('span', null, label).textContent = text;
    input.addEventListener('click', e => enqueue(EV.click, handle, 0));  // ticks and unticks itself
  } else if (kind === KIND.bitmap) {
    const b = c.element = makeButton(handle, 'qv-bar-button');
    const name = BAR_NAMES[text] || text;
    b.setAttribute('aria-label', name);
    b.title = name;
    c.image = element('img', null, b);
    c.image.alt = '';
    c.image.draggable = false;
  } else if (kind === KIND.ownerDraw) {
    c.element = makeButton(handle, bordered ? 'qv-hotword qv-framed' : 'qv-hotword');
    c.element.setAttribute('aria-label', 'Picture');  // the label drawn on it replaces this
  } else {
    c.element = makeButton(handle, 'qv-push');
    setAcceleratorText(c.element, text);
  }
  c.element.hidden = !visible;
  controls.set(handle, c);
  place(c, x, y, width, height);
  (fixed ? win.fixed : win.page).appendChild(c.element);
  if (!fixed) pageDrawing.orderDirty = true;
};

function place(c, x, y, width, height) {
  c.left = x;
  c.top = y;
  c.element.style.cssText = `left:${x}px;top:${y}px;width:${width}px;height:${height}px`;
}

qv.showControl = (handle, show) => {
  const c = controls.get(handle);
  if (c && c.element.hidden === show) c.element.hidden = !show;
};

qv.moveControl = (handle, x, y, width, height) => {
  const c = controls.get(handle);
  if (!c) return;
  if (!c.fixed && (c.left !== x || c.top !== y)) pageDrawing.orderDirty = true;
  place(c, x, y, width, height);
};

qv.destroyControl = handle => {
  const c = controls.get(handle);
  if (!c) return;
  controls.delete(handle);
  // The keys go back to the page, not to nowhere.
  if (c.element.contains(document.activeElement) && win.scroller) win.scroller.focus({ preventScroll: true });
  c.element.remove();
};

qv.focusControl = handle => {
  const c = controls.get(handle);
  const target = c && (c.input || c.element);
  if (target && document.activeElement !== target) target.focus({ preventScroll: true });
};

qv.limitText = (handle, max) => {
  const c = controls.get(handle);
  if (c && c.kind === KIND.entry) c.input.maxLength = max;
};

qv.controlText = handle => {
  const c = controls.get(handle);
  if (!c) return '';
  return c.kind === KIND.entry ? c.input.value : c.element.textContent;
};

qv.setCheck = (handle, checked) => {
  const c = controls.get(handle);
  if (c && c.kind === KIND.checkBox) c.input.checked = checked;
};

qv.isChecked = handle => {
  const c = controls.get(handle);
  return !!(c && c.kind === KIND.checkBox && c.input.checked);
};

// A bar button: its picture on a face of the picture's ground colour.
qv.setButtonImage = (handle, id) => {
  const c = controls.get(handle);
  if (!c || !c.image) return;
  if (c.imageId === id) return;
  c.imageId = id;
  const bitmap = media.bitmap(id);
  c.image.hidden = !bitmap;
  if (!bitmap) return;
  c.image.src = media.bitmapUrl(id);
  c.image.width = bitmap.width;
  c.image.height = bitmap.height;
  c.element.style.backgroundColor = bitmap.ground;
};

qv.enableControl = (handle, enabled) => {
  const c = controls.get(handle);
  if (c) (c.input || c.element).disabled = !enabled;
};

// Every key in an entry box goes to the reader first. Typing goes on in the
// box as the browser does it (the reader takes no character key); the keys
// that would only move the focus, or do nothing, are held back until the
// reader has said whether it takes them.
function entryKey(handle, e) {
  e.stopPropagation();
  if (e.isComposing || e.altKey || e.ctrlKey || e.metaKey) return;
  const vk = virtualKey(e);
  if (!vk) return;
  const held = HELD_ENTRY_KEYS.has(vk);
  if (held) e.preventDefault();
  enqueue(EV.entryKey, handle, vk, held ? 1 : 0, e.shiftKey ? 1 : 0);
}

// A held-back key the reader did not take: Tab moves on as it would have.
qv.entryDefault = (handle, vk, shift) => {
  const c = controls.get(handle);
  if (!c || vk !== VK.Tab || !win.frame) return;
  const order = Array.from(win.frame.querySelectorAll('button, input'))
    .filter(e => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0);
  const at = order.indexOf(c.input);
  if (at >= 0 && order.length > 1) order[(at + (shift ? order.length - 1 : 1)) % order.length].focus();
};

// The page's keys: the scrolling keys are the reader's (it scrolls the page
// its own way); Alt and the menu's letter open the menu.
document.addEventListener('keydown', e => {
  if (!win.frame || dialogState.open || e.defaultPrevented) return;
  if (menuState.open) return menuKey(e);
  if (e.altKey && !e.ctrlKey && !e.metaKey && e.key.length === 1 &&
      win.menuTitle.getAttribute('aria-keyshortcuts') === 'Alt+' + e.key.toUpperCase()) {
    e.preventDefault();
    openMenu();
    return;
  }
  if (e.altKey || e.ctrlKey || e.metaKey || e.key === 'Tab') return;
  const vk = virtualKey(e);
  if (!vk) return;
  const onButton = e.target instanceof HTMLButtonElement || (e.target instanceof HTMLInputElement);
  if (onButton && (vk === VK.Enter || vk === VK[' '])) return;  // the button's own click
  if (SCROLL_KEYS.has(vk)) e.preventDefault();
  enqueue(EV.key, vk);
});
