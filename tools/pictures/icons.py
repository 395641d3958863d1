"""Bold glyphs on a 100-unit grid, drawn with an ink outline so they read on any background.

Each glyph is a list of parts: ("fill", path) or ("line", path, width).
"""
import math

from . import palette as P
from . import svg


def _arc(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%.1f %.1f A%.1f %.1f 0 %d 1 %.1f %.1f" % (x0, y0, r, r, large, x1, y1)


def _poly(pts):
    return svg.path_from(pts)


def _circle(cx, cy, r):
    return "M%.1f %.1f a%.1f %.1f 0 1 0 %.1f 0 a%.1f %.1f 0 1 0 %.1f 0 Z" % (cx - r, cy, r, r, 2 * r, r, r, -2 * r)


def _rrect(x, y, w, h, r):
    return ("M%.1f %.1f h%.1f a%.1f %.1f 0 0 1 %.1f %.1f v%.1f a%.1f %.1f 0 0 1 %.1f %.1f h%.1f "
            "a%.1f %.1f 0 0 1 %.1f %.1f v%.1f a%.1f %.1f 0 0 1 %.1f %.1f Z"
            % (x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r,
               -(h - 2 * r), r, r, r, -r))


def _restart():
    cx, cy, r, a0, a1 = 50, 54, 28, -20, 250
    ex, ey = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    tx, ty = -math.sin(math.radians(a1)), math.cos(math.radians(a1))
    nx, ny = math.cos(math.radians(a1)), math.sin(math.radians(a1))
    head = [(ex + tx * 18, ey + ty * 18), (ex + nx * 15 - tx * 3, ey + ny * 15 - ty * 3),
            (ex - nx * 15 - tx * 3, ey - ny * 15 - ty * 3)]
    return [("line", _arc(cx, cy, r, a0, a1 - 6), 12), ("fill", _poly(head))]


def _note():
    return [("fill", _poly([(38, 22), (80, 12), (80, 24), (46, 33)])),
            ("line", "M42 26 L42 70", 9), ("line", "M76 16 L76 62", 9),
            ("fill", "M22 72 a14 11 -20 1 0 28 -4 a14 11 -20 1 0 -28 4 Z"),
            ("fill", "M56 64 a14 11 -20 1 0 28 -4 a14 11 -20 1 0 -28 4 Z")]


def _speaker():
    return [("fill", _poly([(12, 38), (30, 38), (52, 18), (52, 82), (30, 62), (12, 62)]))]


GLYPHS = {
    "play": lambda: [("fill", _poly([(30, 16), (84, 50), (30, 84)]))],
    "pause": lambda: [("fill", _rrect(24, 18, 18, 64, 4)), ("fill", _rrect(58, 18, 18, 64, 4))],
    "restart": lambda: _restart(),
    "home": lambda: [("fill", _poly([(50, 12), (90, 48), (78, 48), (78, 86), (58, 86), (58, 62), (42, 62),
                                     (42, 86), (22, 86), (22, 48), (10, 48)]))],
    "next": lambda: [("fill", _poly([(14, 20), (48, 50), (14, 80), (14, 62), (28, 50), (14, 38)])),
                     ("fill", _poly([(44, 20), (86, 50), (44, 80)]))],
    "help": lambda: [("line", "M34 34 C34 14 66 14 66 32 C66 46 50 46 50 62", 13),
                     ("fill", _circle(50, 82, 8))],
    "music": _note,
    "music_off": lambda: _note() + [("line", "M14 14 L86 86", 10)],
    "sound": lambda: _speaker() + [("line", _arc(52, 50, 18, -45, 45), 8), ("line", _arc(52, 50, 34, -45, 45), 8)],
    "sound_off": lambda: _speaker() + [("line", "M64 36 L88 64", 9), ("line", "M88 36 L64 64", 9)],
    "up": lambda: [("fill", _poly([(50, 10), (90, 52), (66, 52), (66, 88), (34, 88), (34, 52), (10, 52)]))],
    "down": lambda: [("fill", _poly([(50, 90), (90, 48), (66, 48), (66, 12), (34, 12), (34, 48), (10, 48)]))],
    "left": lambda: [("fill", _poly([(10, 50), (52, 10), (52, 34), (88, 34), (88, 66), (52, 66), (52, 90)]))],
    "right": lambda: [("fill", _poly([(90, 50), (48, 10), (48, 34), (12, 34), (12, 66), (48, 66), (48, 90)]))],
    "chevron_left": lambda: [("fill", _poly([(64, 8), (80, 22), (50, 50), (80, 78), (64, 92), (20, 50)]))],
    "chevron_right": lambda: [("fill", _poly([(36, 8), (80, 50), (36, 92), (20, 78), (50, 50), (20, 22)]))],
    "check": lambda: [("line", "M16 52 L40 76 L86 24", 16)],
    "cross": lambda: [("line", "M22 22 L78 78", 15), ("line", "M78 22 L22 78", 15)],
    "fist": lambda: [  # a boxing glove punching to the right
        ("fill", "M36 22 C44 8 72 8 86 20 C98 32 98 62 86 74 C76 84 56 84 36 80 Z"),
        ("fill", _rrect(8, 34, 34, 48, 7)),
        ("detail", "M40 38 L40 78", 5),
        ("detail", "M46 62 C54 50 74 50 80 60 C74 68 58 70 46 66", 5),
        ("detail", "M16 46 L32 46 M16 58 L32 58 M16 70 L32 70", 4)],
    "kick": lambda: [  # a foot snapping forward, speed lines behind
        ("fill", "M30 6 L52 6 L56 48 L84 52 C98 54 98 78 84 80 L40 80 C30 80 26 72 28 62 Z"),
        ("detail", "M30 34 L54 34", 5),
        ("line", "M6 40 L18 40", 6), ("line", "M2 56 L16 56", 6), ("line", "M8 72 L20 72", 6)],
    "shield": lambda: [("fill", "M50 6 L88 18 L84 56 C80 76 66 88 50 96 C34 88 20 76 16 56 L12 18 Z")],
    "bolt": lambda: [("fill", _poly([(60, 4), (20, 56), (44, 56), (34, 96), (80, 38), (56, 38), (70, 4)]))],
    "lock": lambda: [("line", "M32 46 L32 34 C32 12 68 12 68 34 L68 46", 11),
                     ("fill", _rrect(18, 44, 64, 48, 8))],
    "coin": lambda: [("fill", _circle(50, 50, 44))],
    "star": lambda: [("fill", _poly([(50 + 46 * math.cos(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.45),
                                      52 + 46 * math.sin(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.45))
                                     for i in range(10)]))],
    "trophy": lambda: [("fill", "M26 10 L74 10 L72 40 C70 56 60 62 50 62 C40 62 30 56 28 40 Z"),
                       ("line", "M26 18 C8 18 10 44 30 44", 7), ("line", "M74 18 C92 18 90 44 70 44", 7),
                       ("fill", _poly([(44, 60), (56, 60), (58, 76), (42, 76)])),
                       ("fill", _rrect(28, 76, 44, 14, 3))],
}


def glyph(kind, cx, cy, size, fill=P.BONE, outline=P.INK, outline_width=None, opacity=None, detail=None):
    """SVG for one glyph centred at (cx, cy), `size` pixels across."""
    parts = GLYPHS[kind]()
    s = size / 100.0
    ow = outline_width if outline_width is not None else 7.0
    out = ['<g transform="translate(%s %s) scale(%s)"%s>' % (
        svg.fmt(cx - size / 2.0), svg.fmt(cy - size / 2.0), svg.fmt(s),
        ' opacity="%s"' % svg.fmt(opacity) if opacity is not None else "")]
    for colour, extra in ((outline, ow), (fill, 0)):
        if colour is None:
            continue
        for part in parts:
            if part[0] == "fill":
                if extra:
                    out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                               % (part[1], colour, colour, svg.fmt(extra * 2)))
                else:
                    out.append('<path d="%s" fill="%s"/>' % (part[1], colour))
            elif part[0] == "line":
                out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                           'stroke-linejoin="round"/>' % (part[1], colour, svg.fmt(part[2] + extra * 2)))
    for part in parts:
        if part[0] == "detail" and outline is not None:
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                       'stroke-linejoin="round"/>' % (part[1], detail or outline, svg.fmt(part[2])))
    out.append("</g>")
    return "".join(out)
