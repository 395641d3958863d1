"""Animated display pictures: an impact burst sprite sheet (27 cells in one row) and a spinning coin."""
import math

from . import palette as P
from . import svg
from . import widgets as W
from .registry import add

FX = "assets/textures/hud/fx/"
CELL = 64
CELLS = 27


def draw_impact_sheet(c):
    for i in range(CELLS):
        t = i / float(CELLS - 1)
        cx, cy = i * CELL + CELL / 2.0, CELL / 2.0
        clip = c.clip(svg.el_rect(i * CELL, 0, CELL, CELL))
        c.open(clip_path=clip, opacity=max(0.0, 1.0 - t ** 1.6))
        grow = 0.25 + 0.75 * math.sin(min(1.0, t * 1.6) * math.pi / 2)
        r_out = CELL * 0.46 * grow
        pts = []
        for k in range(16):
            a = math.radians(k * 22.5 + i * 4)
            r = r_out if k % 2 == 0 else r_out * 0.45
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        c.poly(pts, fill=P.ORANGE if t > 0.35 else P.GOLD, stroke=P.INK, stroke_width=2, stroke_linejoin="round")
        c.circle(cx, cy, r_out * 0.32, fill="#FFF6D0")
        if t > 0.15:
            c.circle(cx, cy, CELL * 0.47 * min(1.0, t * 1.3), fill="none", stroke="#FFFFFF", stroke_width=3 * (1 - t))
        c.close()


def draw_coin_frame(c, k, frames):
    w, h = c.width, c.height
    squash = abs(math.cos(math.pi * k / frames))
    rx = max(4.0, (w / 2 - 6) * squash)
    c.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (
        w / 2 + 3, h / 2 + 3, svg.fmt(rx), h / 2 - 6, P.GOLD_DARK, P.INK))
    c.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (
        w / 2, h / 2, svg.fmt(rx), h / 2 - 6,
        c.linear([(0, "#FFF3B8"), (0.5, P.GOLD), (1, P.GOLD_DARK)], x2=1, y2=1), P.INK))
    if squash > 0.35:
        c.add(svg.el_text(w / 2, W.cap_baseline(h / 2, h * 0.55), "K", h * 0.55, fill=P.GOLD_DARK,
                          transform="translate(%s 0) scale(%s 1) translate(%s 0)" % (
                              svg.fmt(w / 2), svg.fmt(squash), svg.fmt(-w / 2))))


def register():
    add(FX + "impact_sheet.png", CELL * CELLS, CELL, "Display effects", "SpriteTexture1 sheet (27 x 1)",
        draw_impact_sheet)
    for k in range(8):
        add(FX + "coin_spin_%d.png" % k, 96, 96, "Display effects", "AnimatedGif1 frames[%d]" % k,
            lambda c, n=k: draw_coin_frame(c, n, 8))
