#!/usr/bin/env node
// Gives the fully transparent pixels of a PNG the colour of their visible neighbours, after it was
// quantised, and marks the file with a "blED" chunk: the game then uploads it as it is, where it
// would otherwise bleed the colour in on every load (linear filtering at an edge mixes in the
// colour of the clear texels; left black, every piece would show a dark fringe).
//
// usage: bleed_png.js IN.png OUT.png [IN.png OUT.png ...]
//        bleed_png.js --serve   (requests on stdin, see serve())
// Several pictures go in one call or to one serving process: a process warms up once.
//
// A paletted input stays paletted: pngquant gives every clear pixel one entry, so the clear pixels
// along the edges get up to RIM_COLOURS entries of their own (clustered from what they should
// show), and the rest one entry of the picture's average colour. pngquant is asked for at most
// 256 - RIM_COLOURS colours to leave room for them. An RGBA input (pngquant gave up) stays RGBA.
"use strict";
const fs = require("fs");
const zlib = require("zlib");

// Each pass reaches one pixel further. Filtering reads one texel across an edge, and two passes
// still leave one after the game halves a figure (1024 -> 512 at the lower quality levels); each
// pass more costs the figures about 2.5 % of their size.
const PASSES = 2;
const RIM_COLOURS = 32;
const MARK = "blED";  // ancillary, private, unsafe to copy: an editor that changes the pixels drops it

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function fail(msg) {
  throw new Error(msg);
}

function readChunks(buf) {
  if (buf.length < 8 || !buf.subarray(0, 8).equals(SIGNATURE)) fail("not a PNG");
  const chunks = [];
  let pos = 8;
  while (pos + 12 <= buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString("latin1", pos + 4, pos + 8);
    if (pos + 12 + len > buf.length) fail("truncated chunk " + type);
    chunks.push({ type, data: buf.subarray(pos + 8, pos + 8 + len) });
    pos += 12 + len;
    if (type === "IEND") break;
  }
  return chunks;
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Rows without their filters; bpp is the filter's byte distance.
function unfilter(raw, height, stride, bpp) {
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    const src = y * (stride + 1) + 1, dst = y * stride, up = dst - stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? out[dst + i - bpp] : 0;
      const b = y > 0 ? out[up + i] : 0;
      const c = y > 0 && i >= bpp ? out[up + i - bpp] : 0;
      let v = raw[src + i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) v += paeth(a, b, c);
      else if (f !== 0) fail("bad filter " + f);
      out[dst + i] = v & 255;
    }
  }
  return out;
}

// The picture as RGBA, with its palette and indices when it has them.
function decode(buf) {
  const chunks = readChunks(buf);
  const ihdr = chunks.find((c) => c.type === "IHDR");
  if (!ihdr || ihdr.data.length < 13) fail("no IHDR");
  const width = ihdr.data.readUInt32BE(0), height = ihdr.data.readUInt32BE(4);
  const depth = ihdr.data[8], type = ihdr.data[9], interlace = ihdr.data[12];
  if (width === 0 || height === 0 || width > 8192 || height > 8192) fail("bad size");
  if (interlace) fail("interlaced PNG");
  const paletted = type === 3 && [1, 2, 4, 8].includes(depth);
  if (!paletted && !(depth === 8 && (type === 6 || type === 2))) fail(`unsupported PNG type ${type} depth ${depth}`);
  const idat = Buffer.concat(chunks.filter((c) => c.type === "IDAT").map((c) => c.data));
  const channels = paletted ? 1 : type === 6 ? 4 : 3;
  const stride = paletted ? Math.ceil((width * depth) / 8) : width * channels;
  const rows = unfilter(zlib.inflateSync(idat), height, stride, paletted ? 1 : channels);
  const n = width * height;
  const rgba = new Uint8Array(n * 4);
  let palette = null, alphaOf = null, index = null;
  if (paletted) {
    const plte = chunks.find((c) => c.type === "PLTE");
    if (!plte) fail("paletted without PLTE");
    const trns = chunks.find((c) => c.type === "tRNS");
    const entries = plte.data.length / 3;
    palette = plte.data;
    alphaOf = new Uint8Array(256).fill(255);
    if (trns) for (let i = 0; i < trns.data.length && i < 256; ++i) alphaOf[i] = trns.data[i];
    index = new Uint8Array(n);
    const perByte = 8 / depth, mask = (1 << depth) - 1;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const byte = rows[y * stride + Math.floor(x / perByte)];
        const k = depth === 8 ? byte : (byte >> ((perByte - 1 - (x % perByte)) * depth)) & mask;
        if (k >= entries) fail("index beyond the palette");
        const i = y * width + x;
        index[i] = k;
        rgba[i * 4] = palette[k * 3];
        rgba[i * 4 + 1] = palette[k * 3 + 1];
        rgba[i * 4 + 2] = palette[k * 3 + 2];
        rgba[i * 4 + 3] = alphaOf[k];
      }
  } else {
    for (let i = 0; i < n; ++i) {
      rgba[i * 4] = rows[i * channels];
      rgba[i * 4 + 1] = rows[i * channels + 1];
      rgba[i * 4 + 2] = rows[i * channels + 2];
      rgba[i * 4 + 3] = channels === 4 ? rows[i * 4 + 3] : 255;
    }
  }
  return { width, height, rgba, palette, alphaOf, index };
}

// Fills the colour of clear pixels in place: the mean colour of the visible (or already filled)
// pixels among the eight around it, pass after pass; what no pass reaches takes the average
// colour of the picture. Returns, per pixel, 0 visible, the pass that filled it, or PASSES + 1.
function bleed(width, height, rgba) {
  const n = width * height;
  const level = new Uint8Array(n);
  let sr = 0, sg = 0, sb = 0, weight = 0;
  for (let i = 0; i < n; ++i) {
    const a = rgba[i * 4 + 3];
    if (a === 0) { level[i] = 255; continue; }
    sr += rgba[i * 4] * a; sg += rgba[i * 4 + 1] * a; sb += rgba[i * 4 + 2] * a; weight += a;
  }
  const average = weight ? [sr / weight, sg / weight, sb / weight].map(Math.round) : [0, 0, 0];
  const grown = [];
  for (let pass = 1; pass <= PASSES && weight; ++pass) {
    grown.length = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = y * width + x;
        if (level[i] !== 255) continue;
        let r = 0, g = 0, b = 0, count = 0;
        for (let dy = -1; dy <= 1; ++dy) {
          const yy = y + dy;
          if (yy < 0 || yy >= height) continue;
          for (let dx = -1; dx <= 1; ++dx) {
            const xx = x + dx;
            if (xx < 0 || xx >= width) continue;
            const j = yy * width + xx;
            if (level[j] >= pass) continue;  // clear, or filled in this very pass
            r += rgba[j * 4]; g += rgba[j * 4 + 1]; b += rgba[j * 4 + 2]; ++count;
          }
        }
        if (count) grown.push(i, Math.round(r / count), Math.round(g / count), Math.round(b / count));
      }
    if (!grown.length) break;
    for (let k = 0; k < grown.length; k += 4) {
      const i = grown[k];
      level[i] = pass;
      rgba[i * 4] = grown[k + 1]; rgba[i * 4 + 1] = grown[k + 2]; rgba[i * 4 + 2] = grown[k + 3];
    }
  }
  for (let i = 0; i < n; ++i)
    if (level[i] === 255) {
      level[i] = PASSES + 1;
      rgba[i * 4] = average[0]; rgba[i * 4 + 1] = average[1]; rgba[i * 4 + 2] = average[2];
    }
  return { level, average };
}

function distance2(a, r, g, b) {
  const dr = a[0] - r, dg = a[1] - g, db = a[2] - b;
  return dr * dr + dg * dg + db * db;
}

// Up to k colours standing for the given ones (a few rounds of k-means over a coarse histogram,
// started from colours spread evenly over the histogram's order: deterministic).
function cluster(colours, k) {
  const buckets = new Map();
  for (let i = 0; i < colours.length; i += 3) {
    const key = ((colours[i] >> 2) << 12) | ((colours[i + 1] >> 2) << 6) | (colours[i + 2] >> 2);
    const e = buckets.get(key);
    if (e) { e[0] += colours[i]; e[1] += colours[i + 1]; e[2] += colours[i + 2]; e[3] += 1; }
    else buckets.set(key, [colours[i], colours[i + 1], colours[i + 2], 1]);
  }
  const points = [...buckets.keys()].sort((a, b) => a - b).map((key) => {
    const e = buckets.get(key);
    return [e[0] / e[3], e[1] / e[3], e[2] / e[3], e[3]];
  });
  if (points.length <= k) return points.map((p) => p.slice(0, 3).map(Math.round));
  let centres = [];
  for (let c = 0; c < k; ++c) centres.push(points[Math.floor(((c + 0.5) * points.length) / k)].slice(0, 3));
  for (let round = 0; round < 8; ++round) {
    const sums = centres.map(() => [0, 0, 0, 0]);
    for (const p of points) {
      let best = 0, bestD = Infinity;
      for (let c = 0; c < centres.length; ++c) {
        const d = distance2(centres[c], p[0], p[1], p[2]);
        if (d < bestD) { bestD = d; best = c; }
      }
      const s = sums[best];
      s[0] += p[0] * p[3]; s[1] += p[1] * p[3]; s[2] += p[2] * p[3]; s[3] += p[3];
    }
    centres = centres.map((c, i) => (sums[i][3] ? [sums[i][0] / sums[i][3], sums[i][1] / sums[i][3], sums[i][2] / sums[i][3]] : c));
  }
  return centres.map((c) => c.map(Math.round));
}

function nearest(entries, r, g, b) {
  let best = 0, bestD = Infinity;
  for (let c = 0; c < entries.length; ++c) {
    const d = distance2(entries[c], r, g, b);
    if (d < bestD) { bestD = d; best = c; }
  }
  return best;
}

const CRC_TABLE = (() => {
  const t = new Int32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
    t[n] = c;
  }
  return t;
})();

function crc32(buf) {
  let c = ~0;
  for (let i = 0; i < buf.length; ++i) c = CRC_TABLE[(c ^ buf[i]) & 255] ^ (c >>> 8);
  return ~c >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// Rows with the filter that leaves the smallest sum of bytes (as signed), the usual heuristic.
function filterRows(bytes, height, stride, bpp, paletted) {
  const out = Buffer.alloc(height * (stride + 1));
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const row = y * stride, up = row - stride;
    if (paletted) {  // paletted rows filter worst: left unfiltered
      out[y * (stride + 1)] = 0;
      bytes.copy(out, y * (stride + 1) + 1, row, row + stride);
      continue;
    }
    let bestF = 0, bestScore = Infinity;
    for (let f = 0; f < 5; ++f) {
      let score = 0;
      for (let i = 0; i < stride; ++i) {
        const a = i >= bpp ? bytes[row + i - bpp] : 0, b = y > 0 ? bytes[up + i] : 0;
        const c = y > 0 && i >= bpp ? bytes[up + i - bpp] : 0;
        const pred = f === 0 ? 0 : f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : paeth(a, b, c);
        const v = (bytes[row + i] - pred) & 255;
        score += v < 128 ? v : 256 - v;
      }
      if (score < bestScore) { bestScore = score; bestF = f; }
    }
    const dst = y * (stride + 1);
    out[dst] = bestF;
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? bytes[row + i - bpp] : 0, b = y > 0 ? bytes[up + i] : 0;
      const c = y > 0 && i >= bpp ? bytes[up + i - bpp] : 0;
      const pred = bestF === 0 ? 0 : bestF === 1 ? a : bestF === 2 ? b : bestF === 3 ? (a + b) >> 1 : paeth(a, b, c);
      line[i] = (bytes[row + i] - pred) & 255;
    }
    line.copy(out, dst + 1);
  }
  return out;
}

// zlib's default level: level 9 makes the files 0.1 % smaller and this step a third slower.
function encode(width, height, colourType, bytes, stride, bpp, extra) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = colourType;
  const idat = zlib.deflateSync(filterRows(bytes, height, stride, bpp, colourType === 3), { level: 6 });
  const mark = Buffer.from([1, PASSES]);  // version, passes
  return Buffer.concat([SIGNATURE, chunk("IHDR", ihdr), ...extra, chunk(MARK, mark), chunk("IDAT", idat),
    chunk("IEND", Buffer.alloc(0))]);
}

function prepare(buf) {
  const pic = decode(buf);
  const { width, height, rgba } = pic;
  const n = width * height;
  const { level, average } = bleed(width, height, rgba);
  if (!pic.palette) return encode(width, height, 6, Buffer.from(rgba.buffer), width * 4, 4, []);

  // Entries that show something keep their colours; the clear ones are made anew.
  const entries = pic.palette.length / 3;
  const used = new Uint8Array(256);
  for (let i = 0; i < n; ++i) used[pic.index[i]] = 1;
  const visible = [];
  for (let k = 0; k < entries; ++k) if (used[k] && pic.alphaOf[k] > 0) visible.push(k);
  const room = 256 - visible.length;
  if (room < 1) fail("no palette entry left for the clear pixels");
  const rim = [];
  for (let i = 0; i < n; ++i) if (level[i] >= 1 && level[i] <= PASSES) rim.push(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
  const clear = [average, ...(room > 1 && rim.length ? cluster(rim, Math.min(RIM_COLOURS, room - 1)) : [])];
  // tRNS lists the clear entries first, then the translucent ones; opaque ones need no entry.
  visible.sort((a, b) => (pic.alphaOf[a] === 255) - (pic.alphaOf[b] === 255));
  const remap = new Uint8Array(256);
  visible.forEach((k, i) => { remap[k] = clear.length + i; });
  const plte = Buffer.alloc((clear.length + visible.length) * 3);
  clear.forEach((c, i) => { plte[i * 3] = c[0]; plte[i * 3 + 1] = c[1]; plte[i * 3 + 2] = c[2]; });
  visible.forEach((k, i) => pic.palette.copy(plte, (clear.length + i) * 3, k * 3, k * 3 + 3));
  const translucent = visible.filter((k) => pic.alphaOf[k] < 255).length;
  const trns = Buffer.alloc(clear.length + translucent);
  for (let i = 0; i < translucent; ++i) trns[clear.length + i] = pic.alphaOf[visible[i]];
  const index = Buffer.alloc(n);
  for (let i = 0; i < n; ++i) {
    if (level[i] === 0) index[i] = remap[pic.index[i]];
    else if (level[i] > PASSES) index[i] = 0;
    else index[i] = nearest(clear, rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
  }
  return encode(width, height, 3, index, width, 1, [chunk("PLTE", plte), chunk("tRNS", trns)]);
}

// Bleeds IN, OUT pairs; returns the failures, one line each.
function bleedPairs(args) {
  const errors = [];
  for (let k = 0; k + 1 < args.length; k += 2) {
    const src = args[k], dst = args[k + 1];
    try {
      const out = prepare(fs.readFileSync(src));
      const part = dst + ".part";
      fs.writeFileSync(part, out);
      fs.renameSync(part, dst);
    } catch (e) {
      errors.push(`bleed_png: ${src}: ${e.message}`);
    }
  }
  return errors;
}

// --serve: one request a line on stdin, a JSON array of IN, OUT, ...; one answer a line on stdout,
// the JSON array of its failures. A process that stays warms up once: a fresh one runs this
// code cold, at several times the cost of the pictures themselves.
function serve() {
  const chunk = Buffer.alloc(1 << 16);
  let pending = "";
  for (;;) {
    let got;
    try {
      got = fs.readSync(0, chunk, 0, chunk.length, null);
    } catch (e) {
      if (e.code === "EAGAIN") continue;
      throw e;
    }
    if (got === 0) return 0;
    pending += chunk.toString("utf8", 0, got);
    let nl;
    while ((nl = pending.indexOf("\n")) >= 0) {
      const line = pending.slice(0, nl);
      pending = pending.slice(nl + 1);
      let errors;
      try {
        const args = JSON.parse(line);
        errors = Array.isArray(args) && args.length % 2 === 0 ? bleedPairs(args.map(String)) : ["bleed_png: bad request"];
      } catch (e) {
        errors = ["bleed_png: bad request: " + e.message];
      }
      fs.writeSync(1, JSON.stringify(errors) + "\n");
    }
  }
}

function main() {
  const args = process.argv.slice(2);
  if (args.length === 1 && args[0] === "--serve") return serve();
  if (args.length < 2 || args.length % 2) {
    process.stderr.write("usage: bleed_png.js IN.png OUT.png [IN.png OUT.png ...] | --serve\n");
    return 1;
  }
  const errors = bleedPairs(args);
  for (const e of errors) process.stderr.write(e + "\n");
  return errors.length ? 1 : 0;
}

process.exitCode = main();
