"""The shared look: chamfered slab buttons, round badges, panels, backdrops and title text."""
import math

from . import fonts
from . import icons
from . import palette as P
from . import svg

STATES = ("normal", "hover", "pressed")


def chamfer_pts(x, y, w, h, k):
    """A rectangle with the top-left and bottom-right corners cut: the Kickline button shape."""
    return [(x + k, y), (x + w, y), (x + w, y + h - k), (x + w - k, y + h), (x, y + h), (x, y + k)]


def title_text(c, x, y, s, size, fill=P.GOLD, anchor="middle", stroke=P.INK, stroke_width=None,
               shadow=True, max_width=None, gradient=True, spacing=0.0):
    """Big display text: gold gradient face, ink outline, drop shadow. Returns the size used."""
    if max_width:
        size = fonts.display().fit_size(s, max_width, size, spacing)
    sw = stroke_width if stroke_width is not None else max(2.0, size * 0.07)
    paint = fill
    if gradient and fill.startswith("#"):
        paint = c.linear([(0, P.lighten(fill, 0.55)), (0.55, fill), (1, P.darken(fill, 0.25))],
                         x1=0, y1=y - size * 0.75, x2=0, y2=y, units="userSpaceOnUse")
    flt = c.shadow(dx=size * 0.03, dy=size * 0.06, blur=size * 0.04, opacity=0.7) if shadow else None
    c.add(svg.el_text(x, y, s, size, fill=paint, stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                      paint_order="stroke", anchor=anchor, filter=flt, spacing=spacing))
    return size


def label(c, x, y, s, size, fill=P.BONE, anchor="middle", font="display", weight="bold", max_width=None,
          stroke=None, stroke_width=0, spacing=0.0, opacity=None):
    metrics = fonts.display() if font == "display" else fonts.body(weight)
    if max_width:
        size = metrics.fit_size(s, max_width, size, spacing)
    c.add(svg.el_text(x, y, s, size, font=font, weight=weight, fill=fill, anchor=anchor, stroke=stroke,
                      stroke_width=stroke_width or None, paint_order="stroke" if stroke else None,
                      stroke_linejoin="round" if stroke else None, spacing=spacing, opacity=opacity))
    return size


def cap_baseline(cy, size, font="display"):
    """Baseline that centres capital letters on cy."""
    m = fonts.display() if font == "display" else fonts.body()
    return cy + size * m.cap_height / m.units_per_em / 2.0


def slab(c, x, y, w, h, colour, state="normal", text=None, icon=None, text_size=None, chamfer=None,
         text_colour=P.BONE, outline=None, icon_side="left", lip=None):
    """A chamfered slab button with a lip underneath; pressed pushes it down onto the lip."""
    k = chamfer if chamfer is not None else min(h * 0.28, w * 0.2)
    ow = outline if outline is not None else max(3.0, min(h * 0.07, 7.0))
    d = lip if lip is not None else max(4.0, h * 0.09)
    face = colour
    if state == "hover":
        face = P.lighten(colour, 0.18)
    elif state == "pressed":
        face = P.darken(colour, 0.18)
    half = ow / 2.0
    top = y + half + (d if state == "pressed" else 0)
    fh = h - ow - d
    fx, fw = x + half, w - ow
    # lip (the slab's thickness)
    if state != "pressed":
        c.poly(chamfer_pts(fx, y + half + d, fw, fh, k), fill=P.darken(colour, 0.55), stroke=P.INK,
               stroke_width=ow, stroke_linejoin="round")
    grad = c.linear([(0, P.lighten(face, 0.28)), (0.5, face), (1, P.darken(face, 0.2))])
    c.poly(chamfer_pts(fx, top, fw, fh, k), fill=grad, stroke=P.INK, stroke_width=ow, stroke_linejoin="round")
    # sheen: a slanted band of light across the left part
    clip = c.clip(svg.el_poly(chamfer_pts(fx, top, fw, fh, k)))
    c.poly([(fx + fw * 0.08, top), (fx + fw * 0.22, top), (fx + fw * 0.22 - fh * 0.5, top + fh),
            (fx + fw * 0.08 - fh * 0.5, top + fh)], fill="#FFFFFF", opacity=0.12, clip_path=clip)
    c.poly(chamfer_pts(fx + ow * 0.8, top + ow * 0.8, fw - ow * 1.6, fh * 0.42, k * 0.7), fill="#FFFFFF",
           opacity=0.14 if state != "pressed" else 0.05, clip_path=clip)
    if state == "hover":
        c.poly(chamfer_pts(fx + ow, top + ow, fw - 2 * ow, fh - 2 * ow, k * 0.8), fill="none", stroke=P.GOLD,
               stroke_width=max(2.0, ow * 0.6), stroke_linejoin="round")
    cx, cy = fx + fw / 2.0, top + fh / 2.0
    if text:
        size = text_size or fh * 0.62
        gsize = fh * 0.56 if icon else 0
        gap = fh * 0.16 if icon else 0
        avail = fw - k * 1.1 - gsize - gap
        size = fonts.display().fit_size(text, avail, size)
        tw = fonts.display().width(text, size)
        total = tw + gap + gsize
        left = cx - total / 2.0
        if icon and icon_side == "left":
            ix, tx = left + gsize / 2.0, left + gsize + gap + tw / 2.0
        else:
            tx, ix = left + tw / 2.0, left + tw + gap + gsize / 2.0
        c.add(svg.el_text(tx, cap_baseline(cy, size), text, size, fill=text_colour, stroke=P.INK,
                          stroke_width=max(2.0, size * 0.09), paint_order="stroke", stroke_linejoin="round"))
        if icon:
            c.add(icons.glyph(icon, ix, cy, gsize, fill=text_colour, outline_width=9))
    elif icon:
        c.add(icons.glyph(icon, cx, cy, fh * 0.7, fill=text_colour, outline_width=8))


def badge(c, cx, cy, r, colour, state="normal", icon=None, icon_colour=P.BONE, ring=None, icon_scale=0.58):
    """A round badge: dark glass disc, coloured ring, bold glyph. Pressed lights the disc up."""
    ring = ring or colour
    ow = max(3.0, r * 0.08)
    if state == "pressed":
        disc = c.radial([(0, P.lighten(colour, 0.25)), (1, P.darken(colour, 0.3))], cx=0.45, cy=0.35, r=0.7)
    elif state == "hover":
        disc = c.radial([(0, P.lighten(P.STEEL, 0.25)), (1, P.NIGHT)], cx=0.45, cy=0.35, r=0.7)
    else:
        disc = c.radial([(0, P.lighten(P.STEEL, 0.12)), (1, P.INK)], cx=0.45, cy=0.35, r=0.7)
    c.circle(cx, cy, r - ow / 2.0, fill=disc, stroke=P.INK, stroke_width=ow)
    c.circle(cx, cy, r - ow * 1.6, fill="none", stroke=ring if state != "hover" else P.GOLD,
             stroke_width=ow * 1.2)
    c.path("M%s %s A%s %s 0 0 1 %s %s" % (svg.fmt(cx - r * 0.62), svg.fmt(cy - r * 0.35), svg.fmt(r * 0.7),
                                           svg.fmt(r * 0.7), svg.fmt(cx + r * 0.3), svg.fmt(cy - r * 0.66)),
           fill="none", stroke="#FFFFFF", stroke_width=r * 0.08, stroke_linecap="round", opacity=0.35)
    if icon:
        c.add(icons.glyph(icon, cx, cy, r * 2 * icon_scale, fill=icon_colour, outline_width=8))


def panel(c, x, y, w, h, accent=P.RED, k=None, title=None, title_size=None, fill_top=None, fill_bottom=None):
    """A dark chamfered panel with a coloured top edge and an optional title bar."""
    k = k if k is not None else min(w, h) * 0.08
    ow = 6
    grad = c.linear([(0, fill_top or P.lighten(P.STEEL, 0.06)), (1, fill_bottom or P.NIGHT)])
    c.poly(chamfer_pts(x + ow / 2, y + ow / 2, w - ow, h - ow, k), fill=grad, stroke=P.INK, stroke_width=ow,
           stroke_linejoin="round", filter=None)
    clip = c.clip(svg.el_poly(chamfer_pts(x + ow / 2, y + ow / 2, w - ow, h - ow, k)))
    # faint diagonal stripes
    stripes = c.pattern(28, 28, '<rect width="14" height="28" fill="#FFFFFF" opacity="0.025"/>',
                        transform="rotate(35)")
    c.rect(x, y, w, h, fill=stripes, clip_path=clip)
    c.poly(chamfer_pts(x + ow, y + ow, w - 2 * ow, max(8, h * 0.02), k * 0.9), fill=accent, clip_path=clip)
    # inner keyline
    c.poly(chamfer_pts(x + ow * 2.2, y + ow * 2.2, w - ow * 4.4, h - ow * 4.4, k * 0.85), fill="none",
           stroke="#FFFFFF", stroke_opacity=0.08, stroke_width=2)
    if title:
        size = title_size or min(96, h * 0.16)
        title_text(c, x + w / 2, y + size * 1.15, title, size, max_width=w - 2 * k - 40)


def halftone(c, x, y, w, h, colour="#FFFFFF", opacity=0.08, step=14, r_max=5.0, direction="up"):
    """A halftone dot field fading along one direction (comic-print texture)."""
    out = []
    rows = int(h // step) + 1
    cols = int(w // step) + 1
    for j in range(rows):
        for i in range(cols):
            px = x + i * step + (step / 2.0 if j % 2 else 0)
            py = y + j * step
            t = (j / max(rows - 1, 1)) if direction == "down" else 1 - (j / max(rows - 1, 1))
            if direction == "right":
                t = i / max(cols - 1, 1)
            elif direction == "left":
                t = 1 - i / max(cols - 1, 1)
            r = r_max * t
            if r > 0.6:
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (px, py, r))
    c.add('<g fill="%s" opacity="%s">%s</g>' % (colour, svg.fmt(opacity), "".join(out)))


def speed_lines(c, cx, cy, r0, r1, count, colour="#FFFFFF", opacity=0.1, seed=1, width=(4, 18)):
    """Radial wedges around a centre: the punch-impact burst behind titles and portraits."""
    rnd = _Rand(seed)
    out = []
    for i in range(count):
        a = 2 * math.pi * (i + rnd.next() * 0.6) / count
        wd = math.radians(width[0] + (width[1] - width[0]) * rnd.next()) / 4.0
        ra = r0 * (0.8 + 0.4 * rnd.next())
        out.append(svg.el_poly([(cx + math.cos(a - wd) * r1, cy + math.sin(a - wd) * r1),
                                (cx + math.cos(a) * ra, cy + math.sin(a) * ra),
                                (cx + math.cos(a + wd) * r1, cy + math.sin(a + wd) * r1)]))
    c.add('<g fill="%s" opacity="%s">%s</g>' % (colour, svg.fmt(opacity), "".join(out)))


def radial_fade(c, x, y, w, h):
    """A mask that fades whatever it covers to nothing toward the edges of (x, y, w, h)."""
    grad = c.radial([(0, "#FFFFFF"), (0.6, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])
    return c.mask(svg.el_rect(x, y, w, h, fill=grad))


class _Rand:
    """A tiny fixed-seed generator, so every build draws the same pictures."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        self.state ^= (self.state << 13) & 0xFFFFFFFF
        self.state ^= self.state >> 17
        self.state ^= (self.state << 5) & 0xFFFFFFFF
        return (self.state & 0xFFFFFF) / float(0x1000000)


def rand(seed):
    return _Rand(seed)


def arena_backdrop(c, w, h, left=P.RED, right=P.CYAN, seed=3, floor=True, spot_y=0.38):
    """The night arena behind menus: deep gradient, two coloured spotlights, ring ropes, a crowd haze."""
    c.rect(0, 0, w, h, fill=c.linear([(0, "#182038"), (0.55, P.NIGHT), (1, "#07090F")]))
    c.rect(0, 0, w, h, fill=c.radial([(0, left, 0.55), (1, left, 0)], cx=0.12, cy=spot_y, r=0.55))
    c.rect(0, 0, w, h, fill=c.radial([(0, right, 0.45), (1, right, 0)], cx=0.9, cy=spot_y, r=0.5))
    rnd = rand(seed)
    # crowd: rows of dim heads
    out = []
    for row in range(3):
        yb = h * (0.5 + row * 0.045)
        n = int(w / (26 - row * 3))
        for i in range(n):
            px = (i + rnd.next() * 0.6) * w / n
            r = (9 + row * 3) * (0.8 + 0.4 * rnd.next()) * w / 1280
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (px, yb - r * 0.4 + rnd.next() * 6, r))
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"/>'
                       % (px - r * 1.3, yb + r * 0.5, r * 2.6, r * 3, r))
    c.add('<g fill="#05070C" opacity="0.55">%s</g>' % "".join(out))
    if floor:
        fy = h * 0.66
        c.rect(0, fy, w, h - fy, fill=c.linear([(0, "#1B2236"), (1, "#06080D")]))
        # ring apron edge and ropes
        c.rect(0, fy - 4, w, 8, fill=P.INK)
        for i, col in enumerate((P.RED, P.BONE, P.CYAN)):
            yy = h * (0.47 + i * 0.06)
            c.rect(0, yy, w, max(3, h * 0.007), fill=col, opacity=0.35 - i * 0.06)
        c.rect(0, fy, w, h - fy, fill=c.radial([(0, "#FFFFFF", 0.12), (1, "#FFFFFF", 0)], cx=0.5, cy=0.1,
                                               r=0.6))
    # light shafts from the roof
    for sx, col in ((0.18, left), (0.82, right)):
        c.poly([(w * (sx - 0.03), 0), (w * (sx + 0.03), 0), (w * (sx + 0.16), h * 0.9), (w * (sx - 0.16), h * 0.9)],
               fill=c.linear([(0, col, 0.25), (1, col, 0)]))
    c.rect(0, 0, w, h, fill=c.radial([(0.55, "#000000", 0), (1, "#000000", 0.6)], cx=0.5, cy=0.5, r=0.75))
