// The page fonts, text measurement and what the reader draws: text as
// positioned elements of the page in reading order, pictures as images,
// inverted rectangles as a layer that inverts what lies under it.

const FACE = 'QvPage';  // DejaVu Sans, carried in the page (boot.js)
const DEFAULT_FONT_PIXELS = 14;

// Windows' DrawText flags (platform/platform.h).
const DT = { center: 0x1, right: 0x2, vcenter: 0x4, singleLine: 0x20, noPrefix: 0x800 };

const measure = document.createElement('canvas').getContext('2d');
const fonts = new Map();  // handle → {css, height, widths}; 0 is the window's default font

function makeFont(weight, pixels) {
  const css = `${weight} ${pixels}px ${FACE}`;
  measure.font = css;
  const m = measure.measureText('Hg');
  // A line of the font: its ascent and descent, as a text cell is tall.
  const height = Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent);
  return { css, height, widths: new Map(), aveCharWidth: 0 };
}

function fontOf(handle) {
  let f = fonts.get(handle) || fonts.get(0);
  if (!f) {
    f = makeFont(400, DEFAULT_FONT_PIXELS);
    // The average character width, as Windows gives it for a font: its
    // OS/2 table's xAvgCharWidth at this size.
    f.aveCharWidth = Math.round(media.fontAverageWidth * DEFAULT_FONT_PIXELS);
    fonts.set(0, f);
  }
  return f;
}

qv.createFont = (handle, weight, pixels) => fonts.set(handle, makeFont(weight, pixels));
qv.deleteFont = handle => fonts.delete(handle);
qv.fontHeight = handle => fontOf(handle).height;
qv.defaultFontMetrics = () => {
  const f = fontOf(0);
  return { height: f.height, aveCharWidth: f.aveCharWidth };
};

// Widths in whole pixels, as the layout counts them; the same piece is
// measured many times a page, so each font keeps what it measured.
qv.measureText = (handle, text) => {
  const f = fontOf(handle);
  let w = f.widths.get(text);
  if (w === undefined) {
    if (measure.font !== f.css) measure.font = f.css;
    w = Math.round(measure.measureText(text).width);
    if (f.widths.size > 50000) f.widths.clear();
    f.widths.set(text, w);
  }
  return w;
};

// One drawing: what it is, where, and the key that tells whether the next
// paint drew the same.
function textDrawing(font, text, left, top, right, bottom, flags) {
  return { kind: 't', font, text, left, top, right, bottom, flags,
           key: `t${font},${left},${top},${right},${bottom},${flags},${text}` };
}

function elementFor(d) {
  if (d.kind === 'b') {
    const img = document.createElement('img');
    img.className = 'qv-picture';
    img.alt = '';
    img.draggable = false;
    img.src = media.bitmapUrl(d.id);
    img.style.cssText = `left:${d.left}px;top:${d.top}px;width:${d.width}px;height:${d.height}px`;
    return img;
  }
  const e = document.createElement('div');
  e.className = 'qv-text';
  const f = fontOf(d.font);
  const height = d.bottom - d.top;
  const align = d.flags & DT.center ? 'center' : d.flags & DT.right ? 'right' : 'left';
  // One line, centred in its rectangle or at its top, clipped to it.
  const lineHeight = d.flags & DT.singleLine && d.flags & DT.vcenter ? height : f.height;
  e.style.cssText = `left:${d.left}px;top:${d.top}px;width:${Math.max(0, d.right - d.left)}px;` +
    `height:${Math.max(0, height)}px;font:${f.css};line-height:${lineHeight}px;text-align:${align}`;
  e.textContent = d.flags & DT.noPrefix ? d.text : d.text.replace(/&(.)/g, '$1');
  return e;
}

// The page: the last paint's drawings, in the order drawn, and the
// inverted rectangles that show.
const pageDrawing = {
  drawings: [], inverts: [],      // being drawn
  shown: [], shownKey: '',        // on the page
  shownInverts: [], invertLayer: null,
  orderDirty: false,              // a page control came or moved: the reading order is made again
  firstPaintMarked: false,
};
const itemDrawing = new Map();    // control handle → drawings of its face being drawn

qv.beginDrawing = surface => {
  if (surface === 0) {
    pageDrawing.drawings = [];
    pageDrawing.inverts = [];
  } else {
    itemDrawing.set(surface, []);
  }
};

function drawingsFor(surface) { return surface === 0 ? pageDrawing.drawings : itemDrawing.get(surface); }

qv.drawText = (surface, font, text, left, top, right, bottom, flags) => {
  const list = drawingsFor(surface);
  if (list) list.push(textDrawing(font, text, left, top, right, bottom, flags));
};

qv.drawBitmap = (surface, id, x, y, width, height) => {
  const list = drawingsFor(surface);
  if (list) list.push({ kind: 'b', id, left: x, top: y, width, height, key: `b${id},${x},${y},${width},${height}` });
};

qv.invertRect = (surface, left, top, right, bottom) => {
  if (surface === 0) pageDrawing.inverts.push({ left, top, right, bottom });
};

function intersect(a, b) {
  const r = { left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
              right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom) };
  return r.right > r.left && r.bottom > r.top ? r : null;
}

// What of a is outside b: up to four rectangles.
function subtract(a, b) {
  const i = intersect(a, b);
  if (!i) return [a];
  const out = [];
  if (a.top < i.top) out.push({ left: a.left, top: a.top, right: a.right, bottom: i.top });
  if (i.bottom < a.bottom) out.push({ left: a.left, top: i.bottom, right: a.right, bottom: a.bottom });
  if (a.left < i.left) out.push({ left: a.left, top: i.top, right: i.left, bottom: i.bottom });
  if (i.right < a.right) out.push({ left: i.right, top: i.top, right: a.right, bottom: i.bottom });
  return out;
}

// The paint is over. The text and pictures are drawn whole on every paint,
// so they replace the last paint's (when they differ). An inverted
// rectangle shows only where a paint covered it, as pixels inverted on
// Windows stay inverted until a later paint draws over them.
qv.endPagePaint = (left, top, right, bottom) => {
  if (!win.frame) return;
  const area = { left, top, right, bottom };
  const drawings = pageDrawing.drawings;
  const key = drawings.map(d => d.key).join('\n');
  if (key !== pageDrawing.shownKey) {
    for (const d of pageDrawing.shown) d.element.remove();
    for (const d of drawings) d.element = elementFor(d);
    pageDrawing.shown = drawings;
    pageDrawing.shownKey = key;
    pageDrawing.orderDirty = true;
  }
  const inverts = pageDrawing.shownInverts.flatMap(r => subtract(r, area))
    .concat(pageDrawing.inverts.map(r => intersect(r, area)).filter(r => r));
  showInverts(inverts);
  if (pageDrawing.orderDirty) placeInReadingOrder();
  if (!pageDrawing.firstPaintMarked && drawings.length > 0) {
    pageDrawing.firstPaintMarked = true;
    performance.mark('qv-first-page');
  }
};

function showInverts(inverts) {
  const key = r => `${r.left},${r.top},${r.right},${r.bottom}`;
  if (inverts.map(key).join(';') === pageDrawing.shownInverts.map(key).join(';')) return;
  pageDrawing.shownInverts = inverts;
  if (!pageDrawing.invertLayer) {
    pageDrawing.invertLayer = element('div', 'qv-inverts');
    pageDrawing.invertLayer.setAttribute('aria-hidden', 'true');
  }
  const layer = pageDrawing.invertLayer;
  layer.textContent = '';
  for (const r of inverts) {
    element('div', 'qv-invert', layer).style.cssText =
      `left:${r.left}px;top:${r.top}px;width:${r.right - r.left}px;height:${r.bottom - r.top}px`;
  }
  if (layer.parentNode !== win.page) win.page.appendChild(layer);
}

// The page's children in reading order: top to bottom, then left to right,
// text, pictures and controls alike, so that a screen reader reads a
// hotword where it stands in the text. The controls are never taken out of
// the page to do it (one that has the focus would lose it), unless they
// are out of order among themselves.
function placeInReadingOrder() {
  pageDrawing.orderDirty = false;
  const items = pageDrawing.shown.map((d, i) => ({ top: d.top, left: d.left, at: i, element: d.element }));
  for (const c of controls.values()) {
    if (c.fixed) continue;
    items.push({ top: c.top, left: c.left, at: items.length, element: c.element });
  }
  items.sort((a, b) => a.top - b.top || a.left - b.left || a.at - b.at);
  const page = win.page;
  let next = page.firstChild;
  for (const item of items) {
    if (item.element === next) next = next.nextSibling;
    else page.insertBefore(item.element, next);
  }
  const layer = pageDrawing.invertLayer;
  if (layer && layer.parentNode === page && page.lastChild !== layer) page.appendChild(layer);
}

// An owner-drawn button's face: what the core drew on it, and its name for
// screen readers, the label drawn.
qv.endItemPaint = handle => {
  const drawings = itemDrawing.get(handle);
  itemDrawing.delete(handle);
  const c = controls.get(handle);
  if (!c || !drawings) return;
  c.element.replaceChildren(...drawings.map(elementFor));
  const label = drawings.filter(d => d.kind === 't').map(d => d.text).join(' ');
  c.element.setAttribute('aria-label', label || 'Picture');
};
