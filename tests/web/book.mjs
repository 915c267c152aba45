// What the tests need to know of the book the page carries, read from its
// source: its title, its paragraphs' text, its tables' sizes and sounds.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';

export function readBook(source) {
  const text = readFileSync(source, 'latin1');
  const paragraphs = new Map();
  let current = null;
  for (const line of text.split('\n')) {
    const header = /^@paragraph (\d+)\s*$/.exec(line);
    if (header) {
      current = Number(header[1]);
      paragraphs.set(current, '');
    } else if (line.startsWith('@') || line.startsWith('#')) {
      current = null;
    } else if (current !== null) {
      paragraphs.set(current, paragraphs.get(current) + line + '\n');
    }
  }
  const sounds = [];
  for (const m of text.matchAll(/^@sound (\d+) (\S+) (\S+)\s*$/gm))
    sounds[Number(m[1])] = { name: m[2], file: resolve(dirname(source), m[3]) };
  const count = tag => (text.match(new RegExp(`^@${tag} `, 'gm')) || []).length;
  const book = {
    title: /^@title[ \t]+(.+)$/m.exec(text)[1].trim(),
    paragraphs,
    sounds,
    variables: count('variable'),
    restartPoints: count('restart'),
  };
  // The state file's layout: 32 bytes, a 20-byte slot per variable, a
  // snapshot of every variable per restart point, a reached flag per point.
  const size = 32 + 20 * book.variables + 2 * book.variables * book.restartPoints + book.restartPoints;
  book.stateSize = Math.ceil(size / 4) * 4;
  book.reachedOffset = 32 + 20 * book.variables + 2 * book.variables * book.restartPoints;
  book.storageKey = `gamebook-reader:${book.title}:QVN3Grellhaven_Zevi.dat`;
  return book;
}

// The title a paragraph shows in its dark band (<H>...<J>).
export function titleOf(book, paragraph) {
  const m = /<H>(.*?)<J>/s.exec(book.paragraphs.get(paragraph) || '');
  return m ? m[1].replace(/\s+/g, ' ').trim() : null;
}

// The first paragraph whose text matches.
export function findParagraph(book, pattern) {
  for (const [n, text] of book.paragraphs) if (pattern.test(text)) return n;
  throw new Error(`no paragraph of the book matches ${pattern}`);
}

// A state image that resumes at the paragraph, with the sound switch given.
export function stateImage(book, paragraph, sound = 1) {
  const bytes = Buffer.alloc(book.stateSize);
  bytes.writeInt16LE(paragraph, 0);
  bytes[2] = sound;
  bytes.writeUInt32LE(1121, 28);
  return bytes;
}

// Frames and sample rate of a PCM WAVE file.
export function waveShape(file) {
  const bytes = readFileSync(file);
  let rate = 0, step = 0;
  for (let at = 12; at + 8 <= bytes.length;) {
    const tag = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (tag === 'fmt ') {
      rate = bytes.readUInt32LE(at + 12);
      step = bytes.readUInt16LE(at + 22) / 8 * bytes.readUInt16LE(at + 10);
    }
    if (tag === 'data') return { frames: Math.floor(size / step), rate };
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file} has no data`);
}
