#!/usr/bin/python3
"""Fonts under the names the game asks for, and the Chinese font cut down to what it shows.

usage: fonts.py SRC WORK OUT
SDL_ttf has no fallback between fonts, so the Chinese subset keeps ASCII and punctuation too.
"""
import glob
import html
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import StepError, main_guard, manifest_rows, run, up_to_date, write_if_changed  # noqa: E402

LIBERATION = "/usr/share/fonts/truetype/liberation2"
NOTO = "/usr/share/fonts/truetype/noto"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FACE = "Noto Sans CJK SC"

COPIES = {
    "LiberationSans SDF.ttf": f"{LIBERATION}/LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf": f"{LIBERATION}/LiberationSans-Bold.ttf",
    "ArapcaFontAsset.ttf": f"{NOTO}/NotoSansArabic-Regular.ttf",
    "HintceFontAsset.ttf": f"{NOTO}/NotoSansDevanagari-Regular.ttf",
}

EXTRA = "、。！？：，（）《》…；“”‘’·—「」【】～％＋－×÷ー"


def copy_fonts(out):
    for name, src in COPIES.items():
        if not os.path.exists(src):
            raise StepError(f"missing font {src}")
        dst = os.path.join(out, "Fonts", name)
        if not up_to_date(dst, [src]):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst + ".part")
            os.replace(dst + ".part", dst)


def chinese_sources(src):
    files = []
    for folder in ("DilDosyalari", "Notifications"):
        files += glob.glob(os.path.join(src, folder, "**", "cn_*"), recursive=True)
    return sorted(f for f in files if os.path.isfile(f))


def chinese_text(src):
    parts = [chr(c) for c in range(0x20, 0x7F)] + [EXTRA]
    parts += [r["zh"] for r in manifest_rows()]
    for f in chinese_sources(src):
        with open(f, encoding="utf-8-sig") as fh:
            # Character references count like the characters they stand for.
            parts.append(html.unescape(fh.read()))
    chars = sorted({ch for ch in "".join(parts) if ch.isprintable() or ch == " "})
    return "".join(chars)


def cjk_face_index():
    from fontTools.ttLib import TTCollection
    for i, font in enumerate(TTCollection(CJK, lazy=True).fonts):
        if font["name"].getDebugName(4) == CJK_FACE:
            return i
    raise StepError(f"{CJK} has no face named {CJK_FACE}")


def subset_chinese(src, work, out):
    if not os.path.exists(CJK):
        raise StepError(f"missing font {CJK}")
    chars = os.path.join(work, "fonts", "cince-chars.txt")
    write_if_changed(chars, chinese_text(src))
    dst = os.path.join(out, "Fonts", "CinceAsset.ttf")
    if up_to_date(dst, [chars, CJK, __file__]):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    part = dst + ".part"
    run(["/usr/bin/python3", "-m", "fontTools.subset", CJK, f"--font-number={cjk_face_index()}",
         f"--text-file={chars}", "--layout-features=*", "--notdef-outline", "--name-IDs=*",
         "--name-languages=*", f"--output-file={part}"])
    os.replace(part, dst)


def main():
    src, work, out = sys.argv[1:4]
    copy_fonts(out)
    subset_chinese(src, work, out)


if __name__ == "__main__":
    main_guard(main)
