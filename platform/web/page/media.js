// What the page carries besides the reader: the book's pictures (as PNG
// where that is smaller, else as the bitmap), its sounds (WAVE files) and
// the font, in one compressed block of the page (tools/web/pack.mjs).

const media = {
  index: null, bytes: null, urls: new Map(), fontAverageWidth: 0.5,
  audio: undefined, playing: null, buffers: new Map(),
};

function fromBase64(text) {
  const binary = atob(text);  // the line breaks go with the other white space
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Inflated with the browser's own decompression.
async function readMedia() {
  const packed = fromBase64(document.getElementById('qv-media').textContent);
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
  const all = new Uint8Array(await new Response(stream).arrayBuffer());
  const indexLength = new DataView(all.buffer).getUint32(0, true);
  media.index = JSON.parse(new TextDecoder().decode(all.subarray(4, 4 + indexLength)));
  media.bytes = all.subarray(4 + indexLength);
  media.fontAverageWidth = media.index.font.averageWidth;
}

function mediaBytes(entry) { return media.bytes.subarray(entry.offset, entry.offset + entry.length); }

media.bitmap = id => media.index.bitmaps[id] || null;

media.bitmapUrl = id => {
  let url = media.urls.get(id);
  if (!url) {
    const b = media.bitmap(id);
    if (!b) return '';
    url = URL.createObjectURL(new Blob([mediaBytes(b)], { type: b.type }));
    media.urls.set(id, url);
  }
  return url;
};

// A picture wider than the page can show between its margins (a phone's
// page) is shown narrower, its shape kept; the layout then places it so.
const PAGE_MARGINS = 2 * 24;
qv.bitmapSize = id => {
  const b = media.bitmap(id);
  if (!b) return null;
  const room = win.clientWidth - PAGE_MARGINS;
  if (room <= 0 || b.width <= room) return { width: b.width, height: b.height };
  return { width: room, height: Math.max(1, Math.round(b.height * room / b.width)) };
};

async function loadFonts() {
  for (const face of media.index.font.faces) {
    const font = new FontFace(FACE, mediaBytes(face), { weight: String(face.weight) });
    document.fonts.add(await font.load());
  }
}

// Sound: Web Audio, made on the first sound. No audio device, no
// permission yet to play (browsers wait for the reader's first click or
// key), a sound that cannot be read: nothing is heard, and nothing waits.
function audioContext() {
  if (media.audio === undefined) {
    try {
      const Context = window.AudioContext || window.webkitAudioContext;
      media.audio = Context ? new Context() : null;
    } catch (e) {
      media.audio = null;
    }
  }
  return media.audio;
}

// A browser may let a page play sound only from the reader's first click
// or key on. A sound asked for before that, which the browser held back, is
// not played then, at the wrong moment: it is not heard at all.
['pointerdown', 'keydown'].forEach(type => document.addEventListener(type, () => {
  if (!media.audio || media.audio.state !== 'suspended') return;
  qv.stopSound();
  media.audio.resume().catch(() => {});
}, true));

// A PCM WAVE file as an audio buffer, read here rather than by the
// browser's decoder, which is asynchronous and not the same everywhere.
function waveBuffer(audio, bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tag = at => String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
  if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = view.getUint32(at + 4, true);
    const body = at + 8;
    if (tag(at) === 'fmt ' && size >= 16) {
      format = { code: view.getUint16(body, true), channels: view.getUint16(body + 2, true),
                 rate: view.getUint32(body + 4, true), bits: view.getUint16(body + 14, true) };
    } else if (tag(at) === 'data' && format) {
      if (format.code !== 1 || (format.bits !== 8 && format.bits !== 16) || format.channels < 1) return null;
      const step = format.bits / 8 * format.channels;
      const frames = Math.floor(Math.min(size, bytes.length - body) / step);
      if (frames === 0) return null;
      const buffer = audio.createBuffer(format.channels, frames, format.rate);
      for (let ch = 0; ch < format.channels; ch++) {
        const out = buffer.getChannelData(ch);
        for (let i = 0, p = body + ch * format.bits / 8; i < frames; i++, p += step)
          out[i] = format.bits === 8 ? (bytes[p] - 128) / 128 : view.getInt16(p, true) / 32768;
      }
      return buffer;
    }
    at = body + size + (size & 1);
  }
  return null;
}

qv.playSound = name => {
  qv.stopSound();
  const entry = media.index.sounds[name];
  const audio = entry && audioContext();
  if (!audio) return;
  try {
    let buffer = media.buffers.get(name);
    if (buffer === undefined) {
      buffer = waveBuffer(audio, mediaBytes(entry));
      media.buffers.set(name, buffer);
    }
    if (!buffer) return;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    media.playing = source;
  } catch (e) {
    media.playing = null;
  }
};

qv.stopSound = () => {
  const source = media.playing;
  media.playing = null;
  if (source) {
    try { source.stop(); } catch (e) { /* already ended */ }
  }
};
