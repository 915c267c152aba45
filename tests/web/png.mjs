// Reads the pixels of a PNG as screenshots are written: 8 bits a sample,
// RGB or RGBA, not interlaced.
import { inflateSync } from 'node:zlib';
import { pngPredictor } from '../../platform/web/pack.mjs';

export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('a PNG of another kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      pixels[y * stride + i] = (x + pngPredictor(filter, a, b, c)) & 0xff;
    }
  }
  // The share of pixels darker than half grey.
  const darkShare = () => {
    let dark = 0;
    for (let p = 0; p < width * height; p++) {
      const o = p * channels;
      if (pixels[o] + pixels[o + 1] + pixels[o + 2] < 3 * 128) dark++;
    }
    return dark / (width * height);
  };
  return { width, height, channels, pixels, darkShare };
}
