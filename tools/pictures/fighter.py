"""Fighter silhouettes in a guard stance, built from a simple rig of tapered capsules.

Everything is drawn in head units (a head is one unit tall, the figure about eight)
and placed on the canvas with a scale and an offset.
"""
import math

from . import palette as P
from . import svg


def _capsule(a, b, ra, rb):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / length, dx / length
    pts = [(ax + nx * ra, ay + ny * ra), (bx + nx * rb, by + ny * rb),
           (bx - nx * rb, by - ny * rb), (ax - nx * ra, ay - ny * ra)]
    return [("poly", pts), ("circle", (ax, ay, ra)), ("circle", (bx, by, rb))]


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


class Figure:
    """Shapes in head units, grouped by paint: 'body', 'cloth', 'cloth2', 'glove', 'hair', 'skin2'."""

    def __init__(self, hero, lean=0.0, guard="high"):
        self.hero = hero
        self.guard = guard
        self.back = []     # drawn behind the body (long hair, ponytail, band tails)
        self.shapes = []   # (paint, kind, data), in drawing order
        self._build(lean)

    def _add(self, paint, items, back=False):
        for kind, data in items:
            (self.back if back else self.shapes).append((paint, kind, data))

    def _build(self, lean):
        h = self.hero
        sw, hw, wa, lm, st = h.shoulder, h.hip, h.waist, h.limb, h.stance
        head_c = (0.03 + lean, 0.55)
        # legs
        hipL, hipR = (-(hw - 0.3), 3.75), (hw - 0.3, 3.75)
        kneeL, kneeR = (-0.95 * st, 5.55), (0.88 * st, 5.45)
        ankL, ankR = (-1.12 * st, 7.42), (1.02 * st, 7.32)
        toeL, toeR = (-1.5 * st, 7.72), (1.42 * st, 7.64)
        for hip, knee, ank, toe in ((hipL, kneeL, ankL, toeL), (hipR, kneeR, ankR, toeR)):
            self._add("body", _capsule(hip, knee, 0.44 * lm, 0.29 * lm))
            self._add("body", _capsule(knee, ank, 0.31 * lm, 0.17 * lm))
            self._add("cloth2", _capsule(ank, toe, 0.2 * lm, 0.13 * lm))
            self._add("cloth2", _capsule(_lerp(knee, ank, 0.72), ank, 0.22 * lm, 0.19 * lm))
        # torso
        torso = [(-sw, 1.45), (sw, 1.45), (sw + 0.06, 1.8), (sw - 0.12, 2.35), (wa, 3.05), (hw, 3.6),
                 (hw - 0.1, 3.92), (0, 4.02), (-(hw - 0.1), 3.92), (-hw, 3.6), (-wa, 3.05),
                 (-(sw - 0.12), 2.35), (-(sw + 0.06), 1.8)]
        self._add("body", [("poly", torso), ("circle", (-sw + 0.05, 1.72, 0.34 * lm)),
                           ("circle", (sw - 0.05, 1.72, 0.34 * lm))])
        # neck and traps
        self._add("body", [("poly", [(-0.24 * lm, 0.85), (0.24 * lm, 0.85), (0.3 * lm, 1.3),
                                      (sw * 0.75, 1.47), (-sw * 0.75, 1.47), (-0.3 * lm, 1.3)])])
        # shorts and waistband
        tL_out = _lerp(hipL, kneeL, 0.5)
        tR_out = _lerp(hipR, kneeR, 0.5)
        r = 0.44 * lm * 0.8 + 0.06
        shorts = [(-wa - 0.06, 3.02), (wa + 0.06, 3.02), (hw + 0.1, 3.6), (tR_out[0] + r, tR_out[1]),
                  (tR_out[0] - r * 0.9, tR_out[1] + 0.12), (0, 4.12), (tL_out[0] + r * 0.9, tL_out[1] + 0.12),
                  (tL_out[0] - r, tL_out[1]), (-hw - 0.1, 3.6)]
        self._add("cloth", [("poly", shorts)])
        self._add("cloth2", [("poly", [(-wa - 0.07, 2.98), (wa + 0.07, 2.98), (wa + 0.1, 3.22), (-wa - 0.1, 3.22)])])
        # stripe down each leg of the shorts
        for t_out, sgn in ((tL_out, -1), (tR_out, 1)):
            self._add("cloth2", [("poly", [(sgn * (hw + 0.02), 3.3), (sgn * (hw + 0.1), 3.45),
                                           (t_out[0] + sgn * r * 0.95, t_out[1] - 0.02),
                                           (t_out[0] + sgn * r * 0.7, t_out[1] + 0.02)])])
        if h.female:
            self._add("cloth", [("poly", [(-sw + 0.08, 1.62), (sw - 0.08, 1.62), (sw - 0.16, 2.42),
                                          (-(sw - 0.16), 2.42)])])
            self._add("cloth2", [("poly", [(-sw + 0.15, 2.3), (sw - 0.15, 2.3), (sw - 0.17, 2.44),
                                           (-(sw - 0.17), 2.44)])])
        # muscle lines, drawn before the arms so a guard covers them
        self._add("line", [("line", ([(-sw * 0.72, 1.98), (-sw * 0.3, 2.18), (0, 2.08)], 0.05))])
        self._add("line", [("line", ([(sw * 0.72, 1.98), (sw * 0.3, 2.18), (0, 2.08)], 0.05))])
        if not h.female:
            self._add("line", [("line", ([(0, 2.2), (0, 2.95)], 0.04))])
            for yy in (2.45, 2.7):
                self._add("line", [("line", ([(-wa * 0.45, yy), (-0.04, yy + 0.03)], 0.035))])
                self._add("line", [("line", ([(wa * 0.45, yy), (0.04, yy + 0.03)], 0.035))])
        # arms in guard: elbows tucked, gloves at the chin
        shL, shR = (-sw + 0.05, 1.7), (sw - 0.05, 1.7)
        elL, elR = (-(sw + 0.08), 2.62), (sw + 0.12, 2.5)
        fiL, fiR = (-0.46 * max(1.0, sw * 0.8), 1.42), (0.52 * max(1.0, sw * 0.8), 1.22)
        if self.guard == "low":   # fists at the chest, so a close-up shows the face
            elL, elR = (-(sw + 0.2), 2.75), (sw + 0.2, 2.7)
            fiL, fiR = (-(sw * 0.62 + 0.05), 2.2), (sw * 0.62 + 0.05, 2.12)
        for sh, el, fi in ((shL, elL, fiL), (shR, elR, fiR)):
            self._add("body", _capsule(sh, el, 0.3 * lm, 0.22 * lm))
            self._add("body", _capsule(el, fi, 0.23 * lm, 0.2 * lm))
        self._add_head(head_c)
        g = 0.43 * h.glove
        for el, fi in ((elL, fiL), (elR, fiR)):
            cuff = _lerp(fi, el, 0.42)
            self._add("glove2", _capsule(cuff, _lerp(fi, el, 0.2), 0.21 * lm, 0.24 * lm))
            self._add("glove", [("circle", (fi[0], fi[1], g)),
                                ("circle", (fi[0] + (0.12 if fi[0] < 0 else -0.12), fi[1] + 0.18, g * 0.7))])
        self.gloves = (fiL, fiR, g)
        self.head_c = head_c

    def _add_head(self, c):
        h = self.hero
        cx, cy = c
        rx, ry = 0.4 * h.head, 0.5 * h.head
        self._add("body", [("ellipse", (cx, cy, rx, ry))])
        hair = h.hair
        if hair == "headband":
            self._add("hair", [("poly", [(cx - rx * 0.95, cy - ry * 0.35), (cx - rx * 0.7, cy - ry * 1.12),
                                         (cx - rx * 0.3, cy - ry * 0.9), (cx - rx * 0.05, cy - ry * 1.25),
                                         (cx + rx * 0.3, cy - ry * 0.95), (cx + rx * 0.75, cy - ry * 1.15),
                                         (cx + rx * 0.98, cy - ry * 0.35)])])
            self._add("cloth", [("poly", [(cx - rx * 1.02, cy - ry * 0.42), (cx + rx * 1.02, cy - ry * 0.42),
                                          (cx + rx * 1.0, cy - ry * 0.12), (cx - rx * 1.0, cy - ry * 0.12)])])
            # band tails flying back
            self._add("cloth", [("poly", [(cx + rx * 0.9, cy - ry * 0.35), (cx + rx * 2.4, cy - ry * 0.9),
                                          (cx + rx * 2.9, cy - ry * 0.55), (cx + rx * 2.2, cy - ry * 0.45),
                                          (cx + rx * 2.7, cy - ry * 0.05), (cx + rx * 0.9, cy - ry * 0.12)])],
                      back=True)
        elif hair == "ponytail":
            self._add("hair", [("ellipse", (cx, cy - ry * 0.32, rx * 1.05, ry * 0.72))])
            self._add("hair", [("poly", [(cx + rx * 0.2, cy - ry * 0.95), (cx + rx * 1.3, cy - ry * 1.3),
                                         (cx + rx * 2.3, cy - ry * 0.7), (cx + rx * 2.5, cy + ry * 0.6),
                                         (cx + rx * 2.05, cy + ry * 1.5), (cx + rx * 1.7, cy + ry * 0.4),
                                         (cx + rx * 1.2, cy - ry * 0.45), (cx + rx * 0.6, cy - ry * 0.4)])],
                      back=True)
            self._add("cloth", [("circle", (cx + rx * 0.95, cy - ry * 0.85, rx * 0.24))])
        elif hair == "beard":
            self._add("hair", [("poly", [(cx - rx * 0.95, cy + ry * 0.05), (cx - rx * 0.75, cy + ry * 0.75),
                                         (cx - rx * 0.25, cy + ry * 1.15), (cx + rx * 0.25, cy + ry * 1.15),
                                         (cx + rx * 0.75, cy + ry * 0.75), (cx + rx * 0.95, cy + ry * 0.05),
                                         (cx + rx * 0.5, cy + ry * 0.4), (cx - rx * 0.5, cy + ry * 0.4)])])
        elif hair == "long":
            self._add("hair", [("ellipse", (cx, cy - ry * 0.25, rx * 1.1, ry * 0.8))])
            self._add("hair", [("poly", [(cx - rx * 1.1, cy - ry * 0.2), (cx + rx * 1.1, cy - ry * 0.2),
                                         (cx + rx * 1.55, cy + ry * 2.2), (cx + rx * 1.1, cy + ry * 3.3),
                                         (cx + rx * 0.6, cy + ry * 2.6), (cx - rx * 0.6, cy + ry * 2.6),
                                         (cx - rx * 1.1, cy + ry * 3.3), (cx - rx * 1.55, cy + ry * 2.2)])],
                      back=True)
            # a gold circlet
            self._add("cloth2", [("poly", [(cx - rx * 1.04, cy - ry * 0.5), (cx + rx * 1.04, cy - ry * 0.5),
                                           (cx + rx * 1.02, cy - ry * 0.34), (cx - rx * 1.02, cy - ry * 0.34)])])
            self._add("cloth2", [("poly", [(cx - rx * 0.14, cy - ry * 0.5), (cx, cy - ry * 0.8),
                                           (cx + rx * 0.14, cy - ry * 0.5)])])
        elif hair == "flattop":
            self._add("hair", [("poly", [(cx - rx * 0.98, cy - ry * 0.2), (cx - rx * 0.92, cy - ry * 1.35),
                                         (cx + rx * 0.92, cy - ry * 1.35), (cx + rx * 0.98, cy - ry * 0.2),
                                         (cx + rx * 0.8, cy - ry * 0.55), (cx - rx * 0.8, cy - ry * 0.55)])])
            self._add("cloth2", [("poly", [(cx - rx * 0.93, cy - ry * 1.0), (cx + rx * 0.93, cy - ry * 1.0),
                                           (cx + rx * 0.92, cy - ry * 0.85), (cx - rx * 0.92, cy - ry * 0.85)])])
        # narrowed eyes: the only face detail of a silhouette, enough to give it a look
        for sgn in (-1, 1):
            pts = [(cx + sgn * 0.29 * rx / 0.4, cy + 0.0), (cx + sgn * 0.06 * rx / 0.4, cy + 0.07),
                   (cx + sgn * 0.07 * rx / 0.4, cy + 0.12), (cx + sgn * 0.26 * rx / 0.4, cy + 0.08)]
            self._add("eye", [("poly", pts)])

    # ---- painting ----------------------------------------------------
    def paints(self):
        h = self.hero
        body = P.mix("#1A2030", h.primary, 0.2)
        return {
            "body": body,
            "hair": P.darken(body, 0.35),
            "cloth": h.primary,
            "cloth2": h.secondary,
            "glove": h.primary,
            "glove2": h.secondary,
            "eye": P.mix(P.BONE, h.primary, 0.25),
        }

    @staticmethod
    def _element(kind, data, tf, **kw):
        s, ox, oy = tf
        if kind == "line":
            pts, width = data
            if "stroke" in kw:          # the outline pass leaves inner lines out
                return ""
            return svg.el_path(svg.path_from([(ox + x * s, oy + y * s) for x, y in pts], closed=False),
                               fill="none", stroke=P.INK, stroke_opacity=0.45, stroke_width=max(1.0, width * s),
                               stroke_linecap="round", stroke_linejoin="round")
        if kind == "poly":
            return svg.el_poly([(ox + x * s, oy + y * s) for x, y in data], **kw)
        if kind == "circle":
            x, y, r = data
            return svg.el_circle(ox + x * s, oy + y * s, r * s, **kw)
        if kind == "ellipse":
            x, y, rx, ry = data
            return '<ellipse %s/>' % svg.attrs(cx=ox + x * s, cy=oy + y * s, rx=rx * s, ry=ry * s, **kw)
        raise ValueError(kind)

    def draw(self, c, scale, ox, oy, outline=None, glow=True, flip=False):
        """Draws the figure; (ox, oy) is where the rig origin (head top centre) lands."""
        tf = (scale, ox, oy)
        if outline is None:
            outline = max(2.0, scale * 0.09)
        paints = self.paints()
        all_shapes = self.back + self.shapes
        transform = "translate(%s 0) scale(-1 1)" % svg.fmt(2 * ox) if flip else None
        c.open(transform=transform)
        # outer outline: every shape stroked wide in ink, then the fills on top
        outline_layer = "".join(self._element(k, d, tf, fill=P.INK, stroke=P.INK, stroke_width=outline * 2,
                                              stroke_linejoin="round") for _, k, d in all_shapes)
        if glow:
            c.add('<g filter="%s">%s</g>' % (c.glow(self.hero.primary, blur=scale * 0.22, opacity=0.75),
                                             outline_layer))
        else:
            c.add('<g>%s</g>' % outline_layer)
        # each paint is a gradient in canvas space, lit from the upper left, so overlaps stay seamless
        x0, y0, x1, y1 = ox - 2.5 * scale, oy, ox + 2.5 * scale, oy + 8 * scale
        grads = {}
        for name, colour in paints.items():
            grads[name] = c.linear([(0, P.lighten(colour, 0.32)), (0.5, colour), (1, P.darken(colour, 0.22))],
                                   x1=x0, y1=y0, x2=x1, y2=y1, units="userSpaceOnUse")
        fills = "".join(self._element(k, d, tf, fill=grads.get(p)) for p, k, d in all_shapes)
        c.add('<g>%s</g>' % fills)
        # glove shine
        fiL, fiR, g = self.gloves
        for fx, fy in (fiL, fiR):
            c.add('<ellipse %s/>' % svg.attrs(cx=ox + (fx - g * 0.3) * scale, cy=oy + (fy - g * 0.35) * scale,
                                              rx=g * 0.32 * scale, ry=g * 0.2 * scale, fill="#FFFFFF",
                                              fill_opacity=0.45,
                                              transform="rotate(-30 %s %s)" % (svg.fmt(ox + (fx - g * 0.3) * scale),
                                                                               svg.fmt(oy + (fy - g * 0.35) * scale))))
        c.close()
