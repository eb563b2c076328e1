// The web build in Debian's Chromium, served on 127.0.0.1: plays a puzzle to the end through an
// automation script, checks the stars, opens the game again (a reload, a new tab) and checks the
// stars and the language were kept, then takes screenshots at a phone's and a tablet's size and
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
                '.svg': 'image/svg+xml', '.data': 'application/octet-stream', '.png': 'image/png' };
// Bytes sent per page visit, as a server compressing text and the wasm would send them.
let served = [];
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  const file = path.join(root, path.normalize(decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(file);
  const ext = path.extname(file);
  const packed = ext === '.data' || ext === '.png' ? body.length : zlib.gzipSync(body, { level: 9 }).length;
  served.push({ file: path.basename(file), bytes: body.length, transfer: packed });
  res.writeHead(200, { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  res.end(body);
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
  report.firstLoad = served.slice();  // what a first visit downloads (a large screen's pictures)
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
  for (const f of ['yapboz.data', 'figures-512.data', 'figures-640.data']) report.sizes[f] = stat(f);
  const firstLoadBytes = report.firstLoad.reduce((s, x) => s + x.transfer, 0);
  report.sizes.firstLoadTransfer = firstLoadBytes;
  check(firstLoadBytes <= 15 * 1024 * 1024, `a large screen's first load within 15 MB (${(firstLoadBytes / 1048576).toFixed(2)} MB)`);
  check(report.sizes.wasmGzip <= 4 * 1024 * 1024, `wasm within 4 MB compressed (${(report.sizes.wasmGzip / 1048576).toFixed(2)} MB)`);
  const phoneLoad = report.firstLoad.filter((x) => !x.file.startsWith('figures-'))
    .reduce((s, x) => s + x.transfer, 0) + report.sizes['figures-512.data'];
  report.sizes.phoneFirstLoadTransfer = phoneLoad;
  check(phoneLoad <= 15 * 1024 * 1024, `a phone's first load within 15 MB (${(phoneLoad / 1048576).toFixed(2)} MB)`);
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
