#!/usr/bin/env python3
"""Print where every wardrobe box lands on the screen.

The dress-up wardrobe lays its category column and item lists out as
columns of buttons, and two box sets also stand in the make-up table's
horizontal panels. Whether a box shows, is cut by an edge or can be scrolled
into view follows from the pictures' sizes, so this prints every box's
extent, in design points (768 x 1024, origin bottom-left), at the list's
opening place and at its scroll limit:

    python3 assets/tools/wardrobe_layout.py

Sizes are read from the SVG sources named in the manifests (or the size a
manifest line gives), so nothing has to be built first.
"""
import pathlib
import re
import sys

ASSETS = pathlib.Path(__file__).resolve().parent.parent
SCREEN_W, SCREEN_H = 768, 1024

# Column gaps are given per 768 of screen height.
COLUMN_GAP_SCALE = SCREEN_H / 768

# Wardrobe lists: name, box pattern, tags, gap, box scale, opening point,
# lift per step, step limit. The dress and top lists show the up and down
# buttons; the other lists hide them, but their areas still lift the list.
WARDROBE = [
    ("category column", "dressup_mainmenu_panel_%d.png", range(1, 9), 3, 1.0, (675, 0), 300, 4),
    ("category column after a close", "dressup_mainmenu_panel_%d.png", range(1, 9), 3, 1.0, (690, 0), 300, 4),
    ("accessories (does not scroll)", "dressup_accesso_%d.png", range(0, 6), 10, 1.0, (690, 525), 300, 0),
    ("dresses", "dressup_box_dress_%d.png", range(1, 6), 3, 1.0, (690, 375), 300, 2),
    ("necklaces (hidden buttons)", "dressup_box_neckless_%d.png", range(0, 6), 3, 1.0, (690, 525), 300, 2),
    ("hair (boxes at half size)", "makeup_hair_box_side_%d.png", range(1, 6), 30, 0.5, (690, 525), 300, 2),
    ("crowns (hidden buttons)", "dressup_box_crown_%d.png", range(0, 6), 3, 1.0, (690, 525), 300, 2),
    ("tops", "dressup_box_halfdress_%d.png", range(1, 6), 3, 1.0, (690, 375), 300, 2),
    ("half dresses (hidden buttons)", "dressup_box_halfdress_short_%d.png", range(1, 6), 3, 1.0, (690, 525), 300, 2),
    ("earrings (hidden buttons)", "dressup_box_earring_%d.png", range(0, 6), 70, 1.0, (690, 525), 300, 2),
]

# Make-up table panels: name, pattern, tags, gap, scale per tag, opening
# point, shift per arrow step (to the left), step limit.
MAKEUP = [
    ("make-up hair panel", "makeup_hair_box_side_%d.png", range(1, 6), 85, {}, (850, 40), 100, 7),
    ("make-up earring panel", "dressup_box_earring_%d.png", range(0, 6), 85, {0: 0.4}, (700, 40), 100, 8),
]


def picture_sizes():
    """Map each picture the manifests name to its (width, height)."""
    sizes = {}
    manifests = [ASSETS / "pictures.txt", *sorted((ASSETS / "art").glob("*/pictures.txt"))]
    for manifest in manifests:
        for line in manifest.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [f.strip() for f in line.split("|")]
            source, name = fields[0], fields[1]
            if len(fields) > 2 and fields[2]:
                w, h = fields[2].split("x")
            else:
                head = (ASSETS / "art" / source).read_text(encoding="utf-8")[:400]
                w = re.search(r'\bwidth="([\d.]+)"', head).group(1)
                h = re.search(r'\bheight="([\d.]+)"', head).group(1)
            sizes[name] = (float(w), float(h))
    return sizes


def note(x0, x1, y0, y1):
    """Say which screen edges cut a box, or that it is off the screen."""
    if x1 <= 0 or x0 >= SCREEN_W or y1 <= 0 or y0 >= SCREEN_H:
        return "off screen"
    cuts = [side for side, cut in (("left", x0 < 0), ("right", x1 > SCREEN_W),
                                   ("bottom", y0 < 0), ("top", y1 > SCREEN_H)) if cut]
    return "cut at " + " and ".join(cuts) if cuts else ""


def column(sizes, pattern, tags, gap, scale, centre):
    """Boxes of a column, top to bottom, centred on `centre`."""
    boxes = [(t, *(s * scale for s in sizes[pattern % t])) for t in tags]
    gap *= COLUMN_GAP_SCALE
    total = sum(h for _, _, h in boxes) + gap * (len(boxes) - 1)
    x, y = centre
    top = y + total / 2
    out = []
    for tag, w, h in boxes:
        out.append((tag, x - w / 2, x + w / 2, top - h, top))
        top -= h + gap
    return total, out


def row(sizes, pattern, tags, gap, scales, centre):
    """Boxes of a horizontal panel, left to right, centred on `centre`."""
    boxes = [(t, *(s * scales.get(t, 1.0) for s in sizes[pattern % t])) for t in tags]
    total = sum(w for _, w, _ in boxes) + gap * (len(boxes) - 1)
    x, y = centre
    left = x - total / 2
    out = []
    for tag, w, h in boxes:
        out.append((tag, left, left + w, y - h / 2, y + h / 2))
        left += w + gap
    return total, out


def show(boxes):
    for tag, x0, x1, y0, y1 in boxes:
        print(f"    box {tag}: x {x0:7.1f} .. {x1:7.1f}   y {y0:7.1f} .. {y1:7.1f}   "
              f"{x1 - x0:5.1f} x {y1 - y0:5.1f}  {note(x0, x1, y0, y1)}")


def main():
    sizes = picture_sizes()
    for name, pattern, tags, gap, scale, (x, y), lift, limit in WARDROBE:
        total, boxes = column(sizes, pattern, tags, gap, scale, (x, y))
        print(f"{name}: {len(boxes)} boxes, total height {total:.1f}")
        print(f"  open at ({x}, {y}):")
        show(boxes)
        if limit:
            top_y = y + lift * limit
            print(f"  at the limit, {limit} steps up ({x}, {top_y}):")
            show(column(sizes, pattern, tags, gap, scale, (x, top_y))[1])
        print()
    for name, pattern, tags, gap, scales, (x, y), shift, limit in MAKEUP:
        total, boxes = row(sizes, pattern, tags, gap, scales, (x, y))
        print(f"{name}: {len(boxes)} boxes, total width {total:.1f}")
        print(f"  open at ({x}, {y}):")
        show(boxes)
        end_x = x - shift * limit
        last = boxes[-1]
        whole = next((s for s in range(limit + 1) if last[2] - shift * s <= SCREEN_W), None)
        reach = f"the last box is whole from step {whole}" if whole is not None else "the last box is never whole"
        print(f"  at the limit, {limit} steps left ({end_x}, {y}); {reach}:")
        show(row(sizes, pattern, tags, gap, scales, (end_x, y))[1])
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
