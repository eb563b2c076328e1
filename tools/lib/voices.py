#!/usr/bin/python3
"""Spoken praise and figure names with espeak-ng, for the languages that have voices.

usage: voices.py WORK OUT
Texts: tools/voices/<code>.tsv (key, text). Output: OUT/Sesler/<Language>/<folder>/<key>.ogg.
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (CATEGORY_FOLDERS, TOOLS, StepError, main_guard, manifest_rows,  # noqa: E402
                    parallel, read_tsv, run, up_to_date, write_if_changed)

PRAISE = ("cokiyigidiyorsun", "mukemmel", "boyledevamet")

# code -> (folder name, espeak-ng voice, speed, pitch); a child-friendly female variant.
LANGUAGES = {
    "tr": ("Turkish", "tr+f3", 135, 65),
    "en": ("English", "en-us+f3", 140, 65),
    "ar": ("Arabic", "ar+f3", 130, 60),
}
AMPLITUDE = 150
RATE = 22050
QUALITY = 3

HARAKA = "\u064b-\u0650"
SHADDA = "\u0651"


def arabic_for_espeak(text):
    """espeak-ng 1.51 reads Arabic well only in a few spellings; the tables keep plain Arabic."""
    # Unicode order puts the vowel before the shadda; espeak then drops the vowel.
    text = re.sub(f"([{HARAKA}]){SHADDA}", f"{SHADDA}\\1", text)
    # A word-final ta marbuta without a vowel is said in pause form (-ah, not -at).
    text = re.sub("\u0629(?=[\\s!?.\u060c]|$)", "\u0647", text)
    # After a vowel the article's alif is silent (najmu l-bahr); espeak would say it.
    text = re.sub(f"([{HARAKA}\u0627\u0648\u064a\u0649]) \u0627\u0644", "\\1 \u0644", text)
    return text


def clip(text_file, out, voice, speed, pitch):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="voice_") as tmp:
        wav = os.path.join(tmp, "v.wav")
        run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", str(AMPLITUDE),
             "-w", wav, "-f", text_file])
        part = os.path.join(tmp, "v.ogg")
        run(["sox", wav, "-C", str(QUALITY), part,
             # Trim both ends; each fade-in, done once reversed, softens the cut.
             "silence", "1", "0.01", "0.3%", "fade", "t", "0.005", "reverse",
             "silence", "1", "0.01", "0.3%", "fade", "t", "0.02", "reverse", "pad", "0.02", "0.06",
             "channels", "1", "rate", str(RATE), "norm", "-1"])
        os.replace(part, out)


def main():
    work, out = sys.argv[1:3]
    folder_of = {r["key"]: CATEGORY_FOLDERS[r["category"]] for r in manifest_rows()}
    folder_of.update({k: "Tebrikler" for k in PRAISE})
    tasks = []
    for code, (language, voice, speed, pitch) in LANGUAGES.items():
        table = os.path.join(TOOLS, "voices", code + ".tsv")
        rows = read_tsv(table)
        texts = {r["key"].strip(): (r["text"] or "").strip() for r in rows}
        missing = sorted(set(folder_of) - set(texts))
        unknown = sorted(set(texts) - set(folder_of))
        empty = sorted(k for k, t in texts.items() if not t)
        if missing or unknown or empty:
            raise StepError(f"{table}: missing {missing}, unknown {unknown}, empty {empty}")
        for key, text in texts.items():
            spoken = arabic_for_espeak(text) if code == "ar" else text
            say = os.path.join(work, "voices", code, key + ".txt")
            write_if_changed(say, spoken + "\n")
            dst = os.path.join(out, "Sesler", language, folder_of[key], key + ".ogg")
            if not up_to_date(dst, [say, __file__]):
                tasks.append((f"{language}/{key}",
                              lambda s=say, d=dst, v=voice, sp=speed, p=pitch: clip(s, d, v, sp, p)))
    parallel(tasks)


if __name__ == "__main__":
    main_guard(main)
