// Packs the reader into one self-contained HTML file: the page, the
// compiled reader (reader.js, with its WebAssembly inside), and one
// compressed block of the book's pictures, its sounds and the page font.
//
//   node pack.mjs --out OUT.html --template reader.html --style reader.css
//                 --reader reader.js --media MEDIA.rc --font-regular R.ttf
//                 --font-bold B.ttf --icon ICON.svg [--book SOURCE] PAGE.js...
//
// MEDIA.rc is bookc's resource script of the book's bitmaps and sounds. A
// picture is carried as PNG when that is smaller than its bitmap, else as
// the bitmap itself (every browser shows both).
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const CRC_TABLE = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

function crc32(bytes) {
  let c = -1;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

// A BMP's pixels, top row first, as RGB; null for a kind this reads not
// (compressed or with colour masks of its own): it is then carried as it is.
export function decodeBmp(file) {
  if (file.length < 54 || file.toString('latin1', 0, 2) !== 'BM') return null;
  const dataOffset = file.readUInt32LE(10);
  const headerSize = file.readUInt32LE(14);
  if (headerSize < 40) return null;
  const width = file.readInt32LE(18);
  const rawHeight = file.readInt32LE(22);
  const bits = file.readUInt16LE(28);
  const compression = file.readUInt32LE(30);
  const height = Math.abs(rawHeight);
  const plainMasks = compression === 3 && bits === 32 && file.readUInt32LE(54) === 0xff0000 &&
                     file.readUInt32LE(58) === 0xff00 && file.readUInt32LE(62) === 0xff;
  if (width <= 0 || height === 0 || !(compression === 0 || plainMasks) || ![1, 4, 8, 24, 32].includes(bits)) return null;
  const stride = Math.floor((width * bits + 31) / 32) * 4;
  if (dataOffset + stride * height > file.length) return null;
  let palette = null;
  if (bits <= 8) {
    const count = file.readUInt32LE(46) || 1 << bits;
    const at = 14 + headerSize;
    if (at + 4 * count > dataOffset) return null;
    palette = [];
    for (let i = 0; i < count; i++) palette.push([file[at + 4 * i + 2], file[at + 4 * i + 1], file[at + 4 * i]]);
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    const row = dataOffset + stride * (rawHeight > 0 ? height - 1 - y : y);  // bottom-up unless the height is negative
    for (let x = 0; x < width; x++) {
      let r, g, b;
      if (bits >= 24) {
        const p = row + x * (bits / 8);
        [r, g, b] = [file[p + 2], file[p + 1], file[p]];
      } else {
        const bit = x * bits;
        const index = (file[row + (bit >> 3)] >> (8 - bits - (bit & 7))) & ((1 << bits) - 1);
        if (index >= palette.length) return null;
        [r, g, b] = palette[index];
      }
      rgb.set([r, g, b], (y * width + x) * 3);
    }
  }
  return { width, height, rgb };
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// What a PNG filter predicts a sample from: a the sample to its left, b the
// one above, c the one above and left.
export function pngPredictor(filter, a, b, c) {
  if (filter === 1) return a;
  if (filter === 2) return b;
  if (filter === 3) return (a + b) >> 1;
  if (filter === 4) {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }
  return 0;
}

// Each row with the filter that leaves the smallest sum of differences (the
// usual choice of PNG encoders).
function filteredRows(pixels, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc((stride + 1) * height);
  const candidate = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const row = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    let best = null, bestType = 0, bestSum = Infinity;
    for (let type = 0; type < 5; type++) {
      let sum = 0;
      for (let i = 0; i < stride; i++) {
        const a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
        const v = (row[i] - pngPredictor(type, a, b, c)) & 0xff;
        candidate[i] = v;
        sum += v < 128 ? v : 256 - v;
      }
      if (sum < bestSum) {
        bestSum = sum;
        bestType = type;
        best = Buffer.from(candidate);
      }
    }
    out[y * (stride + 1)] = bestType;
    best.copy(out, y * (stride + 1) + 1);
  }
  return out;
}

// Every row with filter 0 (none).
function unfilteredRows(pixels, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; y++) pixels.copy(out, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return out;
}

// PNG of RGB pixels: indexed when it has at most 256 colours.
export function encodePng({ width, height, rgb }) {
  const colours = new Map();
  for (let i = 0; i < rgb.length && colours.size <= 256; i += 3) {
    const c = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    if (!colours.has(c)) colours.set(c, colours.size);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  const parts = [Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])];
  let idat;
  if (colours.size <= 256) {
    header[9] = 3;
    const palette = Buffer.alloc(colours.size * 3);
    for (const [c, i] of colours) palette.set([c >> 16, (c >> 8) & 0xff, c & 0xff], i * 3);
    const indices = Buffer.alloc(width * height);
    for (let p = 0; p < indices.length; p++)
      indices[p] = colours.get((rgb[3 * p] << 16) | (rgb[3 * p + 1] << 8) | rgb[3 * p + 2]);
    idat = deflateSync(unfilteredRows(indices, width, height, 1), { level: 9 });
    parts.push(chunk('IHDR', header), chunk('PLTE', palette));
  } else {
    // Pictures of flat colours pack best unfiltered: long runs of the same
    // bytes. Whichever is smaller.
    header[9] = 2;
    const filtered = deflateSync(filteredRows(rgb, width, height, 3), { level: 9 });
    const plain = deflateSync(unfilteredRows(rgb, width, height, 3), { level: 9 });
    idat = plain.length <= filtered.length ? plain : filtered;
    parts.push(chunk('IHDR', header));
  }
  parts.push(chunk('IDAT', idat), chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat(parts);
}

function hex(r, g, b) { return '#' + [r, g, b].map(v => v.toString(16).padStart(2, '0')).join(''); }

// A picture as the page carries it: its bytes, type, size and the colour
// of its top-left pixel (the ground of a bar button's face).
export function pictureEntry(file) {
  const bmp = decodeBmp(file);
  if (!bmp) {
    const width = file.length >= 26 ? file.readInt32LE(18) : 0;
    const height = file.length >= 26 ? Math.abs(file.readInt32LE(22)) : 0;
    return { bytes: file, type: 'image/bmp', width, height, ground: '#c0c0c0' };
  }
  const png = encodePng(bmp);
  const ground = hex(bmp.rgb[0], bmp.rgb[1], bmp.rgb[2]);
  return png.length < file.length ? { bytes: png, type: 'image/png', width: bmp.width, height: bmp.height, ground }
                                  : { bytes: file, type: 'image/bmp', width: bmp.width, height: bmp.height, ground };
}

// bookc's resource script: `ID BITMAP "file"` and `NAME WAVE "file"`.
export function readResourceScript(text) {
  const bitmaps = [], sounds = [];
  for (const line of text.split('\n')) {
    const m = /^\s*(\S+)\s+(BITMAP|WAVE)\s+"((?:[^"]|"")*)"\s*$/.exec(line);
    if (!m) continue;
    const file = m[3].replace(/""/g, '"').replace(/\\\\/g, '\\');
    (m[2] === 'BITMAP' ? bitmaps : sounds).push({ name: m[1], file });
  }
  return { bitmaps, sounds };
}

// xAvgCharWidth of the font's OS/2 table, in ems (what Windows gives as a
// font's average character width).
function averageWidth(font) {
  const tables = font.readUInt16BE(4);
  let unitsPerEm = 2048, average = 0;
  for (let i = 0; i < tables; i++) {
    const at = 12 + 16 * i;
    const tag = font.toString('latin1', at, at + 4);
    const offset = font.readUInt32BE(at + 8);
    if (tag === 'head') unitsPerEm = font.readUInt16BE(offset + 18);
    if (tag === 'OS/2') average = font.readInt16BE(offset + 2);
  }
  return average / unitsPerEm;
}

function parseArguments(argv) {
  const options = { page: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a.startsWith('--')) options[a.slice(2)] = argv[++i];
    else options.page.push(a);
  }
  for (const needed of ['out', 'template', 'style', 'reader', 'media', 'font-regular', 'font-bold', 'icon'])
    if (!options[needed]) throw new Error(`--${needed} is missing`);
  return options;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const { bitmaps, sounds } = readResourceScript(readFileSync(options.media, 'latin1'));
  const blobs = [];
  let offset = 0;
  const place = bytes => {
    blobs.push(bytes);
    const entry = { offset, length: bytes.length };
    offset += bytes.length;
    return entry;
  };
  const index = { bitmaps: {}, sounds: {}, font: { faces: [] } };
  for (const b of bitmaps) {
    const p = pictureEntry(readFileSync(b.file));
    index.bitmaps[b.name] = { ...place(p.bytes), type: p.type, width: p.width, height: p.height, ground: p.ground };
  }
  for (const s of sounds) index.sounds[s.name] = place(readFileSync(s.file));
  for (const [weight, file] of [[400, options['font-regular']], [700, options['font-bold']]]) {
    const font = readFileSync(file);
    if (weight === 400) index.font.averageWidth = averageWidth(font);
    index.font.faces.push({ weight, ...place(font) });
  }
  const indexBytes = Buffer.from(JSON.stringify(index));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(indexBytes.length, 0);
  const packed = deflateSync(Buffer.concat([length, indexBytes, ...blobs]), { level: 9 });

  let title = 'Gamebook Reader';
  if (options.book) {
    const m = /^@title[ \t]+(.+)$/m.exec(readFileSync(options.book, 'latin1'));
    if (m) title = m[1].trim();
  }
  const escapeHtml = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  // Nothing inside a script element may close it early.
  const script = s => s.replace(/<\/(script)/gi, '<\\/$1');
  const page = options.page.map(f => readFileSync(f, 'utf8')).join('\n');
  const html = readFileSync(options.template, 'utf8')
    .split('@TITLE@').join(escapeHtml(title))
    .split('@ICON@').join('data:image/svg+xml;base64,' + readFileSync(options.icon).toString('base64'))
    .split('@STYLE@').join(readFileSync(options.style, 'utf8'))
    .split('@MEDIA@').join(packed.toString('base64').replace(/.{1,120}/g, '$&\n').trimEnd())
    .split('@READER@').join(script(readFileSync(options.reader, 'utf8')))
    .split('@PAGE@').join(script(`(function () {\n'use strict';\nconst qv = {};\n${page}\n})();`));
  writeFileSync(options.out, html);
}

if (import.meta.url === `file://${process.argv[1]}`) main();
