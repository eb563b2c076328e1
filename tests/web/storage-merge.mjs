// The page's merge of the preference file (engine/platform/web/pre.js), key by key: what another
// tab stored stays unless this tab changed that key since its last copy; a file this page cannot
// read as a whole store is never merged into. Run by tests/web/run.sh before the browser test.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import assert from 'node:assert/strict';

const pre = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../../engine/platform/web/pre.js'), 'utf8');
const page = { Module: {}, document: { addEventListener() {} }, window: { addEventListener() {} },
               TextEncoder, TextDecoder, console };
vm.runInNewContext(pre, page);
const { yapbozMergePrefs: merge, yapbozPrefsLines: lines, yapbozPrefsChecksum: checksum } = page;

// A store as the game writes it (engine/io/Prefs.cpp): sorted lines, count and FNV-1a checksum.
function store(entries) {
  const body = Object.keys(entries).sort().map((k) => entries[k] + '\n').join('');
  return new TextEncoder().encode(`yapboz-prefs 1\n${body}end ${Object.keys(entries).length} ${checksum(body).toString(16).padStart(8, '0')}\n`);
}
const values = (bytes) => Object.fromEntries(Object.entries(lines(bytes) || {}).map(([k, l]) => [k, l.split('\t')[2]]));
const stars = (n) => `i\tyildiz_count\t${n}`, dil = (d) => `s\tdil\t${d}`, sound = (v) => `i\tses\t${v}`;

const cases = [
  { what: 'a key another tab stored stays; this tab\'s change is laid over',
    stored: { yildiz_count: stars(20), dil: dil('German') }, base: { yildiz_count: stars(20) },
    mine: { yildiz_count: stars(23) }, want: { yildiz_count: '23', dil: 'German' } },
  { what: 'a key this tab did not change is left as stored',
    stored: { yildiz_count: stars(40), ses: sound(0) }, base: { yildiz_count: stars(20), ses: sound(1) },
    mine: { yildiz_count: stars(20), ses: sound(0) }, want: { yildiz_count: '40', ses: '0' } },
  { what: 'a key this tab deleted goes',
    stored: { yildiz_count: stars(5), dil: dil('Arabic') }, base: { yildiz_count: stars(5), dil: dil('Arabic') },
    mine: { yildiz_count: stars(5) }, want: { yildiz_count: '5' } },
  { what: 'a first copy (nothing copied before) lays all of this tab\'s keys over the stored ones',
    stored: { dil: dil('French') }, base: null, mine: { yildiz_count: stars(3), dil: dil('Turkish') },
    want: { yildiz_count: '3', dil: 'Turkish' } },
  { what: 'nothing stored: this tab\'s file', stored: null, base: null,
    mine: { yildiz_count: stars(1) }, want: { yildiz_count: '1' } },
];
for (const c of cases) {
  const out = merge(c.stored && store(c.stored), c.base && store(c.base), store(c.mine));
  assert.ok(lines(out), `${c.what}: the result is a whole store`);
  assert.deepEqual(values(out), c.want, c.what);
  console.log(`ok   ${c.what}`);
}

// A damaged stored file (a line cut off, a wrong checksum) or one of another kind is not merged into.
const mine = store({ yildiz_count: stars(9) });
const good = store({ yildiz_count: stars(7), dil: dil('German') });
for (const [what, stored] of [['cut short', good.slice(0, good.length - 12)],
                              ['with a changed byte', good.map((b, i) => (i === 20 ? b ^ 1 : b))],
                              ['of another kind', new TextEncoder().encode('yapboz-prefs 2\nend 0 00000000\n')]]) {
  assert.deepEqual(Array.from(merge(stored, null, mine)), Array.from(mine), what);
  console.log(`ok   a stored file ${what} is replaced by this tab's own`);
}
