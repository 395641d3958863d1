"""Larger shared pieces: the Kickline logo, hero portrait cards, the controls map."""
from . import fonts
from . import icons
from . import palette as P
from . import renders
from . import svg
from . import widgets as W
from .fighter import Figure


def logo(c, cx, cy, width, tagline=True):
    """KICKLINE in slanted gold over a red slash; (cx, cy) is the centre of the word."""
    size = fonts.display().fit_size("KICKLINE", width * 0.92, width * 0.3, spacing=width * 0.004)
    tw = fonts.display().width("KICKLINE", size, width * 0.004)
    base = W.cap_baseline(cy, size)
    c.open(transform="translate(%s %s) skewX(-9) translate(%s %s)" % (
        svg.fmt(cx), svg.fmt(cy), svg.fmt(-cx), svg.fmt(-cy)))
    # the red slash that the word sits on
    sh = size * 0.34
    c.poly([(cx - tw * 0.56, cy + size * 0.05), (cx + tw * 0.6, cy - size * 0.12),
            (cx + tw * 0.58, cy - size * 0.12 + sh), (cx - tw * 0.58, cy + size * 0.05 + sh)],
           fill=c.linear([(0, P.RED_DARK), (0.5, P.RED), (1, P.RED_DARK)], x2=1, y2=0),
           stroke=P.INK, stroke_width=size * 0.05, stroke_linejoin="round")
    paint = c.linear([(0, "#FFF6C8"), (0.45, P.GOLD), (1, "#E07A00")],
                     x1=0, y1=base - size * 0.72, x2=0, y2=base, units="userSpaceOnUse")
    c.add(svg.el_text(cx + size * 0.04, base + size * 0.07, "KICKLINE", size, fill=P.INK, stroke=P.INK,
                      stroke_width=size * 0.16, stroke_linejoin="round", spacing=width * 0.004))
    c.add(svg.el_text(cx, base, "KICKLINE", size, fill=paint, stroke=P.INK, stroke_width=size * 0.09,
                      stroke_linejoin="round", paint_order="stroke", spacing=width * 0.004))
    # a white cut through the letters: the kick
    c.poly([(cx - tw * 0.5, base - size * 0.42), (cx + tw * 0.52, base - size * 0.5),
            (cx + tw * 0.52, base - size * 0.47), (cx - tw * 0.5, base - size * 0.4)], fill="#FFFFFF",
           opacity=0.55)
    c.close()
    if tagline:
        ts = size * 0.2
        c.add(svg.el_text(cx + size * 0.1, cy + size * 0.62, "FIGHT ON THE LINE", ts, fill=P.BONE, stroke=P.INK,
                          stroke_width=ts * 0.2, paint_order="stroke", spacing=ts * 0.35))


def bright_secondary(hero):
    """The hero's second colour where it reads on dark, else bone white."""
    r, g, b = (int(hero.secondary[i:i + 2], 16) for i in (1, 3, 5))
    return hero.secondary if 0.3 * r + 0.59 * g + 0.11 * b > 140 else P.BONE


def portrait(c, hero, x, y, w, h, name=True, border=True, seed=None):
    """A hero card: spotlight, impact lines, the hero from head to thigh, the name plate."""
    k = w * 0.08
    shape = W.chamfer_pts(x, y, w, h, k)
    clip = c.clip(svg.el_poly(shape))
    c.poly(shape, fill=c.linear([(0, P.darken(hero.primary, 0.45)), (0.55, P.darken(hero.primary, 0.75)),
                                 (1, "#07090F")]))
    c.open(clip_path=clip)
    c.circle(x + w * 0.5, y + h * 0.33, w * 0.62, fill=c.radial([(0, P.lighten(hero.primary, 0.2), 0.85),
                                                               (1, hero.primary, 0)]))
    W.speed_lines(c, x + w * 0.5, y + h * 0.3, w * 0.2, h * 1.2, 30, opacity=0.12, seed=seed or hero.number * 7)
    W.halftone(c, x, y + h * 0.55, w, h * 0.45, colour=hero.secondary if hero.secondary != "#10151C" else "#FFFFFF",
               opacity=0.12, step=max(8, w / 30.0), r_max=w / 75.0, direction="down")
    if renders.available(hero.key, "body"):
        c.circle(x + w * 0.5, y + h * 0.3, w * 0.42, fill=c.radial([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)]))
        # a back light in the hero's colour from the upper right, as under the arena lights
        rim = c.rim_light(P.lighten(hero.primary, 0.55), inset=w * 0.011, dx=-w * 0.009, dy=w * 0.005, opacity=0.8)
        renders.place(c, hero.key, "body", x + w * 0.5, y + h * 0.05, w / 600.0 * 1.28, filter=rim)
    else:
        s = h / 6.6
        Figure(hero).draw(c, s, x + w * 0.5, y + h * 0.09, glow=True)
    c.close()
    if name:
        ph = h * 0.16
        py = y + h - ph - h * 0.045
        c.poly([(x + w * 0.1, py), (x + w * 1.0, py - ph * 0.12), (x + w * 0.96, py + ph), (x + w * 0.02, py + ph * 1.1)],
               fill=c.linear([(0, hero.primary), (1, P.darken(hero.primary, 0.35))], x2=1, y2=0),
               stroke=P.INK, stroke_width=max(3, w * 0.015), stroke_linejoin="round", clip_path=clip)
        size = fonts.display().fit_size(hero.name, w * 0.7, ph * 0.95, spacing=2)
        c.add(svg.el_text(x + w * 0.52, W.cap_baseline(py + ph * 0.5, size), hero.name, size, fill=P.BONE,
                          stroke=P.INK, stroke_width=size * 0.1, paint_order="stroke", stroke_linejoin="round",
                          spacing=2))
        ts = ph * 0.26
        c.add(svg.el_text(x + w * 0.52, py - ts * 0.5, hero.tagline, ts, font="body", weight="black",
                          fill=bright_secondary(hero), stroke=P.INK,
                          stroke_width=ts * 0.3, paint_order="stroke", spacing=ts * 0.12))
    if border:
        c.poly(W.chamfer_pts(x + 3, y + 3, w - 6, h - 6, k), fill="none", stroke=P.INK, stroke_width=6,
               stroke_linejoin="round")
        c.poly(W.chamfer_pts(x + 8, y + 8, w - 16, h - 16, k * 0.85), fill="none", stroke=hero.primary,
               stroke_width=3, stroke_linejoin="round")


def control_disc(c, cx, cy, r, glyph, colour, text=None):
    """A small copy of an on-screen fight button, for help pictures."""
    c.circle(cx, cy, r, fill=c.radial([(0, "#3A4563"), (1, "#0A0D16")], cx=0.45, cy=0.35, r=0.7), stroke=P.INK,
             stroke_width=max(2, r * 0.08))
    c.circle(cx, cy, r * 0.88, fill="none", stroke=colour, stroke_width=max(2, r * 0.1))
    c.add(icons.glyph(glyph, cx, cy - (r * 0.12 if text else 0), r * (0.9 if text else 1.1), fill=P.BONE,
                      outline_width=7, detail=P.INK))
    if text:
        ts = r * 0.32
        c.add(svg.el_text(cx, cy + r * 0.62, text, ts, fill=P.BONE, stroke=P.INK, stroke_width=ts * 0.18,
                          paint_order="stroke"))


CONTROL_LOOK = {
    "Up": ("up", P.BONE, None), "Down": ("down", P.BONE, None), "Left": ("left", P.BONE, None),
    "Right": ("right", P.BONE, None), "punch": ("fist", P.RED, "PUNCH"), "kick": ("kick", P.ORANGE, "KICK"),
    "Block": ("shield", P.CYAN, "BLOCK"), "combo": ("bolt", P.GOLD, "COMBO"),
}


def control(c, name, cx, cy, r, labelled=True):
    g, col, t = CONTROL_LOOK[name]
    control_disc(c, cx, cy, r, g, col, t if labelled else None)


def plus(c, cx, cy, size):
    c.add(svg.el_text(cx, W.cap_baseline(cy, size), "+", size, fill=P.GOLD, stroke=P.INK,
                      stroke_width=size * 0.12, paint_order="stroke"))
