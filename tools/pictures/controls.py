"""The eight on-screen fight buttons (normal and pressed) and the joystick pieces.

Translucent discs so the fight stays visible under the thumbs; pressed discs light up in their colour.
"""
from . import icons
from . import palette as P
from . import svg
from . import widgets as W
from .registry import add

CTL = "assets/textures/hud/controls/"
SIZE = 160

# field, file stem, glyph, ring colour, label, suggested rect in the 1280 x 800 reference screen
# (touch rectangles never overlap, so a thumb on one disc never presses its neighbour)
BUTTONS = [
    ("Up", "up", "up", P.BONE, None, (145, 484, 102, 102)),
    ("Down", "down", "down", P.BONE, None, (145, 688, 102, 102)),
    ("Left", "left", "left", P.BONE, None, (43, 586, 102, 102)),
    ("Right", "right", "right", P.BONE, None, (247, 586, 102, 102)),
    ("punch", "punch", "fist", P.RED, "PUNCH", (930, 637, 150, 150)),
    ("kick", "kick", "kick", P.ORANGE, "KICK", (1100, 620, 150, 150)),
    ("Block", "block", "shield", P.CYAN, "BLOCK", (1120, 485, 130, 130)),
    ("combo", "combo", "bolt", P.GOLD, "COMBO", (960, 495, 130, 130)),
]


def draw_button(c, glyph, colour, text, pressed):
    cx = cy = SIZE / 2.0
    r = 68.0
    c.open(opacity=0.96 if pressed else 0.72)
    if pressed:
        c.circle(cx, cy, r + 4, fill=colour, opacity=0.55, filter=c.blur(6))
    ow = 5
    disc = (c.radial([(0, P.lighten(colour, 0.2), 0.95), (1, P.darken(colour, 0.35), 0.95)], cx=0.45, cy=0.35, r=0.7)
            if pressed else c.radial([(0, "#3A4563", 0.75), (1, "#0A0D16", 0.8)], cx=0.45, cy=0.35, r=0.7))
    c.circle(cx, cy, r, fill=disc, stroke=P.INK, stroke_width=ow)
    c.circle(cx, cy, r - 7, fill="none", stroke=colour if not pressed else "#FFFFFF", stroke_width=6,
             opacity=0.95)
    c.path("M%s %s A%s %s 0 0 1 %s %s" % (svg.fmt(cx - r * 0.62), svg.fmt(cy - r * 0.38), svg.fmt(r * 0.72),
                                           svg.fmt(r * 0.72), svg.fmt(cx + r * 0.28), svg.fmt(cy - r * 0.68)),
           fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.35)
    gy = cy - 10 if text else cy
    gsize = 66 if text else 80
    fill = P.BONE if not pressed else "#FFFFFF"
    c.add(icons.glyph(glyph, cx, gy, gsize, fill=fill, outline_width=7,
                      detail=P.INK))
    if text:
        c.add(svg.el_text(cx, cy + 44, text, 24, fill=fill if not pressed else P.INK, stroke=P.INK if not pressed else None,
                          stroke_width=4 if not pressed else None, paint_order="stroke", spacing=1.5))
    c.close()


def draw_joystick_base(c):
    w = c.width
    cx = cy = w / 2.0
    c.circle(cx, cy, w * 0.46, fill=c.radial([(0, "#0A0D16", 0.2), (1, "#0A0D16", 0.6)]), stroke=P.BONE,
             stroke_width=5, stroke_opacity=0.5)
    c.circle(cx, cy, w * 0.3, fill="none", stroke=P.BONE, stroke_width=2, stroke_opacity=0.25,
             stroke_dasharray="10 10")
    for gl, dx, dy in (("up", 0, -1), ("down", 0, 1), ("left", -1, 0), ("right", 1, 0)):
        c.add(icons.glyph(gl, cx + dx * w * 0.37, cy + dy * w * 0.37, w * 0.12, fill=P.BONE, opacity=0.6,
                          outline_width=5))


def draw_joystick_knob(c):
    w = c.width
    cx = cy = w / 2.0
    c.circle(cx, cy, w * 0.44, fill=c.radial([(0, "#4B587C"), (1, "#141A2B")], cx=0.4, cy=0.35, r=0.7),
             stroke=P.INK, stroke_width=5, opacity=0.85)
    c.circle(cx, cy, w * 0.34, fill="none", stroke=P.GOLD, stroke_width=5, opacity=0.85)


def register():
    register_bench()
    for field, stem, glyph, colour, text, _ in BUTTONS:
        for pressed in (False, True):
            add(CTL + "%s%s.png" % (stem, "_pressed" if pressed else ""), SIZE, SIZE, "Fight controls",
                "%s (%s)" % (field, "pressed" if pressed else "normal"),
                lambda c, g=glyph, col=colour, t=text, p=pressed: draw_button(c, g, col, t, p))
    add(CTL + "joystick_base.png", 220, 220, "Fight controls", "moveJoystick base", draw_joystick_base)
    add(CTL + "joystick_knob.png", 110, 110, "Fight controls", "moveJoystick knob", draw_joystick_knob)


# The move-buttons bench: four pad buttons (submission, punch, kick, clinch).
BENCH = [("Button1", "bench_submission", "star", P.GOLD, "SUBMIT"),
         ("Button2", "bench_punch", "fist", P.RED, "PUNCH"),
         ("Button3", "bench_kick", "kick", P.ORANGE, "KICK"),
         ("Button4", "bench_clinch", "shield", P.CYAN, "CLINCH")]


def register_bench():
    for field, stem, glyph, colour, text in BENCH:
        add(CTL + stem + ".png", 128, 128, "Test benches", field,
            lambda c, g=glyph, col=colour, t=text: _bench_button(c, g, col, t))


def _bench_button(c, glyph, colour, text):
    c.open(transform="scale(0.8)")
    draw_button(c, glyph, colour, text, False)
    c.close()
