#!/usr/bin/env python3
"""Writes parts/skin_h2.svg from parts/skin_h1.svg: the same skin, outlines
and shading with heroine 2's colours (authoring only; the build renders the
SVG this writes, it does not run this script).

    python3 assets/art/faces/skin_h2.py

Draw skin changes in skin_h1.svg, give any new colour its heroine 2 shade
below, then rerun. A colour missing here stops the script.
"""
import os
import re
import sys

PARTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "parts")

# heroine 1 colour -> heroine 2 colour
COLOURS = {
    "#ffefe4": "#dca27e", "#ffe5d5": "#cf8d68", "#ffd8c3": "#bf7a55",  # skin
    "#f2b9a0": "#a8643f", "#fcd0ba": "#b8734e", "#ffdfcc": "#c58360",  # neck and shoulders
    "#e8a289": "#9a5836", "#dc957b": "#8e4e30", "#e29b82": "#93512f",  # neck shading
    "#d48a70": "#8e4e30", "#e29c82": "#9a5836", "#eaa88e": "#a5613d",  # neck under the ears
    "#7a3b3a": "#3e2018", "#6a2f30": "#2e1810", "#5a2628": "#2a140e",  # shadow under the ears
    "#c97c63": "#7e4529",
    "#ffa0b0": "#ff6f8a",                                              # cheeks
    "#f7c4ac": "#a8643f", "#f3b89f": "#a05c3a",                        # rim and ear shade
    "#c9826b": "#6e3b25", "#e0a48a": "#8a4d30",                        # outline, ear line
    "#f3b69d": "#a8643f", "#d9937c": "#7e4529", "#e4a58c": "#8f5233",  # nose
    "#ffffff": "#f3c2a2",                                              # highlights
    "#000000": "#000000",                                              # masks
}


def main():
    with open(os.path.join(PARTS, "skin_h1.svg")) as f:
        src = f.read()
    # a mask's white is not a colour of the skin
    masks = re.findall(r'<mask .*?</mask>|<linearGradient id="neck-fade".*?</linearGradient>', src, re.S)

    def swap(match):
        colour = match.group(0).lower()
        if colour not in COLOURS:
            sys.exit(f"skin_h2.py: no heroine 2 colour for {colour}")
        return COLOURS[colour]

    out = re.sub(r"#[0-9a-fA-F]{6}", swap, src)
    for kept in masks:
        out = out.replace(re.sub(r"#[0-9a-fA-F]{6}", swap, kept), kept)
    out = out.replace("Heroine 1's", "Heroine 2's")
    with open(os.path.join(PARTS, "skin_h2.svg"), "w") as f:
        f.write(out)


if __name__ == "__main__":
    main()
