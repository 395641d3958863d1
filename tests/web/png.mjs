// Reads the driver's PNG screenshots (8-bit RGB or RGBA, not interlaced): enough to check pixels.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('png: only 8-bit, non-interlaced pictures');
      colourType = data[9];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const channels = {2: 3, 6: 4}[colourType];
  if (!channels) throw new Error('png: colour type ' + colourType + ' is not RGB or RGBA');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels + 2];
      out[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width, height, pixels: out};
}

// The mean colour of a square of `size` pixels around (x, y), given as fractions of the picture.
export function colourAt(png, fx, fy, size = 9) {
  const cx = Math.round(fx * (png.width - 1)), cy = Math.round(fy * (png.height - 1));
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = cy - (size >> 1); y <= cy + (size >> 1); ++y) {
    for (let x = cx - (size >> 1); x <= cx + (size >> 1); ++x) {
      if (x < 0 || y < 0 || x >= png.width || y >= png.height) continue;
      const o = (y * png.width + x) * 4;
      for (let k = 0; k < 3; ++k) sum[k] += png.pixels[o + k];
      ++n;
    }
  }
  return sum.map((s) => Math.round(s / n));
}

// Distinct colours in the picture, coarsely (a blank or one-colour canvas has one or two).
export function coarseColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.pixels.length; i += 4 * 97) {
    seen.add((png.pixels[i] >> 4) << 8 | (png.pixels[i + 1] >> 4) << 4 | (png.pixels[i + 2] >> 4));
  }
  return seen.size;
}
