#!/usr/bin/python3
"""Pictures: figures (trimmed, centred, 1024 px; the lower quality levels decode them halved) and
their thumbnails (352 px, for the buttons of the category pages and the home page's cards), UI
icons (512 px) and flags (256x192).

usage: raster.py WORK OUT
WORK/svg/{figures,ui} hold the SVGs written by svg_sources.js.
"""
import glob
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import TOOLS, StepError, main_guard, manifest_rows, parallel, up_to_date  # noqa: E402
import fit_picture  # noqa: E402

FIGURE_SIZE = 1024
# Thin, so that a figure of twelve pieces keeps cells a small hand can grab.
FIGURE_MARGIN = 0.032
# What a thumbnail shows at on a 1080-pixel-high screen: a home page card's figure (350 px);
# a category page's button shows it at 256.
THUMB_SIZE = 352
# Folders an older build filled and this one does not: the figures' 512 px copies, which the
# lower quality levels now decode halved from the figure (1.5 ms, 4 MB less to ship).
OBSOLETE = ["Figures512"]
UI_SIZE = 512
FLAG_SIZE = (256, 192)
# Language file code -> flag-icons country.
FLAGS = {"tr": "tr", "en": "gb", "ru": "ru", "sa": "sa", "in": "in", "cn": "cn", "pt": "pt",
         "es": "es", "de": "de", "fr": "fr"}
SCRIPT = os.path.join(TOOLS, "lib", "fit_picture.py")
BLEED = os.path.join(TOOLS, "lib", "bleed_png.js")


def task(make, src, *args, **kw):
    """make(src, *args, **kw) once its source is known to be there."""
    def go():
        if not os.path.exists(src):
            raise StepError(f"missing source {src}")
        make(src, *args, **kw)
    return go


def main():
    work, out = sys.argv[1:3]
    # One picture a core already: threads within a render or a quantisation would only add their
    # overhead (librsvg's filters take twice the CPU time on their threads for the same result).
    os.environ.setdefault("OMP_NUM_THREADS", "1")
    os.environ.setdefault("RAYON_NUM_THREADS", "1")
    # A render's surfaces and a quantisation's buffers are megabytes each: glibc would map and
    # unmap every one of them and fault its pages in afresh, a fifth of the tools' time in the
    # kernel. Kept on the heap, they are reused (the same pixels; only memory is handed out
    # differently).
    os.environ.setdefault("GLIBC_TUNABLES", "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824")
    tasks = []
    for folder in OBSOLETE:
        shutil.rmtree(os.path.join(out, "Pictures", folder), ignore_errors=True)

    lock = os.path.join(TOOLS, "package-lock.json")

    def stale(src, dst):
        return not up_to_date(dst, [src, SCRIPT, BLEED, __file__, lock])

    def add(name, src, dst, **kw):
        if stale(src, dst):
            tasks.append((name, task(fit_picture.make, src, dst, **kw)))

    # A figure's sizes in one task: one trial render finds the framing for all, one bleed process
    # serves all (a second node process costs more than the third size's render).
    for row in manifest_rows():
        key = row["key"]
        src = os.path.join(work, "svg", "figures", key + ".svg")
        outputs = [(os.path.join(out, "Pictures", folder, key + ".png"), size)
                   for folder, size in (("Figures", FIGURE_SIZE), ("Thumbs", THUMB_SIZE))]
        outputs = [(dst, size) for dst, size in outputs if stale(src, dst)]
        if outputs:
            tasks.append((key, task(fit_picture.make_fitted, src, outputs, FIGURE_MARGIN)))
    ui = sorted(glob.glob(os.path.join(work, "svg", "ui", "*.svg")))
    if not ui:
        raise StepError(f"no UI icons in {work}/svg/ui")
    for src in ui:
        name = os.path.basename(src)[:-4]
        add(name, src, os.path.join(out, "Pictures", "UI", name + ".png"), width=UI_SIZE, height=UI_SIZE)
    flags = os.path.join(TOOLS, "node_modules", "flag-icons", "flags", "4x3")
    for name, country in FLAGS.items():
        add("flag " + name, os.path.join(flags, country + ".svg"),
            os.path.join(out, "Pictures", "Flags", name + ".png"), width=FLAG_SIZE[0], height=FLAG_SIZE[1])
    parallel(tasks)


if __name__ == "__main__":
    main_guard(main)
