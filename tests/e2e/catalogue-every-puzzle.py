#!/usr/bin/python3
"""Writes catalogue-every-puzzle.txt from resources/catalogue.tsv: every run of puzzles from its
first to its last, each with exactly its grid's pieces of even area, solved, its balloons popped
and its reward reached, the next one opened with the end screen's next button (unlocked first
where it is locked), the last one offering the home button. Also catalogue-pieces.txt: every
puzzle opened in its run's order, its pieces counted and their areas compared, quick enough to
run in a wide window too. Run it after changing the catalogue
(CatalogueContent.TheEveryPuzzleScriptWalksEveryRunInOrder notices when it is due)."""
import os

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "..", "resources", "catalogue.tsv"), encoding="utf-8") as f:
    rows = [l.rstrip("\n").split("\t") for l in f
            if l.strip() and not l.startswith("#") and not l.startswith("scene\t")]
by_scene = {r[0]: r for r in rows}


def grid(scene):
    columns, rows_ = by_scene[scene][4].split("x")
    return int(columns) * int(rows_)


led = {r[5] for r in rows}
heads, categories = [], set()
for r in rows:
    if r[1] not in categories and r[0] not in led:
        heads.append(r[0])
        categories.add(r[1])
out = ["# Every puzzle of the catalogue in its run's order, from the first of each category to the last:",
       "# each is solved and must reach its reward (the end-of-puzzle buttons) with its balloons popped.",
       "# The first of each run is opened by name, the rest with the next button, as a child goes on;",
       "# a locked next puzzle is opened for free first. Written by catalogue-every-puzzle.py.",
       "# Building 97 scenes takes minutes under the sanitizers; the other scripts cover that build.",
       "# sanitized: skip",
       "# args: --system-language Turkish", "mark stars"]
for scene in heads:
    out += [f"load {scene}", "frames 1"]
    while scene:
        out += [f"expect scene {scene}", f"expect pieces {grid(scene)}", "expect piece-areas within 2",
                "wait 4", "solve", "expect pieces 0", "wait 8"]
        out += ["pop all", "wait 2"] * 4 + ["pop all", "wait 6", "expect active ileri_anasayfa_but_canvas"]
        nxt = by_scene[scene][5]
        scene = "" if nxt == "-" else nxt
        if scene:
            # Every third opening brings the house advertisement; a parent closes it.
            out += [f"set pref {scene}_kilitli_button 1", "tap ileri", "wait 1", "close-ad", "wait 0.5"]
        else:
            out += ["expect active anasayfa"]
out += ["expect stars popped", "print stars"]
with open(os.path.join(here, "catalogue-every-puzzle.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join(out) + "\n")

quick = ["# Every puzzle of the catalogue in its run's order, opened by name: exactly its grid's pieces,",
         "# the largest at most twice the smallest. Also run in a 2400x1080 window (e2e.catalogue-pieces.window):",
         "# the count never depends on the screen. Written by catalogue-every-puzzle.py.",
         "# sanitized: skip"]
for scene in heads:
    while scene:
        quick += [f"load {scene}", "frames 1", f"expect scene {scene}", f"expect pieces {grid(scene)}",
                  "expect piece-areas within 2", "print piece-areas"]
        nxt = by_scene[scene][5]
        scene = "" if nxt == "-" else nxt
with open(os.path.join(here, "catalogue-pieces.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join(quick) + "\n")
