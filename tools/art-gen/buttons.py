"""Hexagonal buttons, their icons and the mission marks."""

import math

from svg import (CREAM, HONEY, INK, OUTLINE, WHITE, circle, ellipse, group, hexagon_points, highlight, line, num,
                 path, poly_d, polygon, rect, rounded_polygon_d, shade)

BUTTON_COLOURS = {
    "honey": "#F0A020",
    "green": "#55B43A",
    "red": "#D9473A",
    "blue": "#3A8FD9",
    "violet": "#7A4FB5",
}


class Hex:
    """Geometry of a hexagonal button in a square box of side `size`."""

    def __init__(self, size):
        self.size = size
        self.radius = 0.46 * size
        self.lip = 0.07 * size
        self.stroke = max(OUTLINE, 0.03 * size)
        half = self.radius * math.sqrt(3) / 2
        top_limit = self.stroke + half
        bottom_limit = size - self.stroke - half - self.lip
        self.up_y = (top_limit + bottom_limit) / 2
        self.down_y = self.up_y + self.lip * 0.7

    def outline_d(self, cy, inset=0):
        points = hexagon_points(self.size / 2, cy, self.radius - inset)
        return rounded_polygon_d(points, 0.09 * self.size)


def hex_button(drawing, colour, icon_parts, down, icon_scale=1.0):
    """A button face with its lip; `icon_parts` are drawn in a 100-unit frame centred on the face."""
    hx = Hex(drawing.w)
    base = BUTTON_COLOURS[colour]
    if down:
        base = shade(base, 0.85)
    face_y = hx.down_y if down else hx.up_y
    drawing.add(path(hx.outline_d(hx.up_y + hx.lip), shade(base, 0.62), INK, hx.stroke))
    drawing.add(path(hx.outline_d(face_y), base, INK, hx.stroke))
    drawing.add(path(hx.outline_d(face_y, inset=0.07 * hx.size), None, shade(base, 1.3 if not down else 1.12),
                     0.035 * hx.size, opacity=0.8))
    if not down:
        drawing.add(highlight(hx.size * 0.34, face_y - hx.radius * 0.52, hx.radius * 0.32, hx.radius * 0.12,
                              0.5, -20))
    scale = hx.size / 100 * icon_scale
    drawing.add(group(icon_parts, f"translate({num(hx.size / 2)} {num(face_y)}) scale({num(scale)})"))


# Icons: drawn about (0, 0) within about ±27 units, cream with an ink outline.

def icon_play():
    return [path("M-13 -22 L24 0 L-13 22 Z", CREAM, INK, 4)]


def icon_pause():
    return [rect(-19, -21, 13, 42, 4, CREAM, INK, 3.5), rect(6, -21, 13, 42, 4, CREAM, INK, 3.5)]


def icon_check():
    return [path("M-22 0 L-8 14 L22 -16", None, INK, 15), path("M-22 0 L-8 14 L22 -16", None, CREAM, 8)]


def icon_cross():
    d = "M-17 -17 L17 17 M17 -17 L-17 17"
    return [path(d, None, INK, 15), path(d, None, CREAM, 8)]


def icon_back():
    d = "M2 -20 L-20 0 L2 20 L2 9 L20 9 L20 -9 L2 -9 Z"
    return [path(d, CREAM, INK, 3.5)]


def icon_restart():
    arc = "M14 -13 A19 19 0 1 0 18 6"
    return [path(arc, None, INK, 14), path(arc, None, CREAM, 7),
            path("M4 -22 L23 -21 L17 -3 Z", CREAM, INK, 3.5)]


def icon_home():
    return [path("M0 -24 L25 -1 L18 -1 L18 21 L5 21 L5 8 L-5 8 L-5 21 L-18 21 L-18 -1 L-25 -1 Z", CREAM, INK, 3.5)]


def icon_speaker(muted):
    parts = [path("M-24 -9 L-12 -9 L2 -21 L2 21 L-12 9 L-24 9 Z", CREAM, INK, 3.5)]
    if muted:
        d = "M9 -9 L25 7 M25 -9 L9 7"
        parts += [path(d, None, INK, 11), path(d, None, CREAM, 5)]
    else:
        for r in (10, 20):
            d = f"M{num(6 + r * 0.35)} {num(-r * 0.8)} A{r} {r} 0 0 1 {num(6 + r * 0.35)} {num(r * 0.8)}"
            parts += [path(d, None, INK, 10), path(d, None, CREAM, 4.5)]
    return parts


def icon_star():
    points = []
    for i in range(10):
        r = 26 if i % 2 == 0 else 11
        a = math.radians(-90 + 36 * i)
        points.append((r * math.cos(a), r * math.sin(a) + 2))
    return [path(rounded_polygon_d(points, 2.5), CREAM, INK, 3.5)]


def icon_trophy():
    return [
        path("M-17 -22 L17 -22 L15 -3 Q13 8 0 10 Q-13 8 -15 -3 Z", CREAM, INK, 3.5),
        path("M-16 -16 Q-27 -16 -25 -6 Q-23 2 -14 2 M16 -16 Q27 -16 25 -6 Q23 2 14 2", None, INK, 4),
        rect(-4, 9, 8, 8, 0, CREAM, INK, 3),
        rect(-14, 16, 28, 8, 2, CREAM, INK, 3.5),
    ]


def icon_globe():
    return [
        circle(0, 0, 23, CREAM, INK, 3.5),
        ellipse(0, 0, 10, 23, None, INK, 3),
        line([(-23, 0), (23, 0)], INK, 3),
        path("M-19 -12 Q0 -7 19 -12 M-19 12 Q0 7 19 12", None, INK, 3),
    ]


def icon_info():
    return [circle(0, 0, 24, CREAM, INK, 3.5), circle(0, -12, 4.5, INK, None, 0),
            rect(-4, -4, 8, 20, 3, INK, None, 0)]


def icon_bird():
    d = ("M-24 -6 Q-12 -2 -4 -10 Q4 -22 16 -17 L24 -20 L20 -12 L25 -10 L19 -7 Q18 10 2 17 Q-10 22 -24 14 "
         "Q-12 12 -8 7 Q-18 5 -21 -1 Q-17 0 -14 -1 Q-22 -4 -24 -6 Z")
    return [path(d, CREAM, INK, 3.5)]


def icon_thumb():
    return [
        rect(-24, -4, 11, 27, 2, CREAM, INK, 3.5),
        path("M-10 -3 L-2 -14 Q1 -24 7 -23 Q12 -22 10 -12 L8 -5 L20 -5 Q26 -4 24 2 L20 19 Q18 23 13 23 L-10 23 Z",
             CREAM, INK, 3.5),
    ]


def icon_letters(letters, drawing_letters):
    """Two or three letters as outlines, about 46 units wide."""
    return [drawing_letters.word(letters, 40, 0, 15, CREAM, INK, 7, max_width=56)]


# Mission marks: an empty wax cell for an open mission, a honey-filled cell with a tick when done.

def mission_mark(drawing, completed):
    s = drawing.w
    cy = s / 2
    outer = hexagon_points(s / 2, cy, s * 0.46, flat_top=False)
    inner = hexagon_points(s / 2, cy, s * 0.33, flat_top=False)
    drawing.add(path(rounded_polygon_d(outer, 6), "#E8C77A", INK, 3))
    if completed:
        drawing.add(path(rounded_polygon_d(inner, 4), HONEY, INK, 3))
        drawing.add(highlight(s * 0.4, s * 0.33, s * 0.12, s * 0.05, 0.55, -25))
        d = f"M{num(s * 0.3)} {num(s * 0.52)} L{num(s * 0.44)} {num(s * 0.66)} L{num(s * 0.72)} {num(s * 0.36)}"
        drawing.add(path(d, None, INK, 14), path(d, None, "#55B43A", 7))
    else:
        drawing.add(path(rounded_polygon_d(inner, 4), CREAM, INK, 3))
        drawing.add(path(rounded_polygon_d(hexagon_points(s / 2, cy, s * 0.2, flat_top=False), 3), None,
                         "#E8C77A", 4))


def queen_badge(drawing):
    """The power button face: a round royal badge with the queen bee; the ring is drawn around it."""
    s = drawing.w
    c = s / 2
    drawing.add(circle(c, c, 44, "#7A4FB5", INK, 3))
    drawing.add(circle(c, c, 38, None, "#B48CE8", 3, 0.8))
    drawing.add(highlight(c - 16, c - 24, 14, 6, 0.35, -25))
    # wings behind the head
    drawing.add(ellipse(c - 23, c + 4, 13, 9, "#E6F6FF", INK, 2.5, rotate=-30),
                ellipse(c + 23, c + 4, 13, 9, "#E6F6FF", INK, 2.5, rotate=30))
    # head
    drawing.add(circle(c, c + 8, 20, HONEY, INK, 3))
    drawing.add(path(f"M{c - 19} {c + 13} Q{c} {c + 20} {c + 19} {c + 13}", None, "#6B3A12", 4))
    drawing.add(highlight(c - 8, c - 2, 7, 3.5, 0.5, -25))
    for side in (-1, 1):
        drawing.add(ellipse(c + side * 8, c + 7, 5, 6, WHITE, INK, 2),
                    circle(c + side * 8 + 1, c + 8, 3, INK, None, 0),
                    circle(c + side * 8 + 2, c + 6.5, 1.2, WHITE, None, 0))
    drawing.add(path(f"M{c - 6} {c + 17} Q{c} {c + 22} {c + 6} {c + 17}", None, INK, 2.5))
    # antennae and crown
    drawing.add(path(f"M{c - 6} {c - 10} Q{c - 12} {c - 22} {c - 20} {c - 24}"
                     f" M{c + 6} {c - 10} Q{c + 12} {c - 22} {c + 20} {c - 24}", None, INK, 2.5))
    crown = [(c - 14, c - 8), (c - 16, c - 26), (c - 7, c - 17), (c, c - 31), (c + 7, c - 17), (c + 16, c - 26),
             (c + 14, c - 8)]
    drawing.add(path(poly_d(crown), "#FFD43A", INK, 3))
    drawing.add(circle(c, c - 15, 3, "#D9473A", INK, 2))
