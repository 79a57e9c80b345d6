"""Backgrounds, panels, the title, the splash pictures and the cross-promotion posters."""

import math
import random
import re

from svg import (CREAM, DETAIL, GRASS, GRASS_DARK, GRASS_LIGHT, HAZE, HONEY, HONEY_DEEP, HONEY_LIGHT, HORIZON, INK,
                 SKY, SOIL, SOIL_LIGHT, WHITE, circle, ellipse, group, hexagon_points, highlight, line, linear_gradient,
                 clip_to_box, num, path, poly_d, radial_gradient, rect, rotation, rounded_polygon_d, shade,
                 transform_d)


def cloud(cx, cy, s, opacity=0.95):
    return group([
        path(f"M{num(cx - 40 * s)} {num(cy + 12 * s)} Q{num(cx - 46 * s)} {num(cy - 8 * s)} {num(cx - 24 * s)} "
             f"{num(cy - 6 * s)} Q{num(cx - 18 * s)} {num(cy - 26 * s)} {num(cx + 2 * s)} {num(cy - 20 * s)} "
             f"Q{num(cx + 18 * s)} {num(cy - 32 * s)} {num(cx + 30 * s)} {num(cy - 10 * s)} Q{num(cx + 48 * s)} "
             f"{num(cy - 8 * s)} {num(cx + 42 * s)} {num(cy + 12 * s)} Z", WHITE, "#9CCBE6", 3),
    ], opacity=opacity)


def hills_d(w, base, bumps, amplitude, phase, bottom):
    points = []
    steps = 48
    for i in range(steps + 1):
        x = w * i / steps
        y = base - amplitude * (0.6 * math.sin(bumps * math.pi * i / steps + phase)
                                + 0.4 * math.sin(2.3 * bumps * math.pi * i / steps + phase * 1.7))
        points.append((x, y))
    return poly_d(points + [(w, bottom), (0, bottom)])


def tuft(x, y, s, colour):
    d = (f"M{num(x - 9 * s)} {num(y)} Q{num(x - 8 * s)} {num(y - 10 * s)} {num(x - 12 * s)} {num(y - 18 * s)} "
         f"Q{num(x - 3 * s)} {num(y - 10 * s)} {num(x - 1 * s)} {num(y - 4 * s)} Q{num(x)} {num(y - 16 * s)} "
         f"{num(x + 3 * s)} {num(y - 22 * s)} Q{num(x + 4 * s)} {num(y - 10 * s)} {num(x + 4 * s)} {num(y - 4 * s)} "
         f"Q{num(x + 7 * s)} {num(y - 12 * s)} {num(x + 13 * s)} {num(y - 15 * s)} Q{num(x + 9 * s)} "
         f"{num(y - 8 * s)} {num(x + 9 * s)} {num(y)} Z")
    return path(d, colour, None, 0)


def little_flower(x, y, colour, s=1.0):
    parts = [circle(x + dx * 3.2 * s, y + dy * 3.2 * s, 3.2 * s, colour, None, 0)
             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
    parts.append(circle(x, y, 2 * s, "#FFD43A", None, 0))
    return group(parts)


# Where the game screen puts its six blossoms, in the background's own units. The pollen that
# sparkles over them is the player's cue for honey, so no little flower of the same size and
# colours may bloom in the meadow around them.
BLOSSOM_PLACES = ((75, 554), (278, 580), (152, 640), (520, 460), (612, 530), (715, 505))
POLLEN_CLEARING = 95


def near_a_blossom(x, y):
    return any(math.hypot(x - bx, y - by) < POLLEN_CLEARING for bx, by in BLOSSOM_PLACES)


def game_background(drawing):
    """The meadow: sky at the top, hills, grass, and the hive's clearing at the bottom centre.
    Everything that matters sits in the lower part and the middle, so crops keep it."""
    w, h = drawing.w, drawing.h
    drawing.define(linear_gradient("sky", [(0, SKY), (0.75, HAZE), (1, HORIZON)]),
                   linear_gradient("meadow", [(0, GRASS_LIGHT), (0.45, GRASS), (1, GRASS_DARK)]),
                   radial_gradient("sun", [(0, "#FFF6B0", 1), (0.45, "#FFE27A", 0.8), (1, "#FFE27A", 0)]))
    drawing.add(rect(0, 0, w, 470, 0, "url(#sky)", None, 0))
    drawing.add(circle(130, 120, 120, "url(#sun)", None, 0), circle(130, 120, 46, "#FFE68A", "#F5C84A", 4))
    drawing.add(cloud(470, 130, 1.4), cloud(650, 260, 1.0), cloud(250, 300, 0.9, 0.85), cloud(90, 400, 0.7, 0.8))
    drawing.add(path(hills_d(w, 440, 3, 26, 0.8, 520), "#B5DC8A", None, 0))
    drawing.add(path(hills_d(w, 470, 2, 22, 2.2, 560), "#A2D46E", None, 0))
    drawing.add(rect(0, 480, w, h - 480, 0, "url(#meadow)", None, 0))
    drawing.add(path(hills_d(w, 495, 2.5, 18, 4.0, 520), GRASS_LIGHT, None, 0))
    rng = random.Random(7)
    for _ in range(70):
        x = rng.uniform(22, w - 22)
        y = rng.uniform(520, 1150)
        s = 0.6 + (y - 520) / 630 * 0.9
        drawing.add(tuft(x, y, s, shade(GRASS, 0.8 + rng.uniform(-0.05, 0.08))))
    flowers = 0
    while flowers < 36:
        x = rng.uniform(14, w - 14)
        y = rng.uniform(540, 1120)
        colour = rng.choice(["#FFFFFF", "#F6A5C8", "#FFE06A", "#C9B5F2"])
        if near_a_blossom(x, y):
            continue
        drawing.add(little_flower(x, y, colour, 0.6 + (y - 540) / 580 * 0.5))
        flowers += 1
    # the paths from the lower corners to the hive's clearing
    drawing.add(path("M0 1250 Q180 1230 300 1262 L300 1330 Q160 1300 0 1345 Z", SOIL_LIGHT, None, 0),
                path("M768 1250 Q588 1230 468 1262 L468 1330 Q608 1300 768 1345 Z", SOIL_LIGHT, None, 0))
    drawing.add(ellipse(384, 1290, 190, 62, SOIL_LIGHT, None, 0),
                ellipse(384, 1300, 150, 40, shade(SOIL_LIGHT, 0.9), None, 0))
    for x, y in ((250, 1300), (520, 1282), (340, 1326), (600, 1320), (150, 1296)):
        drawing.add(ellipse(x, y, 9, 5, SOIL, None, 0, 0.6))
    drawing.add(rect(0, 1340, w, 20, 0, GRASS_DARK, None, 0))
    for i in range(38):
        x = 14 + i * 734 / 37
        drawing.add(tuft(x, 1360, 1.1 + (i % 3) * 0.2, shade(GRASS_DARK, 0.85 + (i % 2) * 0.1)))


def honeycomb_field(cx, cy, r, rows, cols, colour, opacity, width, bounds):
    """Outlined cells; those that would leave the box `bounds` are left out."""
    parts = []
    dx, dy = r * 1.5, r * math.sqrt(3)
    for col in range(cols):
        for row in range(rows):
            x = cx + col * dx
            y = cy + row * dy + (dy / 2 if col % 2 else 0)
            cell = hexagon_points(x, y, r * 0.92)
            if all(0 <= px <= bounds[0] and 0 <= py <= bounds[1] for px, py in cell):
                parts.append(path(poly_d(cell), None, colour, width))
    return group(parts, opacity=opacity)


def menu_background(drawing):
    """Soft and light, so the orange texts of the menu-side screens read on it; anchored at the top."""
    w, h = drawing.w, drawing.h
    drawing.define(linear_gradient("menuSky", [(0, "#9ED8F5"), (0.35, "#D6F0FB"), (0.6, "#FFF6DC"), (1, "#FFEFC2")]),
                   radial_gradient("glow", [(0, "#FFFFFF", 0.9), (0.6, "#FFF3C4", 0.5), (1, "#FFF3C4", 0)]))
    drawing.add(rect(0, 0, w, h, 0, "url(#menuSky)", None, 0))
    rays = []
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 9)
        ray = clip_to_box([(384, 380), (384 + 1200 * math.cos(a0), 380 + 1200 * math.sin(a0)),
                           (384 + 1200 * math.cos(a1), 380 + 1200 * math.sin(a1))], w, h)
        rays.append(path(poly_d(ray), WHITE, None, 0))
    drawing.add(group(rays, opacity=0.22))
    drawing.add(circle(384, 380, 330, "url(#glow)", None, 0))
    drawing.add(honeycomb_field(4, 4, 34, 5, 5, HONEY, 0.25, 4, (w, h)),
                honeycomb_field(596, 4, 34, 5, 5, HONEY, 0.25, 4, (w, h)))
    drawing.add(cloud(120, 200, 1.0, 0.8), cloud(660, 330, 0.8, 0.75), cloud(140, 720, 0.7, 0.5),
                cloud(640, 860, 0.8, 0.5))
    drawing.add(path(hills_d(w, 1130, 2, 34, 0.5, h), "#BFE39A", None, 0),
                path(hills_d(w, 1200, 3, 28, 2.0, h), GRASS_LIGHT, None, 0),
                path(hills_d(w, 1270, 2.2, 20, 3.4, h), GRASS, None, 0))
    rng = random.Random(3)
    for _ in range(24):
        x = rng.uniform(10, w - 10)
        y = rng.uniform(1230, 1340)
        drawing.add(little_flower(x, y, rng.choice(["#FFFFFF", "#F6A5C8", "#FFE06A"]), 1.1))


def panel(drawing, x, y, w, h, radius, border=10, corner_cells=True):
    """A wax-cream plate in a honey frame with a darker lip below: the base of every text panel."""
    drawing.add(rect(x, y + 5, w, h - 5, radius, HONEY_DEEP, INK, 3))
    drawing.add(rect(x, y, w, h - 6, radius, HONEY, INK, 3))
    drawing.add(rect(x + border, y + border, w - 2 * border, h - 6 - 2 * border, max(2, radius - border), CREAM,
                     INK, 2.5))
    drawing.add(highlight(x + w * 0.22, y + border * 0.5, w * 0.16, border * 0.22, 0.6))
    if corner_cells:
        r = min(h, w) * 0.07
        for cx, cy in ((x + border + r * 1.6, y + border + r * 1.5), (x + w - border - r * 1.6, y + h - 6 - border - r * 1.5)):
            drawing.add(group([path(poly_d(hexagon_points(cx, cy, r)), None, "#EBCB82", 2.5),
                               path(poly_d(hexagon_points(cx + r * 1.5 * (1 if cx < x + w / 2 else -1),
                                                          cy + r * 0.87 * (1 if cx < x + w / 2 else -1), r)),
                                    None, "#EBCB82", 2.5)]))


def dialog_background(drawing):
    panel(drawing, 3, 3, drawing.w - 6, drawing.h - 6, 34, 16)


def help_background(drawing):
    panel(drawing, 3, 3, drawing.w - 6, drawing.h - 6, 26, 10, corner_cells=False)


def time_wave_label(drawing):
    panel(drawing, 2, 2, drawing.w - 4, drawing.h - 4, 22, 9, corner_cells=False)


def your_score(drawing):
    panel(drawing, 2, 2, drawing.w - 4, drawing.h - 4, 24, 8, corner_cells=False)
    for x in (20, drawing.w - 20):
        drawing.add(circle(x, drawing.h / 2 - 3, 5, HONEY_LIGHT, INK, 2.5))


def honey_pot(cx, cy, s):
    """An empty honey pot: no gold inside, only a ring where the honey was."""
    parts = [
        path(f"M{num(cx - 40 * s)} {num(cy - 30 * s)} Q{num(cx - 62 * s)} {num(cy + 20 * s)} {num(cx - 36 * s)} "
             f"{num(cy + 52 * s)} L{num(cx + 36 * s)} {num(cy + 52 * s)} Q{num(cx + 62 * s)} {num(cy + 20 * s)} "
             f"{num(cx + 40 * s)} {num(cy - 30 * s)} Z", "#D98C3A", INK, 4),
        rect(cx - 46 * s, cy - 46 * s, 92 * s, 20 * s, 8 * s, "#B86E28", INK, 4),
        path(f"M{num(cx - 30 * s)} {num(cy - 12 * s)} Q{num(cx - 40 * s)} {num(cy + 18 * s)} {num(cx - 26 * s)} "
             f"{num(cy + 40 * s)}", None, "#F2B46E", 6 * s),
        path(f"M{num(cx - 42 * s)} {num(cy + 8 * s)} Q{num(cx)} {num(cy + 24 * s)} {num(cx + 42 * s)} "
             f"{num(cy + 8 * s)}", None, INK, 3),
    ]
    return group(parts)


def end_of_game(drawing):
    """The game-over heading: a tipped, empty honey pot and its last drop, on a cooling sunburst."""
    c = drawing.w / 2
    drawing.define(radial_gradient("dusk", [(0, "#FFE3A6", 1), (0.7, "#F4B766", 1), (1, "#E08A3A", 1)]))
    drawing.add(circle(c, c, 240, "url(#dusk)", INK, 5))
    rays = [path(poly_d([(c, c), (c + 232 * math.cos(math.radians(a)), c + 232 * math.sin(math.radians(a))),
                         (c + 232 * math.cos(math.radians(a + 11)), c + 232 * math.sin(math.radians(a + 11)))]),
                 WHITE, None, 0) for a in range(0, 360, 22)]
    drawing.add(group(rays, opacity=0.22))
    drawing.add(circle(c, c, 212, None, "#FFF3D0", 6, 0.7))
    drawing.add(ellipse(c, 402, 130, 22, "#C86E2A", None, 0, 0.5))
    drawing.add(honey_pot(c - 20, 300, 1.9))
    # the last drop, falling from the empty pot's rim
    drawing.add(path(f"M{c + 76} 196 Q{c + 96} 228 {c + 96} 246 Q{c + 96} 266 {c + 76} 266 Q{c + 56} 266 "
                     f"{c + 56} 246 Q{c + 56} 228 {c + 76} 196 Z", HONEY_LIGHT, INK, 4),
                highlight(c + 68, 240, 6, 10, 0.6))
    # a small sad bee watching
    bx, by = 368, 140
    drawing.add(ellipse(bx - 20, by - 18, 17, 11, "#E6F6FF", INK, 3, 0.95, -30),
                ellipse(bx + 20, by - 18, 17, 11, "#E6F6FF", INK, 3, 0.95, 30))
    drawing.add(ellipse(bx, by + 14, 26, 22, HONEY, INK, 4),
                path(f"M{bx - 22} {by + 6} Q{bx} {by + 14} {bx + 22} {by + 6} L{bx + 25} {by + 16} "
                     f"Q{bx} {by + 26} {bx - 25} {by + 16} Z", "#5A3414", None, 0))
    drawing.add(circle(bx - 28, by - 8, 18, "#5A3414", INK, 4))
    drawing.add(circle(bx - 35, by - 10, 4.5, WHITE, None, 0), circle(bx - 22, by - 10, 4.5, WHITE, None, 0),
                path(f"M{bx - 36} {by + 2} Q{bx - 29} {by - 3} {bx - 22} {by + 2}", None, WHITE, 3),
                path(f"M{bx - 40} {by - 18} L{bx - 31} {by - 15} M{bx - 17} {by - 18} L{bx - 26} {by - 15}", None,
                     WHITE, 2.5))


HAND = [
    ("M0 0 Q13 -2 14 12 L14 74 Q26 66 36 74 Q48 68 58 78 Q71 74 78 88 L80 130 Q80 170 48 182 "
     "L4 182 Q-22 160 -30 118 L-40 88 Q-44 74 -32 72 Q-22 72 -14 92 L-14 12 Q-13 -2 0 0 Z", "#FFFFFF", INK, 5),
    ("M14 74 L14 100 M36 74 L36 102 M58 78 L58 104", None, INK, 4),
    ("M-4 20 Q-4 6 4 6", None, "#CFE3F5", 5),
    ("M2 182 L48 182 L48 204 Q26 210 2 204 Z", HONEY, INK, 5),
    ("M4 190 L46 190", None, HONEY_DEEP, 4),
]


def help_hand(drawing):
    """A pointing hand, turned so that the fingertip is at the top left corner of its box."""
    angle, margin = -24, 4
    outline = [tuple(map(float, pair)) for pair in re.findall(r"(-?[\d.]+) (-?[\d.]+)", HAND[0][0] + HAND[3][0])]
    turned = [rotation(angle)(p) for p in outline]
    left = min(x for x, _ in turned)
    right = max(x for x, _ in turned)
    bottom = max(y for _, y in turned)
    scale = min((drawing.w - 2 * margin) / (right - left), (drawing.h - 2 * margin) / bottom)
    turn = rotation(angle, scale=scale, then=(margin - left * scale, margin))
    for d, fill, stroke, width in HAND:
        drawing.add(path(transform_d(d, turn), fill, stroke, width * scale))


def bee_icon(cx, cy, s):
    return group([
        ellipse(-10, -11, 9, 6, "#E6F6FF", INK, 2.5, 0.95, -35),
        ellipse(10, -11, 9, 6, "#E6F6FF", INK, 2.5, 0.95, 35),
        ellipse(0, 0, 14, 10, HONEY, INK, 3),
        path("M-5 -9.5 Q-7 0 -5 9.5 L0 10 Q-2 0 0 -10 Z M5 -9.5 Q3 0 5 9.5 L9 8 Q7 0 9 -8 Z", "#5A3414", None, 0),
        circle(15, -2, 7, "#5A3414", INK, 3),
        circle(17, -4, 2, WHITE, None, 0),
        path("M-14 0 L-19 1", None, INK, 3),
    ], f"translate({num(cx)} {num(cy)}) scale({num(s)})")


def game_name(drawing, letters):
    """The title: the word Waxmoor in honey letters over a honeycomb, a bee circling it."""
    w = drawing.w
    cells = []
    r = 30
    for cx, cy in ((70, 72), (115, 46), (160, 72), (205, 46), (250, 72), (295, 46), (340, 72),
                   (115, 98), (205, 98), (295, 98)):
        cells.append(path(rounded_polygon_d(hexagon_points(cx - 8, cy, r, flat_top=False), 5),
                          HONEY_LIGHT if (cx // 45) % 2 else "#FFD978", HONEY_DEEP, 3))
    drawing.add(group(cells, opacity=0.95))
    drawing.add(letters.word("Waxmoor", 100, w / 2, 205, HONEY, INK, 14, max_width=372))
    for x, y, size in ((118, 214, 9), (262, 216, 11)):
        drawing.add(path(f"M{x} {y} Q{x + size} {y + size * 1.6} {x} {y + size * 2.2} Q{x - size} {y + size * 1.6} "
                         f"{x} {y} Z", HONEY, INK, 3), highlight(x - size * 0.3, y + size * 1.4, size * 0.22,
                                                                size * 0.35, 0.6))
    drawing.add(path("M322 40 Q360 20 378 48", None, INK, 3, extra='stroke-dasharray="6 7"'))
    drawing.add(bee_icon(350, 60, 1.4))


# The game splash shows the loading text squashed into a box of this size.
LOADING_BOX = (191, 34)


def loading_text(drawing, letters):
    """Letters drawn as much taller as the splash's box squashes them, so they are shown in their
    own proportions, and as large as the box allows."""
    stretch = (LOADING_BOX[0] / drawing.w) / (LOADING_BOX[1] / drawing.h)
    margin = 2
    drawing.add(letters.word_in_box("Loading…", 60, (margin, margin, drawing.w - 2 * margin, drawing.h - 2 * margin),
                                    stretch, HONEY, INK, 8))


def company_logo(drawing, letters):
    """The studio mark of Tessary: a hexagonal tesseract over the name."""
    c = drawing.w / 2
    cy = 130
    outer = hexagon_points(c, cy, 110, flat_top=False)
    inner = hexagon_points(c, cy, 54, flat_top=False)
    faces = [("#2FB5A8", [outer[5], outer[0], outer[1], (c, cy)]),
             ("#7A4FB5", [outer[1], outer[2], outer[3], (c, cy)]),
             ("#F0A020", [outer[3], outer[4], outer[5], (c, cy)])]
    for colour, points in faces:
        drawing.add(path(poly_d(points), colour, INK, 5))
    drawing.add(path(poly_d(inner), None, WHITE, 6, 0.9))
    for a, b in zip(outer, inner):
        drawing.add(line([a, b], WHITE, 4, 0.6))
    drawing.add(highlight(c - 40, cy - 70, 30, 10, 0.35, -30))
    drawing.add(letters.word("tessary", 80, c, 310, "#3B2414", None, 0, max_width=300))


# Cross-promotion posters -------------------------------------------------------------------------

GAMES = {
    "Ombrel": ("#3B4E9C", "#7FA6F0", "#F5D34A"),
    "Tazzle": ("#0E7D7A", "#3FD3C2", "#FFC94A"),
    "Quindle": ("#6A2A52", "#E86A8E", "#FFE08A"),
    "Marrowmoot": ("#2E3A2A", "#7DBA5A", "#E9E0C8"),
}


# Every poster's title is in one colour, so the four read as one family of games.
POSTER_TITLE = HONEY_LIGHT


def game_icon(name, cx, cy, s):
    dark, light, accent = GAMES[name]

    def stroke(width):
        """A line weight that stays at least the detail weight at the icon's scale."""
        return max(width, DETAIL / s)
    if name == "Ombrel":
        parts = [
            path("M-60 0 Q-58 -56 0 -60 Q58 -56 60 0 Q45 -12 30 0 Q15 -12 0 0 Q-15 -12 -30 0 Q-45 -12 -60 0 Z",
                 light, INK, 5),
            path("M0 -60 Q-14 -30 -30 0 M0 -60 Q14 -30 30 0", None, dark, 4),
            path("M0 0 L0 52 Q0 64 -12 62 Q-20 60 -18 50", None, INK, 7),
            path("M0 -60 L0 -70", None, INK, 6),
            highlight(-26, -36, 16, 6, 0.45, -35),
        ]
        for x, y in ((-70, 30), (62, 24), (-40, 58), (48, 64)):
            parts.append(path(f"M{x} {y - 12} Q{x + 7} {y} {x} {y + 4} Q{x - 7} {y} {x} {y - 12} Z", "#BFD8FF",
                              INK, stroke(3)))
    elif name == "Tazzle":
        def gem(x, y, r, colour):
            pts = hexagon_points(x, y, r, flat_top=True)
            return [path(poly_d(pts), colour, INK, 4),
                    path(poly_d([(x - r * 0.5, y), (x, y - r * 0.5), (x + r * 0.5, y), (x, y + r * 0.5)]),
                         shade(colour, 1.35), INK, stroke(3)),
                    highlight(x - r * 0.35, y - r * 0.45, r * 0.25, r * 0.1, 0.7, -30)]
        parts = gem(-38, 12, 34, light) + gem(36, 12, 34, accent) + gem(0, -34, 34, "#E0567A")
        for x, y in ((-66, -40), (70, -36), (0, 56)):
            parts.append(path(f"M{x} {y - 12} L{x + 3} {y - 3} L{x + 12} {y} L{x + 3} {y + 3} L{x} {y + 12} "
                              f"L{x - 3} {y + 3} L{x - 12} {y} L{x - 3} {y - 3} Z", WHITE, INK, stroke(2.5)))
    elif name == "Quindle":
        parts = [
            ellipse(0, 0, 66, 66, accent, None, 0, 0.35),
            rect(-22, -10, 44, 70, 8, "#FFF3E0", INK, 5),
            path("M-22 4 Q-10 12 -4 4 Q0 16 8 6 Q14 12 22 4", None, "#F2C9A0", 4),
            path("M0 -12 L0 -22", None, INK, 4),
            path("M0 -68 Q22 -44 14 -28 Q8 -16 0 -16 Q-8 -16 -14 -28 Q-22 -44 0 -68 Z", "#FF9A2A", INK, 4),
            path("M0 -50 Q10 -36 6 -28 Q3 -23 0 -23 Q-3 -23 -6 -28 Q-10 -36 0 -50 Z", "#FFE46A", None, 0),
            rect(-36, 58, 72, 12, 5, light, INK, 4),
        ]
    else:
        parts = [
            circle(30, -40, 26, accent, INK, 4),
            circle(40, -46, 20, dark, None, 0),
            path("M-62 48 Q-30 28 0 40 Q30 28 62 48 L62 64 L-62 64 Z", shade(dark, 1.4), INK, 4),
            path("M-36 -10 Q-40 -40 -16 -44 Q8 -44 6 -14 Q6 4 -6 8 L-6 20 L-26 20 L-26 8 Q-36 4 -36 -10 Z",
                 accent, INK, 4),
            circle(-24, -18, 6, dark, None, 0), circle(-6, -18, 6, dark, None, 0),
            path("M-22 8 L-22 14 M-16 8 L-16 14 M-10 8 L-10 14", None, INK, stroke(3)),
            path("M-50 40 L-20 24 M-52 26 L-18 38", None, accent, 9),
            path("M-50 40 L-20 24 M-52 26 L-18 38", None, INK, stroke(3)),
        ]
    return group(parts, f"translate({num(cx)} {num(cy)}) scale({num(s)})")


def poster(drawing, name, letters):
    w, h = drawing.w, drawing.h
    dark, light, _accent = GAMES[name]
    ident = f"bg{name}"
    drawing.define(linear_gradient(ident, [(0, shade(dark, 1.25)), (1, dark)]))
    drawing.add(rect(4, 4, w - 8, h - 8, 30, f"url(#{ident})", INK, 6))
    drawing.add(rect(16, 16, w - 32, h - 32, 20, None, light, 4, 0.6))
    drawing.add(circle(w / 2, 150, 120, light, None, 0, 0.25))
    drawing.add(game_icon(name, w / 2, 150, 1.35))
    drawing.add(letters.word(name, 86, w / 2, 330, POSTER_TITLE, INK, 14, max_width=w - 80))


def poster_small(drawing, name, letters):
    w, h = drawing.w, drawing.h
    dark, light, accent = GAMES[name]
    ident = f"bs{name}"
    drawing.define(linear_gradient(ident, [(0, shade(dark, 1.25)), (1, dark)]))
    drawing.add(rect(3, 3, w - 6, h - 6, 18, f"url(#{ident})", INK, 5))
    drawing.add(circle(62, 50, 40, light, None, 0, 0.3))
    drawing.add(game_icon(name, 62, 50, 0.55))
    drawing.add(letters.word(name, 60, 282, 70, POSTER_TITLE, INK, 10, max_width=290))
    drawing.add(path(f"M{w - 44} 30 L{w - 24} 50 L{w - 44} 70", None, INK, 12),
                path(f"M{w - 44} 30 L{w - 24} 50 L{w - 44} 70", None, accent, 6))


def app_icon(drawing):
    """The application icon: the worker bee on a honey cell."""
    s = drawing.w
    c = s / 2
    drawing.define(linear_gradient("iconHoney", [(0, HONEY_LIGHT), (1, HONEY_DEEP)]))
    cell = hexagon_points(c, c, s * 0.47, flat_top=False)
    drawing.add(path(rounded_polygon_d(cell, s * 0.06), "url(#iconHoney)", INK, s * 0.03))
    drawing.add(path(rounded_polygon_d(hexagon_points(c, c, s * 0.4, flat_top=False), s * 0.05), None,
                     HONEY_LIGHT, s * 0.02, 0.8))
    drawing.add(highlight(c - s * 0.16, c - s * 0.3, s * 0.12, s * 0.04, 0.5, -30))
    drawing.add(bee_icon(c - s * 0.03, c + s * 0.02, s / 100 * 1.25))


def pollen_star(drawing):
    """The pollen particle: a white four-pointed sparkle with a glowing core, tinted gold by the
    emitter. A thin ink edge, like every outline of the game, keeps a speck of 6 to 8 pixels apart
    from light grass."""
    s = drawing.w
    c = s / 2
    drawing.define(radial_gradient("core", [(0, WHITE, 1), (0.55, WHITE, 0.6), (1, WHITE, 0)]))
    reach, waist = c - 2, 3.5
    d = (f"M{num(c)} {num(c - reach)} Q{num(c + waist)} {num(c - waist)} {num(c + reach)} {num(c)} "
         f"Q{num(c + waist)} {num(c + waist)} {num(c)} {num(c + reach)} "
         f"Q{num(c - waist)} {num(c + waist)} {num(c - reach)} {num(c)} "
         f"Q{num(c - waist)} {num(c - waist)} {num(c)} {num(c - reach)} Z")
    drawing.add(path(d, INK, INK, 4, 0.6))
    drawing.add(path(d, WHITE, None, 0))
    drawing.add(circle(c, c, c * 0.45, "url(#core)", None, 0))
