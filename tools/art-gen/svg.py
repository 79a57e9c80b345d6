"""Small helpers for writing the game's SVG drawings in one consistent style."""

import math
import re
import subprocess

INK = "#3B2414"
CREAM = "#FFF3D0"
HONEY = "#F0A020"
HONEY_LIGHT = "#FFC94A"
HONEY_DEEP = "#C8710E"
GRASS_DARK = "#3E8A2E"
GRASS = "#5FAE3E"
GRASS_LIGHT = "#9BD45A"
SKY = "#7EC8F0"
HAZE = "#BEE6FA"
HORIZON = "#EAF8FF"
SOIL = "#8A5A33"
SOIL_LIGHT = "#B9804B"
WHITE = "#FFFFFF"

OUTLINE = 3
DETAIL = 2


def num(value):
    """Shortest decimal text of a coordinate (two decimals at most)."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a #RRGGBB colour."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def attrs(fill=None, stroke=INK, width=OUTLINE, opacity=None, extra=""):
    out = []
    out.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke and width:
        out.append(f'stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        out.append(f'opacity="{num(opacity)}"')
    if extra:
        out.append(extra)
    return " ".join(out)


def path(d, fill=None, stroke=INK, width=OUTLINE, opacity=None, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, width, opacity, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=INK, width=OUTLINE, opacity=None):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, width=OUTLINE, opacity=None, rotate=0):
    if not rotate:
        return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
                f'{attrs(fill, stroke, width, opacity)}/>')
    # A turned ellipse as two arcs, so that its bounds are its own and not those of a turned box.
    a = math.radians(rotate)
    dx, dy = rx * math.cos(a), rx * math.sin(a)
    arc = f"A{num(rx)} {num(ry)} {num(rotate)} 1 0"
    d = (f"M{num(cx + dx)} {num(cy + dy)} {arc} {num(cx - dx)} {num(cy - dy)} "
         f"{arc} {num(cx + dx)} {num(cy + dy)}Z")
    return path(d, fill, stroke, width, opacity)


def rect(x, y, w, h, rx=0, fill=None, stroke=INK, width=OUTLINE, opacity=None):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rx)}" '
            f'{attrs(fill, stroke, width, opacity)}/>')


def polygon(points, fill=None, stroke=INK, width=OUTLINE, opacity=None):
    return path(poly_d(points), fill, stroke, width, opacity)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def line(points, stroke=INK, width=OUTLINE, opacity=None):
    return path(poly_d(points, closed=False), None, stroke, width, opacity)


def group(children, transform=None, opacity=None):
    head = "<g"
    if transform:
        head += f' transform="{transform}"'
    if opacity is not None:
        head += f' opacity="{num(opacity)}"'
    return head + ">" + "".join(children) + "</g>"


def highlight(cx, cy, rx, ry, opacity=0.45, rotate=0):
    return ellipse(cx, cy, rx, ry, WHITE, None, 0, opacity, rotate)


def hexagon_points(cx, cy, r, flat_top=True):
    start = 0 if flat_top else 30
    return [(cx + r * math.cos(math.radians(start + 60 * i)), cy + r * math.sin(math.radians(start + 60 * i)))
            for i in range(6)]


def rounded_polygon_d(points, radius):
    """A closed path through the points with each corner rounded by a quadratic curve."""
    d = []
    n = len(points)
    for i in range(n):
        prev_pt, pt, next_pt = points[i - 1], points[i], points[(i + 1) % n]
        a = _towards(pt, prev_pt, radius)
        b = _towards(pt, next_pt, radius)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        d.append(f"Q{num(pt[0])} {num(pt[1])} {num(b[0])} {num(b[1])}")
    return "".join(d) + "Z"


def _towards(p, q, distance):
    length = math.hypot(q[0] - p[0], q[1] - p[1])
    t = min(distance / length, 0.5)
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1):
    inner = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{ident}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">'
            f'{inner}</linearGradient>')


def radial_gradient(ident, stops, cx=0.5, cy=0.5, r=0.5):
    inner = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{ident}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}">{inner}</radialGradient>'


class Letters:
    """Text as outline paths, made with the glyph-paths tool from an OFL font."""

    def __init__(self, tool, font):
        self.tool = tool
        self.font = font
        self.cache = {}

    def outline(self, text, size):
        key = (text, size)
        if key not in self.cache:
            out = subprocess.run([self.tool, self.font, str(size), text], check=True, capture_output=True,
                                 text=True).stdout.splitlines()
            self.cache[key] = (float(out[0]), out[1])
        return self.cache[key]

    def word(self, text, size, cx, baseline, fill, outline=INK, width=OUTLINE * 2, max_width=None,
             extra_fill=None):
        """The text centred on cx, its baseline at `baseline`; shrunk to `max_width` when given.
        The outline is drawn beneath the fill so the letters keep their shape."""
        advance, d = self.outline(text, size)
        scale = 1.0
        if max_width and advance > max_width:
            scale = max_width / advance
        transform = f"translate({num(cx - advance * scale / 2)} {num(baseline)}) scale({num(scale)})"
        parts = []
        if outline:
            parts.append(path(d, outline, outline, width / scale))
        parts.append(path(d, fill, None, 0))
        if extra_fill:
            parts.append(extra_fill(d))
        return group(parts, transform)

    def word_in_box(self, text, size, box, stretch, fill, outline=INK, width=OUTLINE * 2):
        """The text as large as fits the box (x, y, w, h), outline included, with its letters drawn
        `stretch` times taller than wide: for a drawing shown squashed by as much."""
        _, d = self.outline(text, size)
        left, top, right, bottom = path_bounds(d)
        x, y, w, h = box
        kx = min((w - width) / (right - left), (h / stretch - width) / (bottom - top))
        ky = kx * stretch
        transform = (f"translate({num(x + w / 2 - (left + right) / 2 * kx)} {num(y + h / 2 - (top + bottom) / 2 * ky)}) "
                     f"scale({num(kx)} {num(ky)})")
        return group([path(d, outline, outline, width / kx), path(d, fill, None, 0)], transform)


def path_bounds(d):
    """(left, top, right, bottom) of the points of path data (control points count too)."""
    values = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    xs, ys = values[0::2], values[1::2]
    return min(xs), min(ys), max(xs), max(ys)


class Drawing:
    def __init__(self, width_text, height_text):
        self.width_text = width_text
        self.height_text = height_text
        self.w = float(width_text)
        self.h = float(height_text)
        self.defs = []
        self.parts = []

    def add(self, *parts):
        self.parts.extend(parts)

    def define(self, *defs):
        self.defs.extend(defs)

    def svg(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        body = "\n".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width_text}" height="{self.height_text}" '
                f'viewBox="0 0 {self.width_text} {self.height_text}">\n{defs}\n{body}\n</svg>\n')


def transform_d(d, fn):
    """Path data with every point mapped by fn((x, y)) -> (x, y); for paths of M, L, Q, C and Z only."""
    tokens = re.findall(r"[MLQCZ]|-?\d+(?:\.\d+)?", d)
    out, numbers = [], []
    for token in tokens:
        if token.isalpha():
            out.append(token)
            continue
        numbers.append(float(token))
        if len(numbers) == 2:
            x, y = fn(tuple(numbers))
            out.append(f"{num(x)} {num(y)}")
            numbers = []
    return " ".join(out).replace(" Z", "Z")


def rotation(angle, about=(0, 0), then=(0, 0), scale=1.0):
    a = math.radians(angle)
    cos, sin = math.cos(a), math.sin(a)

    def fn(p):
        x, y = (p[0] - about[0]) * scale, (p[1] - about[1]) * scale
        return (x * cos - y * sin + then[0], x * sin + y * cos + then[1])
    return fn


def clip_to_box(points, w, h):
    """The part of a convex polygon inside the box (0, 0)–(w, h)."""
    def clip(poly, inside, cross):
        result = []
        for i, cur in enumerate(poly):
            prev = poly[i - 1]
            if inside(cur):
                if not inside(prev):
                    result.append(cross(prev, cur))
                result.append(cur)
            elif inside(prev):
                result.append(cross(prev, cur))
        return result

    def at_x(x0):
        return lambda p, q: (x0, p[1] + (q[1] - p[1]) * (x0 - p[0]) / (q[0] - p[0]))

    def at_y(y0):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y0 - p[1]) / (q[1] - p[1]), y0)
    poly = list(points)
    for inside, cross in ((lambda p: p[0] >= 0, at_x(0)), (lambda p: p[0] <= w, at_x(w)),
                          (lambda p: p[1] >= 0, at_y(0)), (lambda p: p[1] <= h, at_y(h))):
        poly = clip(poly, inside, cross)
        if not poly:
            break
    return poly
