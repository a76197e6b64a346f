#!/usr/bin/env python3
"""Turn a word into SVG path data, one path per letter.

Lettering in the pictures is stored as outlines so that the build needs no
fonts. Run this when a word changes and paste the output into the picture:

    python3 assets/tools/lettering.py "Corvella" --size 150 --track 4

Needs python3-fonttools and a font (default: Comfortaa Bold from
fonts-comfortaa, a rounded face that suits the style). The output is in
y-down picture coordinates with the baseline at y = 0 and the word centred
on x = 0; each letter is its own <path> so it can be nudged or tilted.
"""
import argparse
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

DEFAULT_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("text")
    ap.add_argument("--size", type=float, default=100, help="em size in px")
    ap.add_argument("--track", type=float, default=0, help="extra px between letters")
    ap.add_argument("--font", default=DEFAULT_FONT)
    ap.add_argument("--joined", action="store_true", help="one path for the whole word")
    args = ap.parse_args()

    font = TTFont(args.font)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = args.size / font["head"].unitsPerEm

    names = [cmap.get(ord(ch)) for ch in args.text]
    if None in names:
        sys.exit("lettering: the font lacks a letter of %r" % args.text)
    advances = [glyphs[n].width * scale for n in names]
    total = sum(advances) + args.track * (len(names) - 1)

    x = -total / 2
    parts = []
    bounds = BoundsPen(glyphs)
    for ch, name, adv in zip(args.text, names, advances):
        pen = SVGPathPen(glyphs, ntos=lambda v: ("%.1f" % v).rstrip("0").rstrip("."))
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, 0)))
        glyphs[name].draw(TransformPen(bounds, (scale, 0, 0, -scale, x, 0)))
        d = pen.getCommands()
        if d:
            parts.append((ch, d, x + adv / 2))
        x += adv + args.track

    if bounds.bounds:
        x0, y0, x1, y1 = bounds.bounds
        print("<!-- %r: x %.0f..%.0f, y %.0f..%.0f -->" % (args.text, x0, x1, y0, y1))
    if args.joined:
        print('<path d="%s"/>' % " ".join(d for _, d, _ in parts))
    else:
        for ch, d, cx in parts:
            print('<!-- %s centre x %.0f --><path d="%s"/>' % (ch, cx, d))


if __name__ == "__main__":
    main()
