// Colour rewriting of SVG bodies: every paint colour passes through a function of RGB.
'use strict';

const NAMED = {
  white: [255, 255, 255], black: [0, 0, 0], bisque: [255, 228, 196], ivory: [255, 255, 240],
  coral: [255, 127, 80], silver: [192, 192, 192],
};

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));

function hex(rgb) {
  return '#' + rgb.map((v) => clamp(Math.round(v), 0, 255).toString(16).padStart(2, '0')).join('').toUpperCase();
}

function parseHex(s) {
  const h = s.length === 4 ? s.slice(1).split('').map((c) => c + c).join('') : s.slice(1);
  return [0, 2, 4].map((k) => parseInt(h.slice(k, k + 2), 16));
}

function rgbToHsl([r, g, b]) {
  r /= 255; g /= 255; b /= 255;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  let h;
  if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return [h * 60, s, l];
}

function hslToRgb([h, s, l]) {
  h = ((h % 360) + 360) % 360 / 360;
  s = clamp(s, 0, 1);
  l = clamp(l, 0, 1);
  if (s === 0) return [l * 255, l * 255, l * 255];
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  const f = (t) => {
    t = (t + 1) % 1;
    if (t < 1 / 6) return p + (q - p) * 6 * t;
    if (t < 1 / 2) return q;
    if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
    return p;
  };
  return [f(h + 1 / 3) * 255, f(h) * 255, f(h - 1 / 3) * 255];
}

// Rewrites hex and named paint colours and the flat colour of Figma-style shadow matrices
// ("0 0 0 0 r  0 0 0 0 g  0 0 0 0 b  0 0 0 a 0").
function pickColors(body, fn) {
  let out = body.replace(/#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b/g, (m) => hex(fn(parseHex(m))));
  out = out.replace(/(fill|stroke|stop-color|flood-color)="([a-z]+)"/g, (m, attr, name) =>
    NAMED[name] ? `${attr}="${hex(fn(NAMED[name]))}"` : m);
  out = out.replace(/values="0 0 0 0 ([\d.]+) 0 0 0 0 ([\d.]+) 0 0 0 0 ([\d.]+) 0 0 0 ([\d.]+) 0"/g,
    (m, r, g, b, a) => {
      const c = fn([r, g, b].map((v) => Number(v) * 255)).map((v) => (clamp(v, 0, 255) / 255).toFixed(6));
      return `values="0 0 0 0 ${c[0]} 0 0 0 0 ${c[1]} 0 0 0 0 ${c[2]} 0 0 0 ${a} 0"`;
    });
  return out;
}

// Like ImageMagick's -modulate brightness,saturation,hue (percentages; hue 100 = unchanged).
function modulate(rgb, brightness, saturation, hue) {
  const [h, s, l] = rgbToHsl(rgb);
  return hslToRgb([h + (hue - 100) * 1.8, s * saturation / 100, l * brightness / 100]);
}

// The red balloon's body spans red to violet; its string is blue. The body is turned to the
// target hue with its shading hues kept (narrowed) around it; the string keeps its colour
// unless the balloon itself becomes blue, then it turns to a warm grey.
const BODY_HUE = 356;
function shiftBalloon(body, { hue, sat, light }) {
  const nearBlue = Math.abs(hue - 215) < 45;
  return pickColors(body, (rgb) => {
    const [h, s, l] = rgbToHsl(rgb);
    const isString = h > 195 && h < 235 && s > 0.5;
    if (isString) return nearBlue ? hslToRgb([30, 0.12, l * 0.9 + 0.05]) : rgb;
    if (s < 0.15 || l > 0.95) return rgb; // highlights
    let off = ((h - BODY_HUE + 540) % 360) - 180;
    off *= 0.45;
    const nl = l * light + (light > 1 ? (1 - l) * (light - 1) : 0);
    return hslToRgb([hue + off, s * sat, nl]);
  });
}

module.exports = { pickColors, modulate, shiftBalloon, rgbToHsl, hslToRgb };
