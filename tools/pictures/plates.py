"""Nine-slice plates for the plain GUI widgets (text buttons, boxes, lists, sliders) of the test scenes."""
from . import palette as P
from . import svg
from . import widgets as W
from .registry import add

UI = "assets/textures/ui/"


def draw_plate(c, state):
    w, h = c.width, c.height
    colour = {"normal": P.STEEL, "hover": P.SLATE, "pressed": P.RED}[state]
    W.slab(c, 0, 0, w, h, colour, state=state, chamfer=18, outline=4, lip=6)


def draw_box(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(2, 2, w - 4, h - 4, 18), fill=P.NIGHT, opacity=0.88, stroke=P.INK, stroke_width=4)
    c.poly(W.chamfer_pts(7, 7, w - 14, h - 14, 14), fill="none", stroke=P.GOLD, stroke_opacity=0.5, stroke_width=2)


def draw_track(c):
    w, h = c.width, c.height
    c.rect(2, h / 2 - 6, w - 4, 12, rx=6, fill=P.INK, stroke="#FFFFFF", stroke_opacity=0.25, stroke_width=2)


def draw_thumb(c, state):
    w, h = c.width, c.height
    col = P.GOLD if state != "pressed" else P.ORANGE
    c.poly([(4, 4), (w - 4, 4), (w - 4, h - 16), (w / 2, h - 4), (4, h - 16)], fill=col, stroke=P.INK, stroke_width=4,
           stroke_linejoin="round")


def register():
    G = "Plain widgets (default skin)"
    for state in W.STATES:
        sx = "" if state == "normal" else "_" + state
        add(UI + "plate_button%s.png" % sx, 96, 72, G, '"button" ' + state, lambda c, s=state: draw_plate(c, s))
        add(UI + "slider_thumb%s.png" % sx, 40, 48, G, '"slider thumb" ' + state, lambda c, s=state: draw_thumb(c, s))
    add(UI + "plate_box.png", 96, 96, G, '"box"', draw_box)
    add(UI + "slider_track.png", 64, 24, G, '"slider"', draw_track)
