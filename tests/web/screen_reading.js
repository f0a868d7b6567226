// Reading the game's screen back from a screenshot of the page: decoding the
// PNG, sampling the picture's own pixels out of the scaled canvas, and
// reading text cells against the console font the game embeds.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

// The pixels of a PNG in RGB, RGBA or palette colours (8 bits a channel, or
// 1 to 8 bits a palette index), without interlacing, as { width, height, rgba }.
function decodePng(buffer) {
  if (buffer.subarray(0, 8).toString('hex') !== '89504e470d0a1a0a') throw new Error('not a PNG');
  let width = 0, height = 0, depth = 0, colourType = 0, palette = null;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      const interlace = body[12];
      const known = (colourType === 3 && depth <= 8) || ((colourType === 2 || colourType === 6) && depth === 8);
      if (!known || interlace !== 0) {
        throw new Error(`unexpected PNG format: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 1;
  const bitsPerPixel = channels * depth;
  const step = Math.max(1, bitsPerPixel >> 3);
  const stride = Math.ceil((width * bitsPerPixel) / 8);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= step ? rows[y * stride + i - step] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const p = y * width + x;
      if (colourType === 3) {
        const bit = x * depth;
        const index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgba, p * 4, index * 3, index * 3 + 3);
        rgba[p * 4 + 3] = 255;
      } else {
        const from = y * stride + x * channels;
        rows.copy(rgba, p * 4, from, from + 3);
        rgba[p * 4 + 3] = channels === 4 ? rows[from + 3] : 255;
      }
    }
  }
  return { width, height, rgba };
}

// The game's screen of `width` x `height` pixels, seen through a screenshot
// of the canvas scaled to the screenshot's size: each pixel is sampled at
// its centre, which nearest-neighbour scaling keeps exact.
function screenOf(image, width, height) {
  const sx = image.width / width, sy = image.height / height;
  return {
    width,
    height,
    at(x, y) {
      const px = Math.min(image.width - 1, Math.floor((x + 0.5) * sx));
      const py = Math.min(image.height - 1, Math.floor((y + 0.5) * sy));
      const i = (py * image.width + px) * 4;
      return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
    },
  };
}

// Glyphs of a PSF1 console font with a Unicode table, by Latin-1 code:
// one byte per row, the leftmost pixel in the top bit.
function readPsf1Font(path) {
  let bytes = fs.readFileSync(path);
  if (bytes[0] === 0x1f && bytes[1] === 0x8b) bytes = zlib.gunzipSync(bytes);
  if (bytes[0] !== 0x36 || bytes[1] !== 0x04) throw new Error(`${path} is not a PSF1 font`);
  const mode = bytes[2], height = bytes[3];
  const count = mode & 1 ? 512 : 256;
  const glyphAt = (g) => bytes.subarray(4 + g * height, 4 + (g + 1) * height);
  const glyphs = new Map();
  if (mode & 2) {
    let at = 4 + count * height;
    for (let g = 0; g < count && at + 1 < bytes.length; ++g) {
      let inSequence = false;
      for (; at + 1 < bytes.length; at += 2) {
        const u = bytes.readUInt16LE(at);
        if (u === 0xffff) { at += 2; break; }
        if (u === 0xfffe) { inSequence = true; continue; }
        if (!inSequence && u < 256 && !glyphs.has(u)) glyphs.set(u, glyphAt(g));
      }
    }
  } else {
    for (let g = 0; g < 256; ++g) glyphs.set(g, glyphAt(g));
  }
  return { height, glyphs };
}

// The text in `length` cells of a row (both from 1), read as the printable
// characters whose glyph the cell shows with `isInk` pixels; '?' for a cell
// that is no character of the font.
function textOnRow(screen, font, row, firstColumn, length, isInk) {
  let text = '';
  for (let column = firstColumn; column < firstColumn + length; ++column) {
    const x0 = 8 * (column - 1), y0 = font.height * (row - 1);
    const cell = [];
    for (let y = 0; y < font.height; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) if (isInk(screen.at(x0 + x, y0 + y))) bits |= 0x80 >> x;
      cell.push(bits);
    }
    let found = '?';
    for (let code = 32; code < 127; ++code) {
      const glyph = font.glyphs.get(code);
      if (glyph && cell.every((bits, y) => bits === glyph[y])) { found = String.fromCharCode(code); break; }
    }
    text += found;
  }
  return text;
}

module.exports = { decodePng, screenOf, readPsf1Font, textOnRow };
