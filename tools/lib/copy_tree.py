#!/usr/bin/python3
"""Mirrors the hand-written resources into the output folder.

usage: copy_tree.py SRC WORK OUT
A file is copied when its size or time differs from the copy; files that were copied by an
earlier run and have since left SRC are removed from OUT (generated files are never touched).
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import StepError, main_guard, write_if_changed  # noqa: E402


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for f in sorted(files):
            if not f.startswith("."):
                yield os.path.relpath(os.path.join(root, f), src)


def main():
    src, work, out = sys.argv[1:4]
    if not os.path.isdir(src):
        raise StepError(f"no resource folder {src}")
    listing = os.path.join(work, "copied.txt")
    try:
        with open(listing, encoding="utf-8") as f:
            before = set(f.read().splitlines())
    except FileNotFoundError:
        before = set()
    now = list(source_files(src))
    for rel in now:
        s, d = os.path.join(src, rel), os.path.join(out, rel)
        st = os.stat(s)
        try:
            dt = os.stat(d)
            if dt.st_size == st.st_size and int(dt.st_mtime) == int(st.st_mtime):
                continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(d), exist_ok=True)
        shutil.copy2(s, d + ".part")
        os.replace(d + ".part", d)
    for rel in sorted(before - set(now)):
        try:
            os.remove(os.path.join(out, rel))
        except FileNotFoundError:
            pass
    write_if_changed(listing, "".join(r + "\n" for r in now))


if __name__ == "__main__":
    main_guard(main)
