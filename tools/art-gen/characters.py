"""The animated characters: every frame keeps the body in place and moves legs, wings or segments."""

import math

from svg import (CREAM, DETAIL, HONEY, HONEY_DEEP, HONEY_LIGHT, INK, WHITE, circle, ellipse, group, highlight, line,
                 num, path, poly_d, radial_gradient, rotation, shade, transform_d)

WING = "#E6F6FF"


def eye(cx, cy, r, looking=(0.35, 0.1), angry=False, glow=None):
    """A round eye with pupil and glint; `glow` fills it instead for the menacing ones."""
    parts = [circle(cx, cy, r, glow or WHITE, INK, max(DETAIL, r * 0.35))]
    if glow:
        parts.append(circle(cx + r * looking[0], cy + r * looking[1], r * 0.45, INK, None, 0))
    else:
        parts.append(circle(cx + r * looking[0], cy + r * looking[1], r * 0.55, INK, None, 0))
        parts.append(circle(cx + r * (looking[0] + 0.2), cy + r * (looking[1] - 0.25), r * 0.22, WHITE, None, 0))
    if angry:
        parts.append(line([(cx - r * 1.1, cy - r * 1.2), (cx + r * 1.1, cy - r * 0.35)], INK, max(2, r * 0.5)))
    return parts


def gait(frame, frames=4):
    """Two leg sets swinging in opposite phase: (offset of set A, lift of A, offset of B, lift of B)."""
    phase = 2 * math.pi * frame / frames
    swing = math.cos(phase)
    lift_a = max(0.0, math.sin(phase))
    lift_b = max(0.0, -math.sin(phase))
    return swing, lift_a, -swing, lift_b


def walking_legs(hips, ground, reach, frame, width=3, knee_up=4):
    """Side-view legs from `hips` (x, y) to the ground; alternate legs form the two gait sets."""
    a, lift_a, b, lift_b = gait(frame)
    parts = []
    for i, (hx, hy) in enumerate(hips):
        offset, lift = (a, lift_a) if i % 2 == 0 else (b, lift_b)
        foot = (hx + offset * reach, ground - lift * 3.5)
        knee = ((hx + foot[0]) / 2 + 1.5, min(hy, foot[1]) - knee_up + (foot[1] - hy) * 0.35)
        parts.append(line([(hx, hy), knee, foot], INK, width))
    return parts


# Ground bugs ---------------------------------------------------------------------------------------

def ladybird(drawing, frame):
    """First ground bug: a red ladybird, head to the right."""
    bob = 0.8 if frame % 2 else 0
    drawing.add(*walking_legs([(17, 27), (28, 28), (39, 27)], 37, 5, frame))
    body = group([
        path("M5 28 Q5 6 27 5 Q47 5 49 28 Z", "#D8372B", INK, 3),
        path("M27 5.5 L27 28", None, INK, 2.5),
        path("M40 24 Q46 18 47 28 L40 28 Z", shade("#D8372B", 0.75), None, 0),
        circle(16, 16, 4, INK, None, 0), circle(36, 15, 4.2, INK, None, 0), circle(13, 24.5, 3, INK, None, 0),
        circle(22, 23.5, 3, INK, None, 0), circle(41, 23, 3.2, INK, None, 0),
        highlight(16, 9.5, 7, 2.8, 0.55, -15),
        circle(50, 23, 7.5, INK, INK, 2),
        *eye(52.5, 21, 3.1, (0.3, 0)),
        path("M52 16 Q54 10 57 9", None, INK, 2.2),
    ], f"translate(0 {num(bob)})")
    drawing.add(body)


def rhino_beetle(drawing, frame):
    """Second ground bug: bigger, steel-armoured, with a horn; heavy slow steps."""
    bob = 0.8 if frame % 2 else 0
    drawing.add(*walking_legs([(18, 31), (30, 32), (42, 31)], 41.5, 5.5, frame, width=3.6))
    steel = "#3F5A7A"
    body = group([
        path("M4 32 Q3 9 25 8 Q42 8 46 18 L46 32 Z", steel, INK, 3),
        path("M8 31 Q9 15 25 13", None, shade(steel, 1.35), 3),
        path("M7 22 L44 22 M12 14 L12 31 M22 10 L22 31 M33 10 L33 31", None, INK, 2),
        path("M46 32 Q41 27 44 19 L46 19 Z", shade(steel, 0.7), None, 0),
        highlight(17, 12, 8, 2.6, 0.45, -10),
        path("M45 14 Q55 14 56 26 Q56 33 47 33 Z", shade(steel, 0.8), INK, 3),
        path("M52 18 Q56 8 61 3.5 Q60.5 12 58 21 Z", "#C9D3DF", INK, 2.5),
        *eye(52, 25, 3, (0.3, 0.1), angry=True),
    ], f"translate(0 {num(bob)})")
    drawing.add(body)


def caterpillar(drawing, frame):
    """An inchworm crawl: frame 0 stretched flat, frame 4 bunched with a high hump; the head stays."""
    tails = [6.5, 12, 16.5, 21, 24.5]
    humps = [0, 4, 7, 9.5, 11]
    tail_x, hump = tails[frame], humps[frame]
    head_x = 49
    base_y = 17.5
    segments = 7
    plum = "#B44FB8"
    centres = []
    for i in range(segments):
        u = i / (segments - 1)
        x = tail_x + u * (head_x - 6 - tail_x)
        y = base_y - hump * math.sin(math.pi * min(1.0, u * 1.05))
        centres.append((x, y))
    parts = []
    for x, y in centres:
        if base_y - y < 2:
            parts.append(line([(x - 1.5, y + 3), (x - 2.5, 22.5)], INK, 2.5))
    parts.append(line([(head_x - 2, base_y + 3), (head_x - 3, 22.5)], INK, 2.5))
    for i, (x, y) in enumerate(centres):
        fill = plum if i % 2 == 0 else shade(plum, 0.85)
        parts.append(circle(x, y, 5, fill, INK, 2.5))
        parts.append(circle(x - 1.2, y - 1.5, 1.7, "#FFD84A", None, 0))
    parts.append(circle(head_x, base_y - 2, 6.5, shade(plum, 1.15), INK, 2.5))
    parts += eye(head_x + 2.5, base_y - 3.5, 2.6, (0.35, 0.05))
    parts.append(path(f"M{head_x - 1} {base_y - 8} Q{head_x - 3} {base_y - 13} {head_x - 6} {base_y - 14}"
                      f" M{head_x + 2} {base_y - 8} Q{head_x + 4} {base_y - 13} {head_x + 8} {base_y - 14}",
                      None, INK, 2))
    parts.append(highlight(head_x - 2, base_y - 5.5, 2.8, 1.4, 0.6, -20))
    drawing.add(*parts)


def glowing_eye(drawing, cx, cy, r, colour, halo):
    """A boss's eye: a burning iris with a slit pupil, in a soft halo of its own light."""
    ident = f"glow{num(cx)}x{num(cy)}".replace(".", "_")
    drawing.define(radial_gradient(ident, [(0, halo, 0.85), (0.45, halo, 0.45), (1, halo, 0)]))
    return [circle(cx, cy, r * 2.3, f"url(#{ident})", None, 0),
            circle(cx, cy, r, colour, INK, 2.2),
            ellipse(cx + r * 0.2, cy, r * 0.28, r * 0.75, INK, None, 0),
            circle(cx - r * 0.35, cy - r * 0.4, r * 0.25, WHITE, None, 0)]


def horned_boss(drawing, frame):
    """First boss: a hulking violet beetle that fills its portrait box. A bone scythe of a horn
    sweeps forward over its head and a second one rises from its jaw to meet it: a claw that opens
    and snaps shut through the cycle. Its eyes burn."""
    violet = "#4B2C6B"
    bone = "#EADFC8"
    bob = (0, 1, 0, 1)[frame]
    bite = (0, 6, 10, 6)[frame]
    drawing.add(*walking_legs([(12, 76), (25, 79), (38, 78)], 92.5, 6.5, frame, width=5, knee_up=5))
    shell = [
        path("M8 31 L3 23 L13 25 Z M19 21 L17 12 L25 17 Z M33 17 L36 9 L40 19 Z", shade(violet, 0.85), INK, 2.5),
        path("M3 74 C0 44 8 18 27 16 C40 14 47 25 48 38 L48 79 Q24 85 3 74 Z", violet, INK, 3),
        path("M48 79 Q40 70 43 46 Q46 56 48 62 Z", shade(violet, 0.65), None, 0),
        path("M4 60 Q26 66 47 61", None, INK, 2.5),
        path("M15 59 Q14 36 30 24", None, INK, 2),
        path("M8 54 Q7 30 25 22", None, "#5FD6C4", 4, 0.75),
        highlight(19, 27, 9, 3.5, 0.4, -30),
    ]
    thorax = [
        path("M38 44 Q48 34 58 42 Q64 50 62 62 Q60 76 50 80 Q40 82 38 76 Z", shade(violet, 0.82), INK, 3),
        path("M42 47 Q49 41 55 45", None, "#9C7CC2", 3),
    ]
    scythe = [
        path("M41 46 Q36 18 50 8 Q62 1 68.5 14 Q69.5 24 66 32 Q63 24 58.5 21 Q53.5 19 52.5 27 Q51 36 50 44 Z",
             bone, INK, 3),
        path("M44 42 Q41 22 51 13", None, shade(bone, 0.8), 3),
        path("M56.5 21.5 L57 27.5 L61 23 Z", bone, INK, 2),
    ]
    jaw = transform_d("M58 77 Q67 75 68.5 62 Q69 51 65 40 Q61 44 60 50 L57 51 Q59 57 57 62 Z",
                      rotation(-bite, about=(58, 72), then=(58, 72)))
    head = [
        path(jaw, bone, INK, 3),
        path("M50 59 Q61 56 63.5 66 Q64.5 78 53 80 Z", shade(violet, 0.7), INK, 3),
        *glowing_eye(drawing, 56.5, 66, 3.6, "#FFD23A", "#FF6A1A"),
    ]
    drawing.add(group(shell + thorax + scythe + head, f"translate(0 {num(bob)})"))


# Flying bugs ---------------------------------------------------------------------------------------

def wing_pair(root, length, width, angle, fill=WING, stroke=INK, sw=2.5):
    """Two wings hinged at `root`, raised by `angle` degrees above the back (negative: below)."""
    x, y = root
    back = ellipse(x - length * 0.35, y - width * 0.3, length / 2, width / 2, shade(fill, 0.92), stroke, sw, 0.9,
                   rotate=180 + angle + 12)
    front = ellipse(x - length * 0.3, y - width * 0.45, length / 2, width / 2, fill, stroke, sw, 0.92,
                    rotate=180 + angle)
    return back, front


def wing_angle(frame, top=55, bottom=-25):
    return [top, (top + bottom) / 2, bottom, (top + bottom) / 2][frame]


def fly(drawing, frame):
    """First flying bug: a navy bluebottle with red eyes; wings beat through four frames."""
    navy = "#2E3A5C"
    angle = wing_angle(frame)
    back, front = wing_pair((24, 24), 26, 13, angle)
    wings = group([back], f"rotate({num(angle * 0.15)} 24 24)")
    drawing.add(wings)
    drawing.add(line([(18, 33), (15, 42), (12, 45)], INK, 2.5), line([(25, 34), (25, 43), (22, 47)], INK, 2.5),
                line([(31, 33), (34, 41), (37, 44)], INK, 2.5))
    drawing.add(ellipse(20, 28, 14, 9, navy, INK, 3),
                path("M10 26 L30 26 M12 31 L29 31", None, shade(navy, 1.5), 2),
                highlight(16, 22.5, 7, 2.3, 0.45, -10))
    drawing.add(circle(36, 26, 8.5, shade(navy, 1.15), INK, 3))
    drawing.add(circle(39.5, 24.5, 5.5, "#E0442E", INK, 2.2), circle(41, 23.5, 1.8, WHITE, None, 0))
    drawing.add(front)


def wasp(drawing, frame):
    """Second flying bug: an acid-yellow wasp with a sting and an angry eye, faster and meaner."""
    yellow = "#E6D21F"
    angle = wing_angle(frame, 60, -20)
    back, front = wing_pair((44, 28), 38, 15, angle, sw=2.5)
    drawing.add(back)
    drawing.add(line([(40, 44), (36, 56), (32, 60)], INK, 3), line([(48, 45), (48, 58), (45, 63)], INK, 3),
                line([(55, 43), (59, 55), (63, 58)], INK, 3))
    # abdomen, hanging back and down, with the sting
    drawing.add(path("M4 61 L12 56 Z", INK, INK, 3))
    turn = rotation(-28, then=(26, 46))
    hx, hy = turn((-6, -6))
    abdomen = [
        ellipse(26, 46, 20, 11.5, yellow, INK, 3, rotate=-28),
        path(transform_d("M-9 -11 Q-12 0 -9 11 L-3 11.3 Q-6 0 -3 -11.3 Z M5 -10.8 Q2 0 5 10.8 L11 9 Q8 0 11 -9 Z",
                         turn), INK, None, 0),
        highlight(hx, hy, 9, 2.6, 0.5, -28),
    ]
    drawing.add(*abdomen)
    drawing.add(path("M40 38 L44 36", None, INK, 4))
    drawing.add(ellipse(52, 35, 11, 9.5, shade(yellow, 0.9), INK, 3),
                path("M47 27 Q52 33 48 43", None, INK, 3))
    drawing.add(circle(66, 30, 9, yellow, INK, 3))
    drawing.add(*eye(69, 28, 4, (0.3, 0.1), angry=True))
    drawing.add(path("M71 37 L77 40 L71 41", INK, INK, 2.5))
    drawing.add(path("M64 22 Q66 12 73 8 M68 22 Q72 14 79 13", None, INK, 2.5))
    drawing.add(front)


def hornet_boss(drawing, frame):
    """Second boss: a great maroon hornet hanging upright in the air, wings roaring, eyes glowing."""
    maroon = "#8E2A1E"
    orange = "#F07A1A"
    angle = wing_angle(frame, 70, -10)
    for lift, alpha in ((0, 0.92), (14, 0.85)):
        wing = ellipse(30, 30, 28, 12, WING, INK, 3, alpha, rotate=-(angle + lift) * 0.8 - 10)
        drawing.add(group([wing], "translate(14 14)"))
    sway = (0, 1.5, 0, -1.5)[frame]
    legs = [line([(44, 62), (34 + sway, 74), (30 + sway, 84)], INK, 4),
            line([(52, 64), (50 - sway, 80), (44 - sway, 88)], INK, 4),
            line([(60, 62), (66 + sway, 76), (70 + sway, 82)], INK, 4)]
    drawing.add(*legs)
    turn = rotation(12, then=(44 + sway * 0.5, 92))
    hx, hy = turn((-8, -18))
    drawing.add(ellipse(*turn((0, 0)), 19, 31, orange, INK, 3, rotate=12),
                path(transform_d("M-19 -12 Q0 -6 19 -12 L18 -4 Q0 2 -18 -4 Z M-17 8 Q0 14 17 8 L13 17 Q0 22 -13 17 Z",
                                 turn), maroon, None, 0),
                path(transform_d("M-6 29 L0 41 L6 29 Z", turn), INK, INK, 2.5),
                highlight(hx, hy, 6, 10, 0.4, 22))
    drawing.add(ellipse(52, 52, 17, 15, maroon, INK, 3),
                path("M41 45 Q52 40 63 45", None, orange, 3.5),
                highlight(46, 46, 6, 2.5, 0.4, -20))
    drawing.add(circle(70, 32, 15, orange, INK, 3),
                path("M58 26 Q70 20 83 26 L83 21 Q70 14 58 21 Z", maroon, None, 0))
    drawing.add(*eye(76, 31, 5.5, (0.3, 0.15), angry=True, glow="#FFE14A"))
    drawing.add(path("M77 42 L88 46 L80 49 Z M72 44 L76 54 L69 49 Z", INK, INK, 2.5))
    drawing.add(path("M64 18 Q60 8 52 4 M72 17 Q74 8 82 3.5", None, INK, 3))


# Spiders: they hang from the top centre of the box, where the thread meets them ------------------

def hanging_spider(drawing, frame, big):
    w = drawing.w
    c = w / 2
    scale = 1.2 if big else 1.0
    body = "#1E1A22" if big else "#5A2E6E"
    mark = "#B0202A" if big else "#C98BE0"
    leg_w = 3 if big else 2.5
    swing = [1, 0, -1, 0][frame]
    parts = []
    for side in (-1, 1):
        for i in range(4):
            hip_y = 14 + i * 3.2
            spread = (20 - abs(i - 1.5) * 2.2) * 0.97
            knee = (c + side * (spread * 0.62), hip_y - 7 + i * 2.2)
            phase = swing * (1 if (i % 2 == 0) == (side > 0) else -1)
            foot = (c + side * spread, hip_y + 3 + i * 1.6 + phase * 2.5)
            parts.append(line([(c + side * 4, hip_y), knee, foot], INK, leg_w))
    legs = group(parts, f"translate({num(c)} 0) scale({num(scale)}) translate({num(-c)} 0)")
    drawing.add(legs)
    core = [
        ellipse(c, 11, 9.5, 10, body, INK, 3),
        highlight(c - 3.5, 6, 3.5, 2, 0.45, -20),
        circle(c, 24.5, 6.5, shade(body, 1.3 if big else 1.15), INK, 3),
    ]
    if big:
        core.append(path(f"M{c - 3.5} 8 L{c + 3.5} 8 L{c - 3.5} 15 L{c + 3.5} 15 Z", mark, None, 0))
        core += [circle(c - 2.6, 25, 1.8, "#FF3B30", None, 0), circle(c + 2.6, 25, 1.8, "#FF3B30", None, 0),
                 circle(c - 1, 28, 1.1, "#FF3B30", None, 0), circle(c + 1, 28, 1.1, "#FF3B30", None, 0)]
    else:
        core.append(circle(c, 12, 3, mark, None, 0))
        core += eye(c - 2.6, 25, 2.2, (0, 0.2)) + eye(c + 2.6, 25, 2.2, (0, 0.2))
    top = 1.5 * scale
    drawing.add(group(core, f"translate({num(c)} {num(top)}) scale({num(scale)}) translate({num(-c)} 0)"))


# Bee, hive, blossoms -------------------------------------------------------------------------------

def bee(drawing):
    """The worker bee, facing up at rotation 0."""
    drawing.add(ellipse(8.5, 13, 6.5, 4.5, WING, INK, 2, 0.95, rotate=-30),
                ellipse(21.5, 13, 6.5, 4.5, WING, INK, 2, 0.95, rotate=30))
    drawing.add(ellipse(15, 18, 6.5, 8.5, HONEY, INK, 2),
                path("M8.8 16 Q15 18 21.2 16 L21.4 19 Q15 21 8.6 19 Z M10 22.5 Q15 24.3 20 22.5 L18.5 25 Q15 26 11.5 25 Z",
                     "#5A3414", None, 0),
                path("M15 26.5 L15 28.5", None, INK, 2),
                highlight(12.5, 13.5, 2.2, 3, 0.55))
    drawing.add(circle(15, 8, 4.5, "#5A3414", INK, 2),
                circle(13.2, 6.8, 1.3, WHITE, None, 0), circle(16.8, 6.8, 1.3, WHITE, None, 0),
                path("M13 4 Q11 1.5 9 1.5 M17 4 Q19 1.5 21 1.5", None, INK, DETAIL))


def hive(drawing):
    """A honeycomb dome with a round doorway, standing on a cream band that carries the honey count."""
    w = drawing.w
    c = w / 2
    dome = "M10 112 Q8 40 50 18 Q80 4 110 18 Q152 40 150 112 Z"
    drawing.add(path("M22 150 Q80 160 138 150 L138 144 L22 144 Z", "#6B4424", None, 0, 0.35))
    drawing.add(path(dome, HONEY, INK, 3.5))
    cells = []
    r = 9.5
    dx, dy = r * 1.5, r * math.sqrt(3)
    for col in range(-6, 7):
        for row in range(0, 7):
            x = c + col * dx
            y = 28 + row * dy + (dy / 2 if col % 2 else 0)
            if y > 104 or abs(x - c) > 62 - (0 if y > 50 else (50 - y) * 1.2):
                continue
            cells.append(path(poly_d([(x + r * 0.82 * math.cos(math.radians(60 * k)),
                                       y + r * 0.82 * math.sin(math.radians(60 * k))) for k in range(6)]),
                              HONEY_LIGHT if (col + row) % 3 == 0 else None, HONEY_DEEP, 2.2))
    drawing.add(*cells)
    drawing.add(path("M112 22 Q150 44 148 110 L132 110 Q134 60 104 30 Z", HONEY_DEEP, None, 0, 0.35))
    drawing.add(highlight(52, 32, 20, 7, 0.45, -25))
    drawing.add(path("M67 70 Q67 52 80 52 Q93 52 93 70 L93 84 L67 84 Z", "#4A2A12", INK, 3),
                path("M71 70 Q72 58 80 57", None, "#7A4A22", 2.5))
    drawing.add(path("M6 106 Q6 100 12 100 L148 100 Q154 100 154 106 L154 142 Q154 150 146 150 L14 150 "
                     "Q6 150 6 142 Z", CREAM, INK, 3.5))
    drawing.add(path("M12 146 L148 146", None, "#E8C77A", 3))
    drawing.add(path("M40 100 Q42 110 38 116 Q35 120 38 124 M116 100 Q118 108 122 112", None, HONEY, 5))


def daisy(drawing):
    w, h = drawing.w, drawing.h
    c, cy = w / 2, h / 2
    petals = []
    for i in range(12):
        a = 360 / 12 * i
        px = c + 13.5 * math.sin(math.radians(a))
        py = cy - 13.5 * math.cos(math.radians(a))
        petals.append(ellipse(px, py, 4.8, 8.6, WHITE if i % 2 == 0 else "#F3F0FF", INK, 2.5, rotate=a))
    drawing.add(*petals)
    drawing.add(circle(c, cy, 9.5, "#FFC928", INK, 2.5), circle(c + 2, cy + 2, 5, "#F09A1A", None, 0, 0.6),
                highlight(c - 3, cy - 3.5, 3.5, 2, 0.7, -30))


def wild_rose(drawing):
    w = drawing.w
    c = w / 2
    cy = 22
    pink = "#F06CA8"
    drawing.add(path(f"M{c} 34 Q{c + 2} 44 {c} 51.5", None, "#3E8A2E", 4))
    drawing.add(path(f"M{c} 45 Q{c - 14} 37 {c - 19} 44 Q{c - 10} 50 {c} 45 Z", "#5FAE3E", INK, 2.5),
                path(f"M{c + 1} 43 Q{c + 13} 35 {c + 19} 40 Q{c + 11} 48 {c + 1} 43 Z", "#5FAE3E", INK, 2.5))
    for i in range(5):
        a = -90 + 72 * i
        x = c + 10.5 * math.cos(math.radians(a))
        y = cy + 10.5 * math.sin(math.radians(a))
        drawing.add(circle(x, y, 9.5, pink if i % 2 == 0 else shade(pink, 0.92), INK, 2.5))
    drawing.add(circle(c, cy, 9, shade(pink, 1.3), None, 0))
    drawing.add(circle(c, cy, 6, "#FFD43A", INK, 2.5), highlight(c - 6, cy - 10, 4, 2, 0.6, -30))
