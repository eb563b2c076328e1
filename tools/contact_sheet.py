#!/usr/bin/python3
"""A contact sheet of every figure picture in catalogue order, one row block per category, for
looking over the pictures side by side.

usage: contact_sheet.py RESOURCES_DIR OUT.png [TILE_PX]
"""
import base64
import os
import subprocess
import sys
import tempfile

COLUMNS = 10


def catalogue(resources):
    rows = []
    with open(os.path.join(resources, "catalogue.tsv"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if not line.strip() or line.startswith("#") or cells[0] == "scene" or len(cells) != 7:
                continue
            rows.append(cells)
    return rows


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    resources, out = sys.argv[1:3]
    tile = int(sys.argv[3]) if len(sys.argv) == 4 else 200
    label = max(14, tile // 12)
    parts, y, category = [], 0, None
    col = 0
    for scene, cat, figure, picture, grid, _next, price in catalogue(resources):
        if cat != category:
            if category is not None:
                y += tile + label * 2
            category, col = cat, 0
            parts.append(f'<text x="8" y="{y + label * 1.4}" font-size="{label * 1.3}" font-family="sans-serif" '
                         f'font-weight="bold">{cat}</text>')
            y += label * 2
        elif col == COLUMNS:
            col, y = 0, y + tile + label * 2
        x = col * tile
        with open(os.path.join(resources, picture + ".png"), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append(f'<rect x="{x + 2}" y="{y + 2}" width="{tile - 4}" height="{tile - 4}" rx="8" fill="#BFE3F7"/>')
        parts.append(f'<image x="{x + 4}" y="{y + 4}" width="{tile - 8}" height="{tile - 8}" '
                     f'xlink:href="data:image/png;base64,{data}"/>')
        lock = f" {price}*" if price != "0" else ""
        parts.append(f'<text x="{x + tile / 2}" y="{y + tile + label}" font-size="{label}" font-family="sans-serif" '
                     f'text-anchor="middle">{figure} {grid}{lock}</text>')
        col += 1
    height = y + tile + label * 2
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{COLUMNS * tile}" height="{height}"><rect width="100%" height="100%" fill="#fff"/>'
           + "".join(parts) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", out], check=True)
    finally:
        os.unlink(f.name)


if __name__ == "__main__":
    main()
