#!/usr/bin/env node
// Writes one standalone SVG per picture (figures, UI icons, coloured balloons) into a work
// folder. A file is rewritten only when its text changes, so the raster step after it can
// compare modification times.
'use strict';

const fs = require('fs');
const path = require('path');
const { pickColors, shiftBalloon, modulate, rgbToHsl } = require('./colors');

const TOOLS = path.resolve(__dirname, '..');
const MODULES = path.join(TOOLS, 'node_modules');

function loadSet(name) {
  return JSON.parse(fs.readFileSync(path.join(MODULES, '@iconify-json', name, 'icons.json'), 'utf8'));
}

const sets = {};
function set(name) {
  if (!sets[name]) sets[name] = loadSet(name);
  return sets[name];
}

// An icon with aliases resolved; flips become a transform on the body.
function icon(setName, name) {
  const s = set(setName);
  let flipH = false;
  let flipV = false;
  let n = name;
  for (let depth = 0; !s.icons[n]; depth++) {
    const a = s.aliases && s.aliases[n];
    if (!a || depth > 8) throw new Error(`no icon ${setName}:${name}`);
    if (a.hFlip) flipH = !flipH;
    if (a.vFlip) flipV = !flipV;
    n = a.parent;
  }
  const i = s.icons[n];
  const w = i.width || s.width || 16;
  const h = i.height || s.height || 16;
  const left = i.left || 0;
  const top = i.top || 0;
  let body = i.body;
  if (flipH || flipV) {
    const sx = flipH ? -1 : 1;
    const sy = flipV ? -1 : 1;
    const tx = flipH ? 2 * left + w : 0;
    const ty = flipV ? 2 * top + h : 0;
    body = `<g transform="translate(${tx} ${ty}) scale(${sx} ${sy})">${body}</g>`;
  }
  return { body, w, h, left, top };
}

// Every id gets a prefix so that bodies merged into one document keep their own gradients.
function prefixIds(body, prefix) {
  return body
    .replace(/\bid="([^"]+)"/g, `id="${prefix}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${prefix}$1"`);
}

function doc(viewBox, width, height, inner) {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${width}" height="${height}" viewBox="${viewBox}">${inner}</svg>\n`;
}

function iconDoc(ic) {
  return doc(`${ic.left} ${ic.top} ${ic.w} ${ic.h}`, ic.w, ic.h, prefixIds(ic.body, 'a_'));
}

// Our own drawings in the art set's manner (gradient fills on a 32 grid), as "draw:<name>" parts.
const ART = path.join(TOOLS, 'art');
function drawing(name) {
  const text = fs.readFileSync(path.join(ART, `${name}.svg`), 'utf8');
  const m = /<svg[^>]*viewBox="([-\d.]+) ([-\d.]+) ([\d.]+) ([\d.]+)"[^>]*>([\s\S]*)<\/svg>/.exec(text);
  if (!m) throw new Error(`art/${name}.svg: no viewBox`);
  return { body: m[5], left: Number(m[1]), top: Number(m[2]), w: Number(m[3]), h: Number(m[4]) };
}

// Parts are "set:icon@x,y,scale" in the unit square, each optionally followed by "[clip=x,y;...]"
// (a polygon in the icon's own unit box) and "[mod=b,s,h]" (a recolour, see modulate; with
// ",from-to" only the colours of that hue range in degrees, never greys). Later parts lie on
// top. The set "draw" names a drawing of tools/art.
function compositeDoc(recipe) {
  const U = 100;
  const defs = [];
  const parts = recipe.trim().split(/\s+/).map((p, k) => {
    const m = /^([a-z-]+):([a-z0-9-]+)@([-\d.]+),([-\d.]+),([\d.]+)(?:\[clip=([-\d.,;]+)\])?(?:\[mod=([\d.]+),([\d.]+),([\d.]+)(?:,([\d.]+)-([\d.]+))?\])?$/.exec(p);
    if (!m) throw new Error(`bad part "${p}"`);
    const ic = m[1] === 'draw' ? drawing(m[2]) : icon(m[1], m[2]);
    const s = (Number(m[5]) * U) / Math.max(ic.w, ic.h);
    const x = Number(m[3]) * U - ic.left * s;
    const y = Number(m[4]) * U - ic.top * s;
    let body = ic.body;
    if (m[7] !== undefined) {
      const [from, to] = m[10] === undefined ? [0, 360] : [Number(m[10]), Number(m[11])];
      const inRange = (rgb) => {
        const [h, sat] = rgbToHsl(rgb);
        return sat > 0.08 && (from <= to ? h >= from && h <= to : h >= from || h <= to);
      };
      const all = m[10] === undefined;
      body = pickColors(body, (rgb) => (all || inRange(rgb) ? modulate(rgb, Number(m[7]), Number(m[8]), Number(m[9])) : rgb));
    }
    body = prefixIds(body, `p${k}_`);
    if (m[6] !== undefined) {
      const side = Math.max(ic.w, ic.h);
      const points = m[6].split(';').map((xy) => {
        const [px, py] = xy.split(',').map(Number);
        if (Number.isNaN(px) || Number.isNaN(py)) throw new Error(`bad clip point "${xy}"`);
        return `${(ic.left + px * side).toFixed(3)},${(ic.top + py * side).toFixed(3)}`;
      });
      defs.push(`<clipPath id="clip${k}"><polygon points="${points.join(' ')}"/></clipPath>`);
      body = `<g clip-path="url(#clip${k})">${body}</g>`;
    }
    return `<g transform="translate(${x.toFixed(3)} ${y.toFixed(3)}) scale(${s.toFixed(5)})">${body}</g>`;
  });
  if (defs.length) parts.unshift(`<defs>${defs.join('')}</defs>`);
  // Room around the unit square: a part may stick out of it.
  return doc(`-25 -25 150 150`, 150, 150, parts.join(''));
}

// "fluent-emoji:star modulate 102,125,80 + 15 cream dots"
function recolorDoc(recipe) {
  const m = /^([a-z-]+):([a-z0-9-]+)\s+modulate\s+([\d.]+),([\d.]+),([\d.]+)(?:\s*\+\s*(\d+)\s+cream dots)?\s*$/.exec(recipe.trim());
  if (!m) throw new Error(`bad recolour "${recipe}"`);
  const ic = icon(m[1], m[2]);
  const b = Number(m[3]);
  const sat = Number(m[4]);
  const hue = Number(m[5]);
  let body = pickColors(ic.body, (rgb) => modulate(rgb, b, sat, hue));
  if (m[6]) body += starDots(Number(m[6]), ic);
  return doc(`${ic.left} ${ic.top} ${ic.w} ${ic.h}`, ic.w, ic.h, prefixIds(body, 'a_'));
}

// Dots spread along the five arms of the Fluent star (centre and tips measured on its 32 grid).
function starDots(n, ic) {
  const sx = ic.w / 32;
  const sy = ic.h / 32;
  const centre = [16, 17.2];
  const tips = [[16, 3.4], [28.2, 12.3], [23.9, 26.3], [8.1, 26.3], [3.8, 12.3]];
  const dots = [];
  const along = [0.2, 0.45, 0.7];
  for (let k = 0; dots.length < n; k++) {
    const tip = tips[k % 5];
    const f = along[Math.floor(k / 5) % along.length];
    const x = centre[0] + (tip[0] - centre[0]) * f;
    const y = centre[1] + (tip[1] - centre[1]) * f;
    const r = 1.05 - 0.35 * f;
    dots.push(`<circle cx="${(x * sx).toFixed(3)}" cy="${(y * sy).toFixed(3)}" r="${(r * sx).toFixed(3)}" fill="url(#dot)"/>`);
  }
  return '<defs><radialGradient id="dot" cx="0.38" cy="0.35" r="0.7">' +
    '<stop offset="0" stop-color="#FFFDF4"/><stop offset="0.7" stop-color="#FBE9C8"/>' +
    '<stop offset="1" stop-color="#E9C9A0"/></radialGradient></defs>' + dots.join('');
}

function pngSize(buf) {
  if (buf.toString('latin1', 1, 4) !== 'PNG') throw new Error('not a PNG');
  return [buf.readUInt32BE(16), buf.readUInt32BE(20)];
}

function rasterDoc(file) {
  const buf = fs.readFileSync(file);
  const [w, h] = pngSize(buf);
  return doc(`0 0 ${w} ${h}`, w, h,
    `<image width="${w}" height="${h}" xlink:href="data:image/png;base64,${buf.toString('base64')}"/>`);
}

function figureDoc(row) {
  switch (row.source) {
    case 'fluent-emoji':
    case 'noto':
      return iconDoc(icon(row.source, row.item));
    case 'composite':
      return compositeDoc(row.item);
    case 'recolor':
      return recolorDoc(row.item);
    case 'openclipart':
      return fs.readFileSync(row.item, 'utf8');
    case 'tuxpaint':
      return rasterDoc(row.item);
    default:
      throw new Error(`${row.key}: unknown source "${row.source}"`);
  }
}

let written = 0;
function writeIfChanged(file, text) {
  try {
    if (fs.readFileSync(file, 'utf8') === text) return;
  } catch (e) {
    if (e.code !== 'ENOENT') throw e;
  }
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file + '.tmp', text);
  fs.renameSync(file + '.tmp', file);
  written++;
}

function readManifest(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.trim() !== '');
  const head = lines[0].split('\t');
  return lines.slice(1).map((l) => {
    const cells = l.split('\t');
    const row = {};
    head.forEach((h, k) => { row[h] = (cells[k] || '').trim(); });
    return row;
  });
}

const UI_ICONS = [
  // The family's photos: adding, removing, and why a photo was refused (their card: framed-picture).
  'camera-with-flash', 'wastebasket', 'warning', 'no-entry', 'floppy-disk',
  'balloon', 'star', 'glowing-star', 'backhand-index-pointing-up', 'backhand-index-pointing-left',
  'backhand-index-pointing-right', 'locked', 'unlocked', 'gear', 'speaker-high-volume',
  'muted-speaker', 'house', 'right-arrow', 'left-arrow', 'play-button', 'reverse-button',
  'pause-button', 'counterclockwise-arrows-button', 'sparkles', 'party-popper', 'confetti-ball',
  'trophy', '1st-place-medal', 'crown', 'check-mark-button', 'cross-mark', 'puzzle-piece',
  'paw-prints', 'briefcase', 'basket', 'musical-notes', 'globe-with-meridians', 'clapping-hands',
  'thumbs-up', 'red-heart', 'star-struck', 'smiling-face-with-smiling-eyes', 'rainbow',
  'wrapped-gift', 'door', 'keycap-4', 'keycap-9', 'framed-picture',
];

// Target hue (degrees) and lightness/saturation factors of each balloon colour.
const BALLOONS = {
  red: null,
  orange: { hue: 24, sat: 1.0, light: 1.04 },
  yellow: { hue: 48, sat: 1.3, light: 1.1 },
  green: { hue: 128, sat: 0.8, light: 0.92 },
  blue: { hue: 212, sat: 1.0, light: 1.0 },
  purple: { hue: 276, sat: 0.8, light: 0.98 },
  pink: { hue: 330, sat: 0.9, light: 1.18 },
};

function main() {
  const [manifestFile, overridesFile, work] = process.argv.slice(2);
  if (!manifestFile || !overridesFile || !work) throw new Error('usage: svg_sources.js MANIFEST OVERRIDES WORKDIR');
  const rows = readManifest(manifestFile);
  const overrides = new Map(readManifest(overridesFile).map((r) => [r.key, r]));
  for (const o of overrides.keys()) {
    if (!rows.some((r) => r.key === o)) throw new Error(`override for unknown key "${o}"`);
  }
  for (const base of rows) {
    const o = overrides.get(base.key);
    const row = o ? { ...base, source: o.source, item: o.item } : base;
    if (!/^[a-z0-9_]+$/.test(row.key)) throw new Error(`bad key "${row.key}"`);
    try {
      writeIfChanged(path.join(work, 'figures', `${row.key}.svg`), figureDoc(row));
    } catch (e) {
      throw new Error(`${row.key}: ${e.message}`);
    }
  }
  for (const name of UI_ICONS) writeIfChanged(path.join(work, 'ui', `${name}.svg`), iconDoc(icon('fluent-emoji', name)));
  const balloon = icon('fluent-emoji', 'balloon');
  for (const [colour, target] of Object.entries(BALLOONS)) {
    const body = target ? shiftBalloon(balloon.body, target) : balloon.body;
    writeIfChanged(path.join(work, 'ui', `balloon_${colour}.svg`), iconDoc({ ...balloon, body }));
  }
  if (process.env.VERBOSE) console.error(`svg_sources: ${written} file(s) written`);
}

if (require.main === module) {
  try {
    main();
  } catch (e) {
    console.error(`svg_sources: ${e.message}`);
    process.exit(1);
  }
}

module.exports = { figureDoc, icon, compositeDoc };
