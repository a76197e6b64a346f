#!/usr/bin/env python3
"""Writes the close-up eye pictures that follow the eyelids exactly: the 38
lash strokes, the two liners and the spa's lash line (authoring only; the
build renders the SVGs this writes, it does not run this script).

    python3 assets/art/faces/face_eyes.py

The lids are the same curves the other close-up pictures use (see the
close-up section of art/README.md); change them here and there together.
Coordinates are SVG pixels of the 768 x 1024 screen (y grows downward).
"""
import math
import os

ART = os.path.dirname(os.path.abspath(__file__))
SCREEN_H = 1024
MIRROR = 746  # the right eye is the left one mirrored: x -> MIRROR - x

# Left eye, outer corner to inner corner.
UPPER = ((202, 500), (205, 466), (268, 454), (299, 497))
LOWER = ((202, 500), (210, 541), (277, 547), (299, 497))

# Where the game puts each lash picture (design points, y up), inner corner
# first; 1-11 run along the upper lid, 12-19 along the outer lower lid.
LASHES = {
    "left": [(289, 551), (279, 553), (271, 558), (262, 556), (252, 560), (243, 558),
             (236, 556), (229, 553), (221, 552), (212, 550), (202, 546),
             (195, 515), (198, 507), (204, 502), (210, 499), (216, 496), (222, 491),
             (227, 489), (233, 488)],
    "right": [(454, 549), (465, 553), (474, 558), (483, 555), (492, 558), (503, 557),
              (515, 559), (523, 557), (531, 552), (541, 548), (547, 543),
              (550, 515), (546, 505), (539, 500), (532, 497), (526, 494), (520, 490),
              (514, 489), (508, 488)],
}
UPPER_COUNT = 11

WHITE = "#ffffff"
LASH_LINE = "#1e1a2e"  # the spa's untinted lash line, as black as the tinted one


def bezier(p, t):
    u = 1 - t
    return tuple(u ** 3 * p[0][i] + 3 * u * u * t * p[1][i] + 3 * u * t * t * p[2][i] + t ** 3 * p[3][i]
                 for i in range(2))


def sample(p, n=240):
    return [bezier(p, i / n) for i in range(n + 1)]


def mirrored(curve):
    return tuple((MIRROR - x, y) for x, y in curve)


def unit(dx, dy):
    d = math.hypot(dx, dy)
    return dx / d, dy / d


def fmt(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def rotate(v, angle):
    c, s = math.cos(angle), math.sin(angle)
    return v[0] * c - v[1] * s, v[0] * s + v[1] * c


def lash_shape(centre, lid, outer_sign, index):
    """A tapered, curled stroke rising from the lid at the point nearest `centre`.

    `index` counts from the inner corner. Upper lashes grow longer towards the
    outer corner and sweep up and out; the lower ones stay short and fine."""
    upper = index < UPPER_COUNT
    foot = min(lid, key=lambda p: math.hypot(p[0] - centre[0], p[1] - centre[1]))
    normal = unit(centre[0] - foot[0], centre[1] - foot[1])
    if upper:
        k = index / (UPPER_COUNT - 1)
        length, base_w, sweep, bend = 6 + 15 * k ** 1.6, 3.2 + 1.6 * k, (0.9 * outer_sign, -1.0), 0.45
    else:
        k = (index - UPPER_COUNT) / (len(LASHES["left"]) - UPPER_COUNT - 1)
        length, base_w, sweep, bend = 7 - 2.5 * k, 2.2 - 0.6 * k, (1.0 * outer_sign, 0.5), 0.15
    sweep = unit(*sweep)
    d = unit(normal[0] + 0.6 * sweep[0], normal[1] + 0.6 * sweep[1])
    n = (-d[1], d[0])
    # Bend the tip further the way the lash sweeps.
    side = 1 if n[0] * sweep[0] + n[1] * sweep[1] > 0 else -1
    tip_dir = rotate(d, bend * side)
    # Upper lashes start under the liner; lower ones on the lid line itself.
    tuck = 3 if upper else -0.5
    start = (foot[0] - d[0] * tuck, foot[1] - d[1] * tuck)
    mid = (foot[0] + d[0] * length * 0.5, foot[1] + d[1] * length * 0.5)
    tip = (foot[0] + tip_dir[0] * length, foot[1] + tip_dir[1] * length)
    half = base_w / 2
    a = (start[0] + n[0] * half, start[1] + n[1] * half)
    b = (start[0] - n[0] * half, start[1] - n[1] * half)
    m = half * 0.7
    path = (f"M {a[0]:.1f},{a[1]:.1f} Q {mid[0] + n[0] * m:.1f},{mid[1] + n[1] * m:.1f} {tip[0]:.1f},{tip[1]:.1f} "
            f"Q {mid[0] - n[0] * m:.1f},{mid[1] - n[1] * m:.1f} {b[0]:.1f},{b[1]:.1f} Z")
    return path, [a, b, tip, mid]


def liner_shape(upper, outer_sign):
    """The band over the upper lid, thin at the inner corner, with a short wing."""
    pts = sample(upper, 60)
    bottom, top = [], []
    n = len(pts) - 1
    for i, (x, y) in enumerate(pts):
        t = i / n  # 0 outer corner, 1 inner corner
        x2, y2 = pts[min(i + 1, n)]
        x1, y1 = pts[max(i - 1, 0)]
        tx, ty = unit(x2 - x1, y2 - y1)
        nx, ny = ty, -tx  # points away from the eye
        if ny > 0:
            nx, ny = -nx, -ny
        thick = 2.0 + 6.0 * (1 - t) ** 0.8 if t > 0.12 else 7.4
        bottom.append((x - nx * 1.8, y - ny * 1.8))
        top.append((x + nx * thick, y + ny * thick))
    # The wing leaves the outer corner outwards and a little up.
    ox, oy = upper[0]
    wing_tip = (ox + 15 * outer_sign, oy - 14)
    outline = [wing_tip] + top + list(reversed(bottom)) + [(ox + 3 * outer_sign, oy + 3)]
    return "M " + fmt(outline) + " Z", outline


def svg(width, height, view, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">\n  <!-- {comment} Written by face_eyes.py. -->\n{body}</svg>\n')


def box_around(centre, points, margin=2, minimum=14):
    """An even-sized box centred on `centre` holding every point."""
    half_w = max(abs(x - centre[0]) for x, _ in points) + margin
    half_h = max(abs(y - centre[1]) for _, y in points) + margin
    w = max(minimum, 2 * math.ceil(half_w))
    h = max(minimum, 2 * math.ceil(half_h))
    return w, h


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(os.path.join(ART, "lashes"), exist_ok=True)
    lids = {
        "left": (UPPER, LOWER, -1),
        "right": (mirrored(UPPER), mirrored(LOWER), 1),
    }
    line_paths = []
    for side, (upper, lower, outer_sign) in lids.items():
        upper_pts, lower_pts = sample(upper), sample(lower)
        for n, (x, y) in enumerate(LASHES[side], start=1):
            centre = (x, SCREEN_H - y)
            lid = upper_pts if n <= UPPER_COUNT else lower_pts
            path, extent = lash_shape(centre, lid, outer_sign, n - 1)
            w, h = box_around(centre, extent)
            view = f"{centre[0] - w // 2} {centre[1] - h // 2} {w} {h}"
            body = f'  <path fill="{WHITE}" d="{path}"/>\n'
            write(os.path.join(ART, "lashes", f"{side}_{n:02d}.svg"),
                  svg(w, h, view, body, f"Lash {n} of the {side} eye, drawn white to be tinted."))
            line_paths.append(path)
        liner, outline = liner_shape(upper, outer_sign)
        centre = {"left": (258, SCREEN_H - 518), "right": (488, SCREEN_H - 520)}[side]
        # The liner's box is the liner pen's target: it spans the whole eye.
        eye = outline + sample(lower, 20)
        w, h = box_around(centre, eye, margin=8)
        view = f"{centre[0] - w // 2} {centre[1] - h // 2} {w} {h}"
        write(os.path.join(ART, f"liner_{side}.svg"),
              svg(w, h, view, f'  <path fill="{WHITE}" d="{liner}"/>\n',
                  f"Liner of the {side} eye along the upper lid, drawn white to be tinted."))
        line_paths.append(liner)

    # The spa's lash line: the same liners and lashes, untinted, in one picture.
    centre = (372, SCREEN_H - 513)
    w, h = 388, 118
    view = f"{centre[0] - w // 2} {centre[1] - h // 2} {w} {h}"
    body = "".join(f'  <path fill="{LASH_LINE}" d="{p}"/>\n' for p in line_paths)
    write(os.path.join(ART, "spa_eye_border.svg"),
          svg(w, h, view, body, "The spa's lash lines and lashes over both eyes."))


if __name__ == "__main__":
    main()
