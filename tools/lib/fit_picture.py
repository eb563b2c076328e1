#!/usr/bin/python3
"""Rasterises one SVG to a PNG with rsvg-convert, quantises it with pngquant, bleeds colour
into its clear pixels (bleed_png.js), so that the game uploads it as it is, and deflates its
pixels again with advpng.

With --fit the drawing is trimmed of its empty margins and centred in a square of --size
pixels with a --margin fraction on each side; a small trial render finds where the drawing
lies, so the final render is a single vector pass at full resolution.
"""
import argparse
import atexit
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

PROBE = 256
ALPHA_MIN = 12
# bleed_png.js keeps 32 palette entries for the colours under the clear pixels at the edges.
COLOURS = 224
BLEED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bleed_png.js")


def run(cmd, **kw):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if res.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed ({res.returncode}): {res.stderr.decode(errors='replace').strip()}")
    return res.stdout


_bleeders = threading.local()
_all_bleeders = []
_bleeders_lock = threading.Lock()


def _close_bleeders():
    for proc in _all_bleeders:
        try:
            proc.stdin.close()
        except OSError:
            pass
        proc.wait()


atexit.register(_close_bleeders)


def bleed(paths):
    """Bleeds colour into the clear pixels of [IN, OUT, IN, OUT, ...] in a node process of this
    thread's own, kept for the thread's next pictures: a fresh process would run the bleed's
    code cold each time, at several times the cost of the pictures themselves."""
    proc = getattr(_bleeders, "proc", None)
    if proc is None:
        proc = subprocess.Popen(["node", BLEED, "--serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        _bleeders.proc = proc
        with _bleeders_lock:
            _all_bleeders.append(proc)
    try:
        proc.stdin.write((json.dumps(paths) + "\n").encode())
        proc.stdin.flush()
        answer = proc.stdout.readline()
    except OSError:
        answer = b""
    if not answer:
        _bleeders.proc = None
        proc.kill()
        raise RuntimeError(f"node failed: {proc.stderr.read().decode(errors='replace').strip()}")
    errors = json.loads(answer)
    if errors:
        raise RuntimeError("; ".join(errors))


def chunks(data):
    """[(type, whole chunk bytes)] of a PNG, after its signature."""
    pos, out = 8, []
    while pos + 12 <= len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        out.append((data[pos + 4:pos + 8], data[pos:pos + 12 + length]))
        pos += 12 + length
    return out


def recompress(paths):
    """Deflates the pixels of each [SRC, DST, ...] pair again with advpng (7-Zip's deflate, about a
    tenth smaller than zlib's best and as quick to inflate) into DST. advpng drops the chunks it
    does not know, so the bleed's mark goes back where it stood, before the pixels."""
    for src, dst in zip(paths[::2], paths[1::2]):
        with open(src, "rb") as f:
            mark = [c for kind, c in chunks(f.read()) if kind == b"blED"]
        run(["advpng", "--quiet", "-z", "-2", src])
        with open(src, "rb") as f:
            data = f.read()
        parts = chunks(data)
        first_idat = next(i for i, (kind, _) in enumerate(parts) if kind == b"IDAT")
        body = [c for _, c in parts[:first_idat]] + mark + [c for _, c in parts[first_idat:]]
        tmp = dst + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data[:8] + b"".join(body))
        os.replace(tmp, dst)


def decode_alpha(data):
    """Returns (width, height, rows of alpha bytes) of an 8-bit RGBA, non-interlaced PNG.

    A filter works on each byte of a pixel apart (its neighbours are the same channel's), so the
    alpha channel comes out alone at a quarter of the work of the whole picture.
    """
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, []
    width = height = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or ctype != 6 or interlace:
                raise ValueError(f"unexpected PNG format depth={depth} type={ctype}")
        elif kind == b"IDAT":
            idat.append(chunk)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    rows, prev = [], bytearray(width)
    for y in range(height):
        start = y * (stride + 1)
        f = raw[start]
        line = bytearray(raw[start + 4:start + 1 + stride:4])
        if f == 1:
            for i in range(1, width):
                line[i] = (line[i] + line[i - 1]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            left = 0
            for i in range(width):
                left = line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            a = c = 0
            for i in range(width):
                b = prev[i]
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                a = line[i] = (line[i] + pred) & 255
                c = b
        elif f != 0:
            raise ValueError(f"bad PNG filter {f}")
        rows.append(line)
        prev = line
    return width, height, rows


def alpha_box(width, height, rows):
    x0, y0, x1, y1 = width, height, -1, -1
    for y, alphas in enumerate(rows):
        xs = [x for x, a in enumerate(alphas) if a >= ALPHA_MIN]
        if xs:
            x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
            y0 = min(y0, y)
            y1 = y
    if x1 < 0:
        raise ValueError("the drawing is empty")
    return x0, y0, x1 + 1, y1 + 1


def probe_box(src):
    """Where the drawing lies on a small trial render: (probe width, height, x0, y0, x1, y1)."""
    probe = run(["rsvg-convert", "-w", str(PROBE), src])
    pw, ph, rows = decode_alpha(probe)
    x0, y0, x1, y1 = alpha_box(pw, ph, rows)
    # One probe pixel of slack on each side keeps antialiased edges inside the square.
    return pw, ph, max(0, x0 - 1), max(0, y0 - 1), min(pw, x1 + 1), min(ph, y1 + 1)


def render_fit(src, dst, size, margin, box=None):
    pw, ph, x0, y0, x1, y1 = box or probe_box(src)
    content = size * (1 - 2 * margin)
    k = content / max(x1 - x0, y1 - y0)  # output pixels per probe pixel
    width, height = round(pw * k), round(ph * k)
    left = size / 2 - k * (x0 + x1) / 2
    top = size / 2 - k * (y0 + y1) / 2
    run(["rsvg-convert", "-w", str(width), "-h", str(height),
         f"--page-width={size}", f"--page-height={size}",
         f"--left={left:.2f}", f"--top={top:.2f}", "-o", dst, src])


def quantise(src, dst, quality):
    res = subprocess.run(["pngquant", f"--quality={quality}", "--speed=3", "--strip", "--force",
                          "--output", dst, str(COLOURS), "--", src], stderr=subprocess.PIPE)
    if res.returncode in (98, 99):  # quality not reachable or no gain: keep the full colours
        shutil.copyfile(src, dst)
    elif res.returncode != 0:
        raise RuntimeError(f"pngquant failed ({res.returncode}): {res.stderr.decode(errors='replace').strip()}")


def make(src, dst, fit=False, size=1024, margin=0.04, width=None, height=None, quality="70-95"):
    if fit:
        make_fitted(src, [(dst, size)], margin, quality)
        return
    os.makedirs(os.path.dirname(os.path.abspath(dst)), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="fit_") as tmp:
        raw = os.path.join(tmp, "raw.png")
        run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", raw, src])
        quantised = os.path.join(tmp, "quantised.png")
        quantise(raw, quantised, quality)
        # Quantising puts every clear pixel on one colour: the bleed comes after it.
        bled = os.path.join(tmp, "bled.png")
        bleed([quantised, bled])
        recompress([bled, dst])


def make_fitted(src, outputs, margin=0.04, quality="70-95"):
    """One drawing trimmed and centred at several sizes, outputs [(dst, size), ...]: the copies
    share one trial render, so they have the same framing, and one bleed process."""
    with tempfile.TemporaryDirectory(prefix="fit_") as tmp:
        box = probe_box(src)
        pairs = []
        for i, (dst, size) in enumerate(outputs):
            os.makedirs(os.path.dirname(os.path.abspath(dst)), exist_ok=True)
            raw = os.path.join(tmp, f"raw{i}.png")
            render_fit(src, raw, size, margin, box)
            quantised = os.path.join(tmp, f"quantised{i}.png")
            quantise(raw, quantised, quality)
            pairs.append((quantised, os.path.join(tmp, f"bled{i}.png"), dst))
        # Quantising puts every clear pixel on one colour: the bleed comes after it. The smallest
        # first: the bleed's code is slow until the JavaScript engine has warmed up to it.
        smallest_first = sorted(zip((size for _, size in outputs), pairs))
        bleed([path for _, (quantised, bled, _) in smallest_first for path in (quantised, bled)])
        recompress([path for quantised, bled, dst in pairs for path in (bled, dst)])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("src")
    ap.add_argument("dst")
    ap.add_argument("--fit", action="store_true", help="trim and centre in a square")
    ap.add_argument("--size", type=int, default=1024, help="square side with --fit")
    ap.add_argument("--margin", type=float, default=0.04)
    ap.add_argument("--width", type=int)
    ap.add_argument("--height", type=int)
    ap.add_argument("--quality", default="70-95")
    a = ap.parse_args()
    make(a.src, a.dst, a.fit, a.size, a.margin, a.width, a.height, a.quality)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # noqa: BLE001 - one line per failure for the build log
        print(f"fit_picture: {sys.argv[1] if len(sys.argv) > 1 else ''}: {e}", file=sys.stderr)
        sys.exit(1)
