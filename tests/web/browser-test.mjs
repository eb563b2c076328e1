// The web build in Debian's Chromium, served on 127.0.0.1: plays a puzzle to the end through an
// automation script, checks the stars, opens the game again (a reload, a new tab) and checks the
// stars and the language were kept, adds a photo through the page's file picker and finds it after
// a reload, then takes screenshots at a phone's and a tablet's size and
// measures the download, the time to the first frame and the frames per second of the reward.
//
//   node tests/web/browser-test.mjs BUILD_WEB_DIR [OUT_DIR]
// Writes OUT_DIR/*.png and OUT_DIR/report.json (OUT_DIR defaults to BUILD_WEB_DIR/test); exits 1
// on a failed check.
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web');
const outDir = path.resolve(process.argv[3] || path.join(root, 'test'));
fs.mkdirSync(outDir, { recursive: true });
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.svg': 'image/svg+xml', '.data': 'application/octet-stream', '.png': 'image/png',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.pack': 'application/octet-stream' };
// Bytes sent per page visit, as a server compressing text and the wasm would send them.
let served = [];
// The network cut: every request finds no server.
let networkDown = false;
let nextBuild = null;
const server = http.createServer((req, res) => {
  if (networkDown) {
    req.socket.destroy();
    return;
  }
  const url = new URL(req.url, 'http://x');
  const file = path.join(root, path.normalize(decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  let body = fs.readFileSync(file);
  // A new build of the game, as far as the service worker can tell.
  if (nextBuild && url.pathname === '/sw.js') body = Buffer.from(body.toString().replace(/const BUILD = '[^']*'/, `const BUILD = '${nextBuild}'`));
  const ext = path.extname(file);
  const packed = ['.data', '.png', '.pack'].includes(ext) ? body.length : zlib.gzipSync(body, { level: 9 }).length;
  served.push({ file: path.basename(file), bytes: body.length, transfer: packed });
  // Sent compressed where counted so: a throttled line then carries what a real host would send.
  const gzip = packed !== body.length && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  res.writeHead(200, { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-store',
                       ...(gzip ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : {}) });
  res.end(gzip ? zlib.gzipSync(body, { level: 6 }) : body);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const browser = await chromium.launch({
  executablePath: browserPath,
  headless: true,
  // Software WebGL. (Headless Chromium lets a page play sound untouched whatever its autoplay
  // switch says, so the test sees the sound run after a touch but cannot see it wait for one.)
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});

// Opens the page in a context and waits for its script to end; returns its printed lines.
async function visit(context, query, { timeout = 120000 } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(base + 'index.html' + query);
  await page.waitForFunction(() => (window.yapbozOutput || []).some((l) => l.startsWith('script exit:')),
                             null, { timeout, polling: 100 });
  const lines = await page.evaluate(() => window.yapbozOutput.slice());
  return { page, lines, errors };
}
const lineValue = (lines, prefix) => {
  const l = lines.filter((x) => x.startsWith(prefix)).pop();
  return l === undefined ? undefined : l.slice(prefix.length).trim();
};
const storedNow = (page) => page.waitForFunction(() => window.Module && Module.yapbozStored && Module.yapbozStored()
                                                  && Module.yapbozStorage.copies > 0, null, { timeout: 20000 });

const report = { sizes: {}, firstFrameMs: {}, rewardFps: null };
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
const scriptDone = (page, timeout = 120000) => page.waitForFunction(
  () => (window.yapbozOutput || []).some((l) => l.startsWith('script exit:')), null, { timeout, polling: 100 });
const printed = (page) => page.evaluate(() => window.yapbozOutput.slice());
const coverShown = (page, id) => page.evaluate((c) => getComputedStyle(document.getElementById(c)).display !== 'none', id);

// A phone on a 10 Mbit/s line with 60 ms each way, first visit: what arrives before the first
// frame, how long the home page takes, and the loading picture on the way.
async function firstLoadOnSlowLine() {
  const ctx = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60,
    downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  served = [];
  await page.goto(base + 'index.html');
  await page.waitForTimeout(900);
  await page.screenshot({ path: path.join(outDir, 'phone-loading.png') });
  check(await coverShown(page, 'loading'), 'the loading puzzle shows while the game arrives');
  await page.waitForFunction(() => window.Module && Module.yapbozFrames && Module.yapbozFrames.count > 0,
                             null, { timeout: 60000, polling: 50 });
  const before = served.slice();
  const ms = Math.round(await page.evaluate(() => Module.yapbozFrames.first));
  const bytes = before.reduce((n, x) => n + x.transfer, 0);
  report.firstLoad = before;
  report.sizes.phoneBeforeFirstFrame = bytes;
  report.firstFrameMs.phone10Mbit = ms;
  // When the last of those bytes came: the rest of the time is the game starting up.
  report.firstFrameMs.phone10MbitLastByte = Math.round(await page.evaluate((ff) => Math.max(...performance.getEntriesByType('resource')
    .filter((e) => e.responseEnd <= ff).map((e) => e.responseEnd)), ms));
  check(bytes <= 6 * 1024 * 1024, `a phone's first frame needs at most 6 MB (${mb(bytes)} in ${before.length} responses)`);
  check(ms <= 3000, `the home page is drawn within 3 s on a 10 Mbit/s, 60 ms line (${ms} ms)`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(outDir, 'phone-home.png') });
  await ctx.close();
}

// A first visit in Arabic, and a visit after Arabic was chosen in an English browser: the face of
// its script is there for the first frame.
async function arabicFirstVisit() {
  await arabicVisit('ar-SA', 'a first visit in an Arabic browser');
  await arabicVisit('en-US', 'a visit after Arabic was chosen');
}
async function arabicVisit(locale, what) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale });
  const page = await ctx.newPage();
  if (locale !== 'ar-SA') {
    await page.goto(base + 'index.html?script=arabic');
    await scriptDone(page);
    check(lineValue(await printed(page), 'pref dil:') === 'Arabic', 'Arabic was chosen and stored');
    await page.waitForFunction(() => Module.yapbozStored() && Module.yapbozStorage.copies > 0, null, { timeout: 20000 });
  }
  await page.goto(base + 'index.html');
  await page.waitForFunction(() => window.Module && Module.yapbozFrames && Module.yapbozFrames.count > 0,
                             null, { timeout: 60000, polling: 50 });
  const [fontsAt, firstAt] = await page.evaluate(() => {
    const fonts = performance.getEntriesByType('resource').find((e) => /\/fonts\.pack$/.test(e.name));
    return [fonts ? Math.round(fonts.responseEnd) : -1, Math.round(Module.yapbozFrames.first)];
  });
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(outDir, `arabic-home-${locale}.png`) });
  check(fontsAt > 0 && fontsAt < firstAt, `${what} has its script's face before the first frame (at ${fontsAt} ms, frame at ${firstAt} ms)`);
  await ctx.close();
}

// Two tabs of one profile take turns: each hands the game to the other, which goes on from the
// stars the first one stored; none is lost.
async function twoTabs() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const a = await ctx.newPage();
  await a.goto(base + 'index.html?script=earn&seed=3');
  await scriptDone(a);
  const earned = [];
  const run = (lines) => {
    const marks = lines.filter((l) => l.startsWith('stars:')).map((l) => Number(l.slice(6)));
    return { from: marks[0], to: marks[marks.length - 1], ok: lineValue(lines, 'script exit:') === '0' };
  };
  earned.push(run(await printed(a)));
  const b = await ctx.newPage();
  await b.goto(base + 'index.html?script=earn&seed=4');
  await b.waitForTimeout(1500);
  await b.screenshot({ path: path.join(outDir, 'open-elsewhere.png') });
  check(await coverShown(b, 'elsewhere') && await b.evaluate(() => !window.yapbozOutput.length),
        'a second tab shows that the game is open elsewhere, and has not started it');
  await b.click('#here');
  await scriptDone(b);
  check(await coverShown(a, 'elsewhere'), 'the first tab stopped when the second took the game');
  earned.push(run(await printed(b)));
  await a.click('#here');  // and back again
  await scriptDone(a);
  check(await coverShown(b, 'elsewhere'), 'the second tab stopped when the first took the game back');
  earned.push(run(await printed(a)));
  await a.waitForFunction(() => Module.yapbozStored(), null, { timeout: 20000 });
  await a.close();
  await b.close();
  const c = await visit(ctx, '?script=check');
  const stored = Number(lineValue(c.lines, 'pref yildiz_count:'));
  const sum = earned.reduce((n, r) => n + r.to - r.from, earned[0].from);
  report.twoTabs = { earned, stored };
  check(earned.every((r) => r.ok) && earned[1].from === earned[0].to && earned[2].from === earned[1].to,
        `each tab went on from the other's stars (${earned.map((r) => r.from + '->' + r.to).join(', ')})`);
  check(stored === sum && earned.every((r) => r.to > r.from), `the stored count is every star both tabs earned (${stored} = ${sum})`);
  await ctx.close();
}

// The tab is closed 2 s after its last balloon popped, the celebration still on: a new tab starts
// with every star the counter showed (one for each balloon popped).
async function closedDuringTheCelebration() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, lines } = await visit(ctx, '?script=celebrate&seed=5');
  const mark = Number(lineValue(lines, 'stars:'));
  const pops = lines.filter((l) => l.startsWith('popped:')).reduce((n, l) => n + Number(l.slice(7)), 0);
  await page.waitForTimeout(2000);
  const inCelebration = await page.evaluate(() => !window.yapbozOutput.some((l) => /error/i.test(l)));
  // What the store held before the tab was told anything: the stars went in as they landed.
  const storedBefore = await page.evaluate(() => new Promise((ok) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      get.onsuccess = () => {
        const at = get.result;
        if (!at) { ok(null); return; }
        if (!/\/prefs\.txt$/.test(at.key)) { at.continue(); return; }
        const m = /^i\tyildiz_count\t(-?\d+)$/m.exec(new TextDecoder().decode(at.value.contents));
        ok(m ? Number(m[1]) : null);
      };
      get.onerror = () => ok(null);
    };
    open.onerror = () => ok(null);
  }));
  await page.close();
  const again = await visit(ctx, '?script=check');
  const now = Number(lineValue(again.lines, 'stars:'));
  report.closedInCelebration = { mark, pops, storedBefore, after: now };
  check(storedBefore === mark + pops, `the stars were stored as they landed, before the tab closed (${storedBefore})`);
  check(pops > 0 && inCelebration && now === mark + pops,
        `a tab closed 2 s after the last balloon keeps every star (${mark} + ${pops} popped, a new tab has ${now})`);
  await ctx.close();
}

// Chrome's own check of the app: nothing but what a test profile brings.
async function installable() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await ctx.newPage();
  await page.goto(base + 'index.html');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
  const cdp = await ctx.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const ids = installabilityErrors.map((e) => e.errorId);
  report.installabilityErrors = ids;
  const profiles = ['in-incognito'];
  check(ids.every((id) => profiles.includes(id)), `Chrome finds the app installable (errors: ${ids.join(', ') || 'none'})`);
  const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
  const sized = (s) => manifest.icons.some((i) => i.sizes === s);
  check(manifest.name && manifest.short_name && sized('192x192') && sized('512x512') &&
        manifest.icons.some((i) => i.purpose === 'maskable') && manifest.orientation === 'landscape' &&
        ['fullscreen', 'standalone'].includes(manifest.display), 'the manifest has names, 192/512 icons (one maskable), landscape, full screen');
  await ctx.close();
}

// After one visit with a puzzle opened, the network goes: a reload and a new tab start the game,
// draw the home page and open that puzzle again.
async function offline() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const first = await visit(ctx, '?script=puzzle');
  await first.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
  // Every pack it fetched is kept (those before the worker was in charge too).
  const packsKept = () => first.page.evaluate(async () => {
    let n = 0;
    for (const key of await caches.keys())
      n += (await (await caches.open(key)).keys()).filter((r) => /\/packs\//.test(r.url)).length;
    return n;
  });
  for (let waited = 0; await packsKept() < 4 && waited < 60000; waited += 500) await first.page.waitForTimeout(500);
  networkDown = true;
  const warnings = [];
  first.page.on('console', (m) => { if (m.type() === 'warning' && /yapboz/.test(m.text())) warnings.push(m.text()); });
  try {
    await first.page.evaluate(() => { window.yapbozOutput = []; });
    await first.page.reload();
    await scriptDone(first.page, 60000);
    const reloaded = await printed(first.page);
    check(lineValue(reloaded, 'script exit:') === '0', 'offline, a reload starts the game and opens the puzzle opened before'
          + (lineValue(reloaded, 'script exit:') === '0' ? '' : ': ' + reloaded.slice(-2).concat(warnings).join(' | ')));
    await first.page.close();
    const tab = await ctx.newPage();
    await tab.goto(base + 'index.html');
    await tab.waitForFunction(() => window.Module && Module.yapbozFrames && Module.yapbozFrames.count > 0, null, { timeout: 60000 });
    await tab.waitForTimeout(500);
    await tab.screenshot({ path: path.join(outDir, 'offline-home.png') });
    check(true, 'offline, a new tab draws the home page');
  } finally {
    networkDown = false;
  }

  // A new build: its worker fills a cache of its own, with the packs the old one kept, before it
  // takes over; then the old cache is gone, so no page mixes the two.
  const page = await ctx.newPage();
  await page.goto(base + 'index.html');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
  const cachesNow = () => page.evaluate(async () => {
    const out = {};
    for (const key of await caches.keys())
      out[key] = (await (await caches.open(key)).keys()).filter((r) => /\/packs\//.test(r.url)).length;
    return out;
  });
  const before = await cachesNow();
  nextBuild = 'next-build';
  try {
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    let after = {};
    for (let waited = 0; waited < 60000; waited += 500) {
      after = await cachesNow();
      if (Object.keys(after).join() === 'yapboz-next-build') break;
      await page.waitForTimeout(500);
    }
    report.update = { before, after };
    const kept = Math.max(...Object.values(before));
    check(Object.keys(after).join() === 'yapboz-next-build' && after['yapboz-next-build'] >= kept,
          `a new build replaces the whole cache at once and keeps the packs fetched (${JSON.stringify(before)} -> ${JSON.stringify(after)})`);
  } finally {
    nextBuild = null;
  }
  await ctx.close();
}
// A JPEG as a phone takes one: drawn by the page (640x480, red over blue), with an EXIF
// orientation of 6 (a quarter turn) put in after its start, as a camera held upright writes it.
async function phoneJpeg(page) {
  const b64 = await page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 640; c.height = 480;
    const g = c.getContext('2d');
    g.fillStyle = '#d22'; g.fillRect(0, 0, 640, 240);
    g.fillStyle = '#22d'; g.fillRect(0, 240, 640, 240);
    const blob = await new Promise((ok) => c.toBlob(ok, 'image/jpeg', 0.9));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (const b of bytes) s += String.fromCharCode(b);
    return btoa(s);
  });
  const jpeg = Buffer.from(b64, 'base64');
  const exif = Buffer.from([0xFF, 0xE1, 0x00, 0x22, 0x45, 0x78, 0x69, 0x66, 0x00, 0x00,  // APP1 "Exif"
                            0x4D, 0x4D, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,              // big-endian TIFF
                            0x00, 0x01, 0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01,  // one entry: orientation,
                            0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00]);            // 6; no next IFD
  return Buffer.concat([jpeg.subarray(0, 2), exif, jpeg.subarray(2)]);
}

// A parent adds a photo through the page's file picker (fed by the test, as a phone's gallery
// would): it is turned upright and kept, and after a reload it is on the home page and plays.
async function photoFromThePicker() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, lines, errors } = await visit(ctx, '?script=photo&seed=7');
  check(lineValue(lines, 'script exit:') === '0', 'the photo panel opened through the gate' + (lineValue(lines, 'script exit:') === '0' ? '' : ': ' + lines.slice(-2).join(' | ')));
  const accept = await page.getAttribute('#yapboz-photo-input', 'accept');
  await page.setInputFiles('#yapboz-photo-input', { name: 'grandma.jpg', mimeType: 'image/jpeg', buffer: await phoneJpeg(page) });
  await page.waitForFunction(() => Module.yapbozPicked === 1, null, { timeout: 20000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(outDir, 'photo-preview.png') });
  // The preview's keep key: 170 px right of the middle, 150 px above the bottom of a 1920x1080 screen.
  await page.mouse.click(1280 * (960 + 170) / 1920, 720 * (1 - 150 / 1080));
  await page.waitForTimeout(1000);
  await storedNow(page);
  await page.goto(base + 'index.html?script=photo-check&seed=7');
  await scriptDone(page);
  const kept = await printed(page);
  report.photo = kept.filter((l) => l.startsWith('photo'));
  check(accept === 'image/*' && lineValue(kept, 'script exit:') === '0' && lineValue(kept, 'photos:') === '1'
        && kept.includes('photo 1: 480x640'),
        `the file picker's JPEG was added upright and, after a reload, is on the home page and plays (${report.photo.join(', ') || kept.slice(-2).join(' | ')})`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(outDir, 'photo-puzzle.png') });
  check(errors.length === 0, 'no page errors with the photo' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await ctx.close();
}

try {
  // --- Play a puzzle to the end; then the same browser profile opens the game again.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  served = [];
  const play = await visit(context, '?script=play&seed=7');
  check(lineValue(play.lines, 'script exit:') === '0', 'the puzzle script ran to the end with every expectation held');
  const stars = lineValue(play.lines, 'stars:');
  check(stars !== undefined && Number(stars) > 0, `stars were earned (${stars})`);
  check(lineValue(play.lines, 'pref yildiz_count:') === stars, 'the star count was stored');
  check(lineValue(play.lines, 'language:') === 'German de', 'German was chosen');
  check(play.errors.length === 0, 'no page errors' + (play.errors.length ? ': ' + play.errors.join(' | ') : ''));
  await storedNow(play.page);
  report.scriptVisit = served.slice();  // what a visit running a script downloads: the game and every pack
  await play.page.close();  // a closed tab

  const again = await visit(context, '?script=check');
  check(lineValue(again.lines, 'stars:') === stars, `a new tab starts with the stars kept (${lineValue(again.lines, 'stars:')})`);
  check(lineValue(again.lines, 'pref dil:') === 'German', 'a new tab keeps the language (stored)');
  check(lineValue(again.lines, 'language:') === 'German de', 'a new tab speaks German');
  await again.page.evaluate(() => { window.yapbozOutput = []; });
  await again.page.reload();
  await again.page.waitForFunction(() => (window.yapbozOutput || []).some((l) => l.startsWith('script exit:')),
                                   null, { timeout: 60000 });
  const reloaded = await again.page.evaluate(() => window.yapbozOutput.slice());
  check(lineValue(reloaded, 'stars:') === stars, 'a reload keeps the stars');
  check(lineValue(reloaded, 'language:') === 'German de', 'a reload keeps the language');
  await context.close();

  // --- Time to the first frame of a plain visit (no script) at 1280x720, from the page's start.
  {
    const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await ctx.newPage();
    await page.goto(base + 'index.html');
    await page.waitForFunction(() => window.Module && Module.yapbozFrames && Module.yapbozFrames.count > 0,
                               null, { timeout: 60000, polling: 50 });
    report.firstFrameMs.plain1280 = Math.round(await page.evaluate(() => Module.yapbozFrames.first));
    check(report.firstFrameMs.plain1280 > 0, `the first frame shows ${report.firstFrameMs.plain1280} ms after the page starts`);
    await page.screenshot({ path: path.join(outDir, 'desktop-start.png') });
    await ctx.close();
  }

  // --- The reward at 1280x720: frames per second while it plays.
  {
    const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const { page } = await visit(ctx, '?script=reward&seed=7');
    // Browsers keep a page silent until it is touched; the first touch starts the sound.
    const soundBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
    await page.mouse.click(5, 5);
    await page.waitForTimeout(300);
    const soundAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
    report.sound = { beforeTouch: soundBefore, afterTouch: soundAfter };
    check(soundAfter === 'running', `sound runs after the first touch (${soundBefore} before, ${soundAfter} after)`);
    // (the script has run the celebration on to the balloons)
    // The page's own display frames beside the game's: equal when the browser, not the game, sets the pace.
    await page.evaluate(() => { window.rafCount = 0; const tick = () => { window.rafCount++; requestAnimationFrame(tick); }; requestAnimationFrame(tick); });
    const a = await page.evaluate(() => [Module.yapbozFrames.count, performance.now(), window.rafCount]);
    await page.waitForTimeout(5000);
    const b = await page.evaluate(() => [Module.yapbozFrames.count, performance.now(), window.rafCount]);
    const seconds = (b[1] - a[1]) / 1000;
    report.rewardFps = Math.round((b[0] - a[0]) / seconds * 10) / 10;
    report.pageFps = Math.round((b[2] - a[2]) / seconds * 10) / 10;
    // And the page's pace with the game paused: what the browser manages without the game's work.
    if (await page.evaluate(() => typeof Module.pauseMainLoop === 'function')) {
      const c = await page.evaluate(() => { Module.pauseMainLoop(); return [window.rafCount, performance.now()]; });
      await page.waitForTimeout(3000);
      const d = await page.evaluate(() => { const r = [window.rafCount, performance.now()]; Module.resumeMainLoop(); return r; });
      report.pausedPageFps = Math.round((d[0] - c[0]) / ((d[1] - c[1]) / 1000) * 10) / 10;
    }
    await page.screenshot({ path: path.join(outDir, 'desktop-reward.png') });
    check(report.rewardFps > 0, `the reward plays in the page (${report.rewardFps} frames per second)`);
    await ctx.close();
  }

  // --- Phone and tablet: a puzzle in play, the reward, and a phone held upright.
  const devices = {
    phone: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    tablet: { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  };
  for (const [name, options] of Object.entries(devices)) {
    const ctx = await browser.newContext(options);
    const puzzle = await visit(ctx, '?script=puzzle&seed=7');
    // (after the script, which runs before anything is drawn)
    report.firstFrameMs[name + 'AfterScript'] = Math.round(await puzzle.page.evaluate(() => Module.yapbozFrames.first));
    report.sizes[name + 'Pictures'] = await puzzle.page.evaluate(() => window.yapbozPictures);
    await puzzle.page.waitForTimeout(500);
    await puzzle.page.screenshot({ path: path.join(outDir, `${name}-puzzle.png`) });
    const size = await puzzle.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(size[0] === options.viewport.width * 2 && size[1] === options.viewport.height * 2,
          `${name}: the game fills the screen in device pixels (${size.join('x')})`);
    await puzzle.page.close();
    const reward = await visit(ctx, '?script=reward&seed=7');
    await reward.page.waitForTimeout(2500);  // 9.5 s into the celebration
    await reward.page.screenshot({ path: path.join(outDir, `${name}-reward.png`) });
    if (name === 'phone') {
      await reward.page.setViewportSize({ width: 390, height: 844 });
      await reward.page.waitForTimeout(500);
      const shown = await reward.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
      check(shown === 'flex', 'a phone held upright is asked to turn');
      await reward.page.screenshot({ path: path.join(outDir, 'phone-upright.png') });
    }
    await ctx.close();
  }

  // --- A finger drags the middle piece of a puzzle home on a phone: it snaps in where the page
  // shows its picture. Colours are read from screenshots, decoded by the page itself.
  {
    const ctx = await browser.newContext(devices.phone);
    const { page, lines } = await visit(ctx, '?script=touch&seed=7');
    const spots = lines.filter((l) => l.startsWith('screen parca (5):')).map((l) => l.split(':')[1].trim().split(/\s+/).map(Number));
    check(spots.length === 2, 'the touch script printed where the piece belongs and where it rests');
    if (spots.length === 2) {
      const css = ([x, y, , w, h]) => ({ x: x * devices.phone.viewport.width / w, y: (h - y) * devices.phone.viewport.height / h });
      const home = css(spots[0]), rest = css(spots[1]);
      const colourAt = async (png, p) => page.evaluate(async ([b64, x, y]) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3));
      }, [png.toString('base64'), p.x, p.y]);
      const far = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) > 60;
      const before = await page.screenshot({ scale: 'css' });
      const cdp = await ctx.newCDPSession(page);
      const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
      await touch('touchStart', rest);
      for (let i = 1; i <= 20; i++) {
        await touch('touchMove', { x: rest.x + (home.x - rest.x) * i / 20, y: rest.y + (home.y - rest.y) * i / 20 });
        await page.waitForTimeout(16);
      }
      await touch('touchEnd');
      await page.waitForTimeout(1000);
      const after = await page.screenshot({ scale: 'css' });
      fs.writeFileSync(path.join(outDir, 'phone-touch.png'), after);
      const [homeBefore, homeAfter, restBefore, restAfter] = [await colourAt(before, home), await colourAt(after, home),
                                                              await colourAt(before, rest), await colourAt(after, rest)];
      check(far(homeBefore, homeAfter) && far(restBefore, restAfter),
            `a finger moved the piece home (home ${homeBefore} -> ${homeAfter}, rest ${restBefore} -> ${restAfter})`);
      check(await page.evaluate(() => document.fullscreenElement !== null), 'the first touch took the whole screen');
      // The phone's back button reaches the game as its back key (Escape, as SDL reads it: by
      // keyCode), and the page stays.
      const keys = await page.evaluate(async () => {
        const seen = [];
        const note = (e) => seen.push(e.type + ' ' + e.keyCode);
        window.addEventListener('keydown', note);
        window.addEventListener('keyup', note);
        history.back();
        await new Promise((ok) => setTimeout(ok, 500));
        return { seen, stays: history.state && history.state.yapboz === 'game' };
      });
      check(keys.seen.join(',') === 'keydown 27,keyup 27' && keys.stays,
            `the back button is the back key and the page stays (${keys.seen.join(',')})`);
      await page.waitForTimeout(1500);
      const back = await page.screenshot({ scale: 'css' });
      fs.writeFileSync(path.join(outDir, 'phone-back.png'), back);
      // The puzzle's sky at the top of the screen gives way to the page the game went back to.
      const top = { x: devices.phone.viewport.width / 2, y: 6 };
      const [topBefore, topAfter] = [await colourAt(after, top), await colourAt(back, top)];
      check(far(topBefore, topAfter), `the back button left the puzzle (top ${topBefore} -> ${topAfter})`);
    }
    await ctx.close();
  }

  // --- Sizes.
  const stat = (f) => fs.statSync(path.join(root, f)).size;
  const wasm = fs.readFileSync(path.join(root, 'yapboz.wasm'));
  report.sizes.wasm = wasm.length;
  report.sizes.wasmGzip = zlib.gzipSync(wasm, { level: 9 }).length;
  report.sizes['yapboz.data'] = stat('yapboz.data');
  for (const f of fs.readdirSync(path.join(root, 'packs'))) report.sizes['packs/' + f] = stat('packs/' + f);
  check(report.sizes.wasmGzip <= 4 * 1024 * 1024, `wasm within 4 MB compressed (${(report.sizes.wasmGzip / 1048576).toFixed(2)} MB)`);

  await photoFromThePicker();
  await firstLoadOnSlowLine();
  await arabicFirstVisit();
  await twoTabs();
  await closedDuringTheCelebration();
  await installable();
  await offline();
} finally {
  await browser.close();
  server.close();
}
fs.writeFileSync(path.join(outDir, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(JSON.stringify({ sizes: report.sizes, firstFrameMs: report.firstFrameMs, rewardFps: report.rewardFps,
                              pageFps: report.pageFps, pausedPageFps: report.pausedPageFps, sound: report.sound }, null, 2));
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
