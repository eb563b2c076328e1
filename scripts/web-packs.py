#!/usr/bin/env python3
"""Packs what the browser game fetches after its first frame, beside the preloaded game package:

  OUT/packs/puzzle.pack                what only a puzzle shows: the figures' calls and the pictures
                                       of the interface no page shows (--page-ui)
  OUT/packs/voices-LANGUAGE.pack       a language's voices (Sesler/LANGUAGE)
  OUT/packs/fonts.pack                 the faces of the other scripts (--fonts), first of all; the
                                       page waits for it when its language needs one
  OUT/packs/CATEGORY-buttons.pack      a category page's button pictures
  OUT/packs/CATEGORY-SIZE.pack         a category's figures at SIZE px
  OUT/figures/SIZE/NAME.png            each figure alone, fetched first when its puzzle opens
  OUT/packs.json                       which resource paths each pack holds, at which bytes

usage: web-packs.py RESOURCES OUT CATALOGUE FIGURES_DIR:SIZE ... [--home NAME ...] [--page-ui NAME ...]
                    [--later RESOURCE_FILE ...]   (more files for the puzzle pack)
                    [--fonts RESOURCE_FILE ...]
A pack is the files one after another; packs.json gives each file's offset and length. Figures the
catalogue does not name go with the first category; the home page's pictures (--home) stay in the
game package and in no pack.
"""
import json
import os
import shutil
import sys


def files_under(root, rel):
    base = os.path.join(root, rel)
    out = []
    for d, _, names in os.walk(base):
        for n in sorted(names):
            full = os.path.join(d, n)
            out.append((os.path.relpath(full, root).replace(os.sep, '/'), full))
    return sorted(out)


def write_pack(path, entries):
    """entries: [(resource path, file)] -> {resource path: [offset, length]}"""
    index, offset = {}, 0
    tmp = path + '.tmp'
    with open(tmp, 'wb') as out:
        for res, full in entries:
            with open(full, 'rb') as f:
                data = f.read()
            out.write(data)
            index[res] = [offset, len(data)]
            offset += len(data)
    os.replace(tmp, path)
    return {'bytes': offset, 'files': index}


def main(argv):
    args, home, page_ui, later, fonts = [], [], set(), [], []
    it = iter(argv)
    for a in it:
        if a == '--home':
            home.append(next(it))
        elif a == '--later':
            later.append(next(it))
        elif a == '--fonts':
            fonts.append(next(it))
        elif a == '--page-ui':
            page_ui.add(next(it))
        else:
            args.append(a)
    resources, out, catalogue = args[0], args[1], args[2]
    sizes = [tuple(x.rsplit(':', 1)) for x in args[3:]]

    order, category_of = [], {}
    with open(catalogue, encoding='utf-8') as f:
        for line in f:
            cols = line.rstrip('\n').split('\t')
            if line.startswith('#') or len(cols) < 4 or cols[0] == 'scene':
                continue
            cat, picture = cols[1], cols[3]
            if cat not in order:
                order.append(cat)
            category_of.setdefault(os.path.basename(picture), cat)
    if not order:
        sys.exit('web-packs: no puzzle in ' + catalogue)
    home_names = {os.path.basename(h) for h in home}

    packs_dir = os.path.join(out, 'packs')
    shutil.rmtree(packs_dir, ignore_errors=True)
    shutil.rmtree(os.path.join(out, 'figures'), ignore_errors=True)
    os.makedirs(packs_dir)
    index = {'categories': order, 'packs': {}, 'figures': {}}

    index['packs']['fonts'] = write_pack(os.path.join(packs_dir, 'fonts.pack'),
                                         [(res, os.path.join(resources, res)) for res in fonts])
    index['voices'] = []
    for lang in sorted(os.listdir(os.path.join(resources, 'Sesler'))):
        name = 'voices-' + lang
        index['voices'].append(name)
        index['packs'][name] = write_pack(os.path.join(packs_dir, name + '.pack'), files_under(resources, 'Sesler/' + lang))
    puzzle = files_under(resources, 'Sounds/Calls') + [
        (res, full) for res, full in files_under(resources, 'Pictures/UI')
        if os.path.splitext(os.path.basename(res))[0] not in page_ui] + [
        (res, os.path.join(resources, res)) for res in later]
    index['packs']['puzzle'] = write_pack(os.path.join(packs_dir, 'puzzle.pack'), puzzle)

    thumbs = {}
    for res, full in files_under(resources, 'Pictures/Thumbs'):
        name = os.path.splitext(os.path.basename(res))[0]
        if name not in home_names:
            thumbs.setdefault(category_of.get(name, order[0]), []).append((res, full))
    for cat in order:
        index['packs'][cat + '-buttons'] = write_pack(os.path.join(packs_dir, cat + '-buttons.pack'), thumbs.get(cat, []))
    for figures_dir, size in sizes:
        loose_dir = os.path.join(out, 'figures', size)
        os.makedirs(loose_dir)
        by_category = {}
        loose = index['figures'][size] = {}
        for n in sorted(os.listdir(figures_dir)):
            if not n.endswith('.png'):
                continue
            name = n[:-4]
            res = 'Pictures/Figures/' + n
            full = os.path.join(figures_dir, n)
            by_category.setdefault(category_of.get(name, order[0]), []).append((res, full))
            shutil.copyfile(full, os.path.join(loose_dir, n))
            loose[res] = 'figures/%s/%s' % (size, n)
        for cat in order:
            entries = by_category.get(cat, [])
            index['packs']['%s-%s' % (cat, size)] = write_pack(os.path.join(packs_dir, '%s-%s.pack' % (cat, size)), entries)

    with open(os.path.join(out, 'packs.json'), 'w', encoding='utf-8') as f:
        json.dump(index, f, separators=(',', ':'), sort_keys=True)


if __name__ == '__main__':
    main(sys.argv[1:])
