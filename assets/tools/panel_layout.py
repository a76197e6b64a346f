#!/usr/bin/env python3
"""Where the make-up panels, the category row and the spa tray put their items.

A menu lays its items out in a row centred on its own position: the row is
T = sum(width x scale) + gap x (n - 1) wide and item i sits at
-T/2 + (widths before it) + gap x i + w_i/2. Rotation and visibility do not
change the layout (a hidden item still takes its place). The arrows move a
panel 100 points left per step, up to the category's limit, so the picture
widths decide what is on screen when a panel opens and at its last step.

Reads the built pictures (size from the PNG header, visible part from the
alpha channel via ImageMagick) and prints, per panel, where the first and
last visible items land at the open position and at the limit, and where
each swatch row lands against its select row.

  panel_layout.py [--assets build/assets]            report
  panel_layout.py --assets DIR --compose             preview layers, one
      composition per line: name|layer|layer...; a layer is
      "picture x y percent rotation tint opacity" (tint "-" or R,G,B)
"""

import argparse
import os
import struct
import subprocess
import sys

SCREEN_W = 768
CLEAR = (108, 660)  # between the arrows (96 wide at x 60 and 710)
STEP = 100
NOIMAGE = "makeup_noimage.png"

# Palettes by tag (1..30); tags with no colour are None.
BLUSH = [None, (220, 20, 60), (219, 112, 147), (139, 71, 93), (255, 62, 150), (139, 10, 80),
         (218, 112, 214), (139, 71, 137), (238, 130, 238), (148, 10, 211), (218, 165, 32),
         (139, 90, 102), (238, 118, 10), (255, 97, 3), (205, 79, 57), (151, 255, 255),
         (82, 139, 139), (1, 199, 140), (252, 157, 183), (220, 101, 105), (246, 183, 223),
         (215, 165, 32), (255, 165, 10), (205, 55, 10), (110, 136, 136), (194, 213, 213),
         (204, 244, 232), (121, 184, 165), (165, 191, 163), (218, 231, 190)]
LIPSTICK = [None, (238, 58, 140), (221, 160, 221), (113, 198, 113), (255, 193, 193),
            (139, 58, 58), (128, 0, 0), (205, 179, 139), (255, 187, 255), (238, 121, 159),
            (198, 113, 113), (142, 56, 142), (178, 34, 34), (139, 119, 101), (123, 104, 238),
            (205, 96, 144), (255, 225, 255), (240, 230, 140), (205, 145, 158), (139, 71, 137),
            (105, 89, 205), (233, 150, 122), (240, 128, 128), (255, 68, 68), (128, 0, 128),
            (128, 128, 0), (139, 71, 137), (224, 102, 255), (83, 134, 139), (238, 130, 238)]
EYESHADOW = [(205, 104, 137), (235, 209, 160), (255, 62, 150), (255, 131, 250), (180, 82, 205),
             (154, 50, 205), (72, 118, 255), (185, 211, 238), (108, 123, 139), (135, 206, 255),
             (0, 191, 255), (0, 206, 209), (122, 197, 205), (154, 192, 205), (0, 128, 128),
             (0, 199, 140), (0, 250, 154), (0, 255, 0), (0, 100, 128), (255, 255, 0),
             (139, 139, 0), (139, 117, 0), (139, 90, 0), (255, 125, 64), (255, 130, 71),
             (139, 87, 66), (255, 69, 0), (142, 142, 56), (198, 113, 113), (238, 130, 238)]
EYEBROW = [(165, 70, 201), (176, 176, 176), (34, 21, 12), (139, 34, 82), (139, 71, 93),
           (205, 105, 201), (75, 0, 130), (147, 112, 219), (72, 61, 139), (188, 210, 238),
           (112, 128, 144), (30, 144, 255), (103, 72, 41), (104, 131, 139), (0, 199, 140),
           (74, 30, 29), (241, 193, 165), (228, 184, 137), (140, 80, 133), (182, 158, 224),
           (188, 217, 229), (0, 64, 82), (39, 102, 155), (1, 164, 227), (106, 207, 193),
           (126, 197, 42), (187, 227, 125), (193, 64, 79), (196, 157, 99), (224, 0, 55)]
LINER = [(255, 241, 98), (137, 190, 72), (149, 157, 46), (151, 215, 225), (0, 158, 161),
         (2, 77, 116), (168, 214, 240), (105, 187, 235), (108, 90, 166), (98, 68, 132),
         (209, 190, 220), (229, 98, 166), (248, 186, 199), (253, 186, 118), (249, 178, 150),
         (140, 40, 76), (232, 88, 53), (226, 70, 47), (111, 76, 34), (101, 111, 123),
         (227, 207, 157), (192, 135, 144), (247, 164, 182), (179, 2, 110), (216, 61, 118),
         (212, 0, 89), (212, 119, 129), (155, 0, 71), (157, 17, 46), (224, 0, 55)]
EYECOLOUR = LINER[1:] + [(1, 146, 155)]


def item(pic, scale=1.0, rot=0.0, tint=None, hidden=False, opacity=1.0):
    return dict(pic=pic, scale=scale, rot=rot, tint=tint, hidden=hidden, opacity=opacity)


def row(first, pic, tags, palette=None, **kw):
    """A panel's items: an optional leading "none" item, then one per tag."""
    items = [first] if first else []
    for t in tags:
        tint = palette[t - 1] if palette else None
        items.append(dict(item(pic, tint=tint, **kw), tag=t))
    return items


def panels():
    """The make-up categories: (name, open position, limit, [(label, gap, items)])."""
    t30, t29 = range(1, 31), range(2, 31)
    none = lambda s, **kw: dict(item(NOIMAGE, s, **kw), tag=0)
    liner_hidden = lambda items: [dict(i, hidden=i["hidden"] or i.get("tag") == 30) for i in items]
    return [
        ("blush", (5137, 80), 95, [
            ("select", 85, row(none(0.5), "blush_box.png", t29)),
            ("swatch A", 85, row(None, "blush_grey1.png", t29, BLUSH)),
            ("swatch B", 85, row(None, "blush_grey2.png", t29, BLUSH))]),
        ("lipstick", (4136, 90), 75, [
            ("select", 15, row(none(0.3), "lipsstick_btm.png", t29)),
            ("swatch", 15, row(none(1.0, opacity=0.0), "lipsstick_top.png", t29, LIPSTICK))]),
        ("eye shadow", (4634, 80), 85, [
            ("select", 85, row(none(0.4), "eyeshade_box.png", t30, scale=0.8)),
            ("swatch A", 85, row(none(0.4), "eyeshade_up.png", t30, EYESHADOW, scale=0.8)),
            ("swatch B", 85, row(none(0.4), "eyeshade_grey.png", t30, EYESHADOW, scale=0.8))]),
        ("earrings", (802, 40), 8, [
            ("select", 85, [dict(item("dressup_box_earring_0.png", 0.4), tag=0)]
             + [dict(item("dressup_box_earring_%d.png" % t), tag=t) for t in range(1, 6)])]),
        ("eye colour", (4186, 70), 76, [
            ("select", 85, row(none(0.3), "eyeball_box.png", t30, scale=0.7)),
            ("swatch", 85, row(None, "eyeball.png", t30, EYECOLOUR, scale=0.7))]),
        ("eyebrows", (4210, 40), 76, [
            ("select", 10, row(none(0.4), "eyebrow_stick.png", t30, rot=-70)),
            ("swatch", 10, row(none(0.4, hidden=True), "eyebrow_top.png", t30, EYEBROW, rot=-70))]),
        ("hair", (850, 40), 7, [
            ("select", 85, [dict(item("makeup_hair_box_side_%d.png" % t), tag=t) for t in range(1, 6)])]),
        ("eyeliner", (4099, 80), 71, [
            ("select", 5, liner_hidden(row(none(0.4), "eyeliner_middle.png", t30, rot=-45))),
            ("swatch", 5, liner_hidden(row(none(0.4, hidden=True), "eyeliner_top.png", t30, LINER, rot=-45)))]),
        # The select row is drawn over its swatch row, so it comes second.
        ("eyelashes", (4234, 80), 76, [
            ("swatch", 10, row(none(0.4, hidden=True), "eyelash_brsh.png", t30, LINER)),
            ("select", 10, row(none(0.4), "eyelash_stick.png", t30))]),
    ]


CATEGORY_ROW = ["slider_blush_btn.png", "slider_earring_btn.png", "slider_eyebrow_btn.png",
                "slider_eyeball_btn.png", "eyeliner_btn.png", "slider_eyelash_btn.png",
                "slider_eyeshade_btn.png", "slider_lipsstick_btn.png", "slider_comb_btn.png"]
TRAY = ["blue_cream_box.png", "foundation.png", "red_cream.png", "green_cream_box.png",
        "eyebrow_cutter.png", "pimple_remover.png", "cucumber2_dish.png", "steam.png",
        "wrinkle_cleaner.png"]


class Pictures:
    """Sizes and visible boxes of the built pictures, read once each."""

    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def get(self, name):
        if name not in self.cache:
            self.cache[name] = self._read(os.path.join(self.folder, name))
        return self.cache[name]

    @staticmethod
    def _read(path):
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            w, h = struct.unpack(">II", f.read(24)[16:24])
        # Visible box, "WxH+X+Y", relative to the picture's top-left corner.
        out = subprocess.run(["convert", path, "-alpha", "extract", "-threshold", "3%",
                              "-format", "%@", "info:"], capture_output=True, text=True).stdout
        geo, x, y = out.replace("+", " ").split()
        bw, bh = (int(v) for v in geo.split("x"))
        # As offsets from the centre, x right and y down.
        box = (int(x) - w / 2, int(y) - h / 2, int(x) + bw - w / 2, int(y) + bh - h / 2)
        return dict(w=w, h=h, box=box)


def rotated_span(box, scale, rot):
    """Horizontal extent of a visible box turned rot degrees clockwise about the centre."""
    import math
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    xs = [scale * (x * c - y * s) for x in (box[0], box[2]) for y in (box[1], box[3])]
    return min(xs), max(xs)


def layout(items, gap, pics):
    """Item centres relative to the menu, or None when a picture is missing."""
    sizes = [pics.get(i["pic"]) for i in items]
    if any(p is None for p in sizes):
        return None
    widths = [p["w"] * i["scale"] for p, i in zip(sizes, items)]
    total = sum(widths) + gap * (len(items) - 1)
    x, out = -total / 2, []
    for i, p, w in zip(items, sizes, widths):
        lo, hi = rotated_span(p["box"], i["scale"], i["rot"])
        out.append(dict(i, cx=x + w / 2, lo=lo, hi=hi))
        x += w + gap
    return total, out


def visible(placed):
    return [i for i in placed if not i["hidden"] and i["opacity"] > 0]


def span_at(i, x0):
    return x0 + i["cx"] + i["lo"], x0 + i["cx"] + i["hi"]


def fmt(a, b):
    return "%7.1f..%-7.1f" % (a, b)


def check(lo, hi):
    if CLEAR[0] <= lo and hi <= CLEAR[1]:
        return "clear of the arrows"
    if 0 <= lo and hi <= SCREEN_W:
        return "on screen"
    return "OFF SCREEN"


def report_row(label, x_open, limit, total, placed):
    shown = visible(placed)
    first, last = shown[0], shown[-1]
    x_limit = x_open - STEP * limit
    f_lo, f_hi = span_at(first, x_open)
    l_lo, l_hi = span_at(last, x_limit)
    # The step before the limit: was the last item already fully in view?
    p_lo, p_hi = span_at(last, x_limit + STEP)
    print("  %-9s row width %7.1f" % (label, total))
    print("    open   first item %-8s %s  %s" % (first.get("tag", ""), fmt(f_lo, f_hi), check(f_lo, f_hi)))
    print("    limit  last item  %-8s %s  %s" % (last.get("tag", ""), fmt(l_lo, l_hi), check(l_lo, l_hi)))
    print("    one step before the limit the last item spans %s (%s)" % (fmt(p_lo, p_hi), check(p_lo, p_hi)))


def report(pics):
    for name, (x, y), limit, rows in panels():
        print("%s: open at (%d, %d), limit %d (%d points)" % (name, x, y, limit, STEP * limit))
        placed_rows = {}
        for label, gap, items in rows:
            res = layout(items, gap, pics)
            if res is None:
                missing = sorted({i["pic"] for i in items if pics.get(i["pic"]) is None})
                print("  %-9s not built yet: %s" % (label, ", ".join(missing)))
                continue
            total, placed = res
            placed_rows[label] = placed
            report_row(label, x, limit, total, placed)
        select = {i["tag"]: i for i in placed_rows.get("select", [])}
        for label, placed in placed_rows.items():
            if label == "select":
                continue
            # Where each colour lands on its box, both relative to the box's centre.
            lands = sorted({(round(i["cx"] - select[i["tag"]]["cx"], 2),
                             round(i["cx"] - select[i["tag"]]["cx"] + i["lo"], 1),
                             round(i["cx"] - select[i["tag"]]["cx"] + i["hi"], 1),
                             select[i["tag"]]["lo"], select[i["tag"]]["hi"])
                            for i in visible(placed) if i["tag"] in select and i["pic"] != NOIMAGE})
            for shift, lo, hi, box_lo, box_hi in lands:
                print("    %s: centre %+g from its box, colour at %s on a box spanning %s"
                      % (label, shift, fmt(lo, hi).strip(), fmt(box_lo, box_hi).strip()))
    print("category row: start (1284, 78), limit 18")
    res = layout([item(p) for p in CATEGORY_ROW], 0, pics)
    if res:
        report_row("buttons", 1284, 18, *res)
    print("spa tray: start (1450, 100), limit 21")
    res = layout([item(p) for p in TRAY], 85, pics)
    if res:
        total, placed = res
        print("  row width %.1f" % total)
        for i in placed:
            steps = [k for k in range(22) if check(*span_at(i, 1450 - STEP * k)) == "clear of the arrows"]
            seen = "steps %d..%d" % (steps[0], steps[-1]) if steps else "NEVER"
            print("    %-22s visible width %5.1f, clear of the arrows at %s" % (i["pic"], i["hi"] - i["lo"], seen))


def layer(i, x, y):
    tint = "-" if i["tint"] is None else "%d,%d,%d" % i["tint"]
    return "%s %.1f %.1f %g %g %s %g" % (i["pic"], x, y, 100 * i["scale"], i["rot"], tint,
                                         0 if i["hidden"] else i["opacity"])


def compose(pics):
    """Preview layers: each panel at its open position and at its limit."""
    for name, (x, y), limit, rows in panels():
        for when, x0 in (("open", x), ("limit", x - STEP * limit)):
            layers = []
            for _, gap, items in rows:
                res = layout(items, gap, pics)
                if res is None:
                    break
                for i in res[1]:
                    lo, hi = span_at(i, x0)
                    if hi > -50 and lo < SCREEN_W + 50:
                        layers.append(layer(i, x0 + i["cx"], y))
            else:
                print("panel_%s_%s.png|%s" % (name.replace(" ", ""), when, "|".join(layers)))
    for when, k in (("start", 0), ("limit", 18)):
        res = layout([item(p) for p in CATEGORY_ROW], 0, pics)
        if res:
            print("category_row_%s.png|%s" % (when, "|".join(
                layer(i, 1284 - STEP * k + i["cx"], 78) for i in res[1])))
    for k in (0, 7, 14, 21):
        res = layout([item(p) for p in TRAY], 85, pics)
        if res:
            print("spa_tray_step%02d.png|%s" % (k, "|".join(
                layer(i, 1450 - STEP * k + i["cx"], 100) for i in res[1])))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default="build/assets", help="folder of the built pictures")
    ap.add_argument("--compose", action="store_true", help="print preview layers instead")
    args = ap.parse_args()
    pics = Pictures(args.assets)
    if pics.get(NOIMAGE) is None:
        sys.exit("no %s in %s: build the assets first" % (NOIMAGE, args.assets))
    (compose if args.compose else report)(pics)


if __name__ == "__main__":
    main()
