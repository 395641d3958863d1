"""The Extras list's cards for the move showcase's test scenes, drawn like the other cards: one small
scene each on the night arena of the menus. 480 x 270, ui/extras_<scene name in lower case>.png;
tools/scenes/showcase_scenes.py names the scenes.
"""
from . import icons
from . import palette as P
from . import widgets as W
from .extras import H_CARD, UI, W_CARD, frame, shade_bottom
from .fighter import Figure
from .heroes import HEROES
from .registry import add

G = "Extras list cards"
TAKIO, KWAME, SENA = HEROES[0], HEROES[4], HEROES[3]


def pair(c, seed):
    """The showcase's attacker and defender squaring up."""
    frame(c, left=TAKIO.primary, right=KWAME.primary, seed=seed)
    Figure(TAKIO).draw(c, c.height / 6.2, c.width * 0.30, c.height * 0.12)
    c.open(transform="translate(%d 0) scale(-1 1)" % c.width)
    Figure(KWAME).draw(c, c.height / 6.2, c.width * 0.30, c.height * 0.12)
    c.close()
    shade_bottom(c)


def list_strip(c, rows, x=16, y=18, w=150, h=30):
    for i, text in enumerate(rows):
        W.slab(c, x, y + i * (h + 6), w, h, P.SLATE, text=text, text_size=18)


def draw_browser(c):
    pair(c, 21)
    list_strip(c, ["CLINCH1", "PUNCH1", "KICK3", "SUBMIT", "DODGE2", "WALK"])


def draw_browser_script(c):
    pair(c, 22)
    list_strip(c, ["0  CLINCH", "1  PUNCH", "2  PUNCH", "3  DODGE", "4  PUNCH", "i = 36"], w=160)


def draw_pad(c):
    pair(c, 23)
    for cx, cy, glyph, colour in ((404, 120, "star", P.GOLD), (356, 168, "fist", P.RED), (404, 216, "kick", P.ORANGE),
                                  (452, 168, "shield", P.BLUE)):
        c.circle(cx, cy, 24, fill=P.darken(colour, 0.35), stroke=P.INK, stroke_width=4)
        c.add(icons.glyph(glyph, cx, cy, 30, fill=P.BONE, outline_width=3))


def draw_clip(c):
    pair(c, 24)
    for i, text in enumerate(["CLINCH", "IDLE", "KICK", "DIE"]):
        W.slab(c, 14 + i * 114, 14, 104, 34, P.SLATE, text=text, text_size=18)
    c.add(icons.glyph("restart", 440, 228, 44, fill=P.GOLD, outline_width=4))


def draw_gear(c):
    frame(c, left=TAKIO.primary, right=P.GOLD, seed=25)
    Figure(TAKIO).draw(c, c.height / 6.0, c.width * 0.55, c.height * 0.1)
    list_strip(c, ["GUARDS", "CHEST", "BELT", "THIGHS", "KNEES"])
    c.add(icons.glyph("check", 448, 40, 40, fill=P.GREEN, outline_width=4))


def pads(c):
    for cx, glyph in ((52, "left"), (128, "right"), (428, "up")):
        c.circle(cx, 222, 32, fill=P.darken(P.SLATE, 0.2), stroke=P.BONE, stroke_width=4)
        c.add(icons.glyph(glyph, cx, 222, 36, fill=P.BONE, outline_width=3))


def draw_touch_2d(c):
    frame(c, left=P.CYAN, right=P.BLUE, seed=26)
    Figure(TAKIO).draw(c, c.height / 7.0, c.width * 0.40, c.height * 0.04)
    c.rect(0, 250, c.width, 4, fill=P.GOLD)
    pads(c)
    W.label(c, 462, 40, "2D", 40, fill=P.GOLD, anchor="end", stroke=P.INK, stroke_width=5)


def draw_touch_3d(c):
    frame(c, left=P.BLUE, right=P.CYAN, seed=27)
    Figure(TAKIO).draw(c, c.height / 7.0, c.width * 0.40, c.height * 0.04)
    pads(c)
    W.label(c, 462, 40, "3D", 40, fill=P.GOLD, anchor="end", stroke=P.INK, stroke_width=5)


def draw_demo(c):
    frame(c, left=SENA.primary, right=P.GOLD, seed=28)
    Figure(SENA).draw(c, c.height / 6.0, c.width * 0.34, c.height * 0.06)
    shade_bottom(c)
    for i in range(4):
        x = 24 + i * 112
        c.rect(x, 238, 90, 6, rx=3, fill=P.MIST)
        c.rect(x + 18 * (i + 1), 228, 12, 26, rx=3, fill=P.GOLD, stroke=P.INK, stroke_width=2)


def draw_display(c):
    frame(c, left=P.GOLD, right=P.RED, seed=29)
    c.circle(70, 80, 46, fill=P.GOLD, stroke=P.INK, stroke_width=5)
    W.label(c, 70, 98, "K", 50, fill=P.darken(P.GOLD, 0.4))
    c.add(icons.glyph("star", 70, 200, 70, fill=P.ORANGE, outline_width=4))
    Figure(TAKIO).draw(c, c.height / 6.4, c.width * 0.40, c.height * 0.1)
    for i, colour in enumerate(["#C0C0C0", "#C0C000", "#00C0C0", "#00C000", "#C000C0", "#C00000", "#0000C0"]):
        c.rect(330 + i * 18, 90, 18, 70, fill=colour)
    c.rect(330, 160, 126, 22, fill=P.INK)
    W.label(c, 393, 178, "CAMERA", 18, fill=P.BONE)


CARDS = [
    ("movebrowser", draw_browser), ("movebrowserscript", draw_browser_script), ("padbench", draw_pad),
    ("clipbench", draw_clip), ("gearbench", draw_gear), ("touchbench2d", draw_touch_2d),
    ("touchbench3d", draw_touch_3d), ("demofighter", draw_demo), ("displaycase", draw_display),
]


def register():
    for name, draw in CARDS:
        add(UI + "extras_%s.png" % name, W_CARD, H_CARD, G, "Extras card %s" % name, draw, colours=128)
