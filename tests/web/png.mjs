// Reads the PNG pictures the program's shots and the frame extractor write: 8-bit palette
// pictures without interlacing, as RGBA bytes.
import {inflateSync} from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters of one-byte pixels.
function unfilter(data, width, height) {
  const out = new Uint8Array(width * height);
  for (let y = 0, at = 0; y < height; ++y) {
    const filter = data[at++];
    for (let x = 0; x < width; ++x, ++at) {
      const left = x > 0 ? out[y * width + x - 1] : 0;
      const up = y > 0 ? out[(y - 1) * width + x] : 0;
      const corner = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      out[y * width + x] = (data[at] + predictor) & 0xFF;
    }
  }
  return out;
}

export function decodePng(bytes) {
  const chunks = {IDAT: []};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IDAT') chunks.IDAT.push(body); else chunks[type] = body;
    at += 12 + length;
  }
  const width = chunks.IHDR.readUInt32BE(0), height = chunks.IHDR.readUInt32BE(4);
  if (chunks.IHDR[8] !== 8 || chunks.IHDR[9] !== 3 || chunks.IHDR[12] !== 0) {
    throw new Error('not an 8-bit palette picture without interlacing');
  }
  const indices = unfilter(inflateSync(Buffer.concat(chunks.IDAT)), width, height);
  const rgba = Buffer.alloc(width * height * 4);
  indices.forEach((index, i) => {
    chunks.PLTE.copy(rgba, i * 4, index * 3, index * 3 + 3);
    rgba[i * 4 + 3] = 255;
  });
  return {width, height, rgba};
}
