"""The pictures on the Extras list's cards: one small scene per card, on the night arena of the menus.

Card pictures are 480 x 270 (drawn at 330 x 186 on the 1280 x 800 screen). The file of a card is
ui/extras_<card name in lower case>.png; tools/scenes/extras_list.py names the cards.
"""
from . import icons
from . import palette as P
from . import widgets as W
from .fighter import Figure
from .heroes import HEROES, SHADOW
from .hud import hero_face
from .registry import add

UI = "assets/textures/ui/"
W_CARD, H_CARD = 480, 270
G = "Extras list cards"


def frame(c, left=P.RED, right=P.CYAN, seed=3):
    W.arena_backdrop(c, c.width, c.height, left=left, right=right, seed=seed)


def shade_bottom(c):
    c.rect(0, c.height * 0.62, c.width, c.height * 0.38,
           fill=c.linear([(0, "#000000", 0), (1, "#000000", 0.55)]))


def draw_practice(c):
    frame(c, seed=11)
    Figure(SHADOW).draw(c, c.height / 6.0, c.width * 0.3, c.height * 0.1)
    shade_bottom(c)
    # the touch controls it teaches, with the hint counter
    for cx, cy, glyph, colour in ((330, 178, "fist", P.RED), (420, 150, "kick", P.ORANGE), (360, 86, "shield", P.BLUE)):
        c.circle(cx, cy, 38, fill=P.darken(colour, 0.35), stroke=P.INK, stroke_width=5)
        c.add(icons.glyph(glyph, cx, cy, 46, fill=P.BONE, outline_width=4))
    W.label(c, 440, 246, "1 / 13", 30, fill=P.GOLD, anchor="end", stroke=P.INK, stroke_width=5)


def draw_gallery(c):
    frame(c, left=P.GOLD, right=P.RED, seed=12)
    for i, hero in enumerate(HEROES[:4]):
        x = 18 + i * 118 - 8
        hero_face(c, hero, x, 40 + (i % 2) * 14, 108, 170)
    c.add(icons.glyph("chevron_left", 26, 236, 34, fill=P.GOLD, outline_width=4))
    c.add(icons.glyph("chevron_right", 454, 236, 34, fill=P.GOLD, outline_width=4))


def draw_classic_menu(c):
    frame(c, seed=13)
    for i, hero in enumerate(HEROES):
        hero_face(c, hero, 14 + i * 92, 56, 84, 110)
    W.title_text(c, 240, 232, "VS", 64, spacing=4)


def draw_duo_menu(c):
    frame(c, left=HEROES[0].primary, right=HEROES[1].primary, seed=14)
    hero_face(c, HEROES[0], 30, 40, 170, 200)
    hero_face(c, HEROES[1], 280, 40, 170, 200, flip=True)
    W.title_text(c, 240, 168, "OR", 58, spacing=2)


def draw_five_heroes(c):
    frame(c, left=P.GOLD, right=P.CYAN, seed=15)
    for i, hero in enumerate(HEROES):
        row, col = divmod(i, 3)
        x = 60 + col * 124 + row * 62
        hero_face(c, hero, x, 18 + row * 124, 112, 116)


SWATCHES = ["#F5C518", P.BLUE, P.GREEN, P.RED, P.ORANGE, "#AEB8C8"]


def draw_paint_shop(c):
    frame(c, left=P.ORANGE, right=P.BLUE, seed=16)
    Figure(SHADOW).draw(c, c.height / 6.0, c.width * 0.24, c.height * 0.1)
    for i, colour in enumerate(SWATCHES):
        row, col = divmod(i, 3)
        c.circle(270 + col * 70, 70 + row * 70, 28, fill=colour, stroke=P.INK, stroke_width=5)
    # the ladder of six opponents
    for n in range(6):
        x = 236 + n * 38
        c.rect(x, 214, 30, 34, rx=4, fill=P.GOLD if n == 0 else P.SLATE, stroke=P.INK, stroke_width=3)
    c.add(icons.glyph("lock", 450, 231, 30, fill=P.MIST, outline_width=3))


def draw_hold_fight(c):
    frame(c, seed=17)
    Figure(SHADOW).draw(c, c.height / 6.2, c.width * 0.22, c.height * 0.12)
    c.open(transform="translate(%d 0) scale(-1 1)" % c.width)  # the rival faces the player
    Figure(HEROES[2]).draw(c, c.height / 6.2, c.width * 0.42, c.height * 0.12)
    c.close()
    shade_bottom(c)
    for i, (glyph, colour) in enumerate((("fist", P.RED), ("kick", P.ORANGE), ("shield", P.BLUE))):
        cy = 60 + i * 76
        c.circle(410, cy, 32, fill=P.darken(colour, 0.35), stroke=P.INK, stroke_width=5)
        c.add(icons.glyph(glyph, 410, cy, 40, fill=P.BONE, outline_width=4))
    W.label(c, 350, 250, "HOLD!", 34, fill=P.GOLD, anchor="end", stroke=P.INK, stroke_width=5)


CARDS = [
    ("practice", draw_practice), ("gallery", draw_gallery), ("classicmenu", draw_classic_menu),
    ("duomenu", draw_duo_menu), ("fiveheromenu", draw_five_heroes), ("paintshop", draw_paint_shop),
    ("holdfight", draw_hold_fight),
]


def register():
    for name, draw in CARDS:
        add(UI + "extras_%s.png" % name, W_CARD, H_CARD, G, "Extras card %s" % name, draw, colours=128)
