"""Full-screen pictures and the match screens: VS, pause, results, end of ladder, splash, title, help."""
import math

from . import artwork as A
from . import fonts
from . import icons
from . import palette as P
from . import svg
from . import widgets as W
from .fighter import Figure
from .heroes import HEROES, SHADOW
from .registry import add

SCR = "assets/textures/screens/"
UI = "assets/textures/ui/"


# ---- VS ----------------------------------------------------------------------------------

def draw_vs_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=P.NIGHT)
    c.poly([(0, 0), (w * 0.56, 0), (w * 0.44, h), (0, h)],
           fill=c.linear([(0, "#5E0C14"), (0.7, "#2A070C"), (1, "#12040A")], x2=1, y2=0.3))
    c.poly([(w * 0.56, 0), (w, 0), (w, h), (w * 0.44, h)],
           fill=c.linear([(0, "#04121F"), (0.3, "#07304A"), (1, "#0C557A")], x2=1, y2=0.3))
    W.speed_lines(c, w / 2, h / 2, 120, w, 60, opacity=0.07, seed=21)
    W.halftone(c, 0, 0, w * 0.5, h, colour=P.RED, opacity=0.25, step=18, r_max=6, direction="left")
    W.halftone(c, w * 0.5, 0, w * 0.5, h, colour=P.CYAN, opacity=0.2, step=18, r_max=6, direction="right")
    # the lightning seam
    seam = [(w * 0.56, -10), (w * 0.53, h * 0.3), (w * 0.545, h * 0.32), (w * 0.47, h * 0.68),
            (w * 0.485, h * 0.7), (w * 0.44, h + 10)]
    c.add(svg.el_path(svg.path_from(seam, closed=False), fill="none", stroke=P.GOLD, stroke_width=26,
                      stroke_linejoin="miter", opacity=0.35, filter=c.blur(10)))
    c.add(svg.el_path(svg.path_from(seam, closed=False), fill="none", stroke="#FFF3C4", stroke_width=7,
                      stroke_linejoin="miter"))
    # slot plates behind the portraits (60,200)-(360,600) and (920,200)-(1220,600)
    for sx, col in ((60, P.RED), (920, P.CYAN)):
        c.poly(W.chamfer_pts(sx - 18, 182, 336, 436, 30), fill=P.INK, opacity=0.55)
        c.poly(W.chamfer_pts(sx - 18, 182, 336, 436, 30), fill="none", stroke=col, stroke_width=4, opacity=0.8)
    # top and bottom bands
    for yy in (0, h - 92):
        c.rect(0, yy, w, 92, fill=P.INK, opacity=0.7)
    c.rect(0, 90, w, 4, fill=P.GOLD, opacity=0.8)
    c.rect(0, h - 94, w, 4, fill=P.GOLD, opacity=0.8)
    W.label(c, 60, 62, "NEXT FIGHT", 48, fill=P.BONE, anchor="start", spacing=4)
    W.label(c, w - 60, 62, "GET READY", 48, fill=P.GOLD, anchor="end", spacing=4)
    W.label(c, w / 2, h - 32, "KICKLINE  \u2022  LADDER MATCH", 34, fill=P.MIST, spacing=6)
    c.rect(0, 0, w, h, fill=c.radial([(0.6, "#000000", 0), (1, "#000000", 0.5)], r=0.8))


def draw_vs_emblem(c):
    w, h = c.width, c.height
    cx, cy = w / 2, h / 2
    star = []
    for i in range(16):
        a = math.radians(-90 + i * 22.5)
        r = (h * 0.5 - 4) if i % 2 == 0 else h * 0.33
        star.append((cx + math.cos(a) * r * 1.75, cy + math.sin(a) * r))
    c.poly(star, fill=c.linear([(0, P.ORANGE), (1, P.RED_DARK)]), stroke=P.INK, stroke_width=7,
           stroke_linejoin="round")
    W.title_text(c, cx, W.cap_baseline(cy, h * 0.78) + 2, "VS", h * 0.78, fill=P.GOLD, spacing=4)


def draw_loading_label(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(30, 16, w - 60, h - 26, 18), fill=P.INK, opacity=0.85, stroke=P.GOLD, stroke_width=3)
    W.label(c, w / 2 - 24, W.cap_baseline(16 + (h - 26) / 2, 44), "LOADING", 44, fill=P.BONE, spacing=8)
    for i in range(3):
        c.rect(w / 2 + 72 + i * 18, 16 + (h - 26) / 2 + 6, 10, 10, fill=P.GOLD, opacity=1 - i * 0.3)


# ---- pause -------------------------------------------------------------------------------

def draw_pause_bg(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=c.radial([(0, "#0A0D16", 0.55), (1, "#05060A", 0.88)], r=0.75))
    stripes = c.pattern(12, 12, '<rect width="6" height="12" fill="#FFFFFF" opacity="0.03"/>',
                        transform="rotate(35)")
    c.rect(0, 0, w, h, fill=stripes)


def draw_pause_panel(c):
    w, h = c.width, c.height
    W.panel(c, 0, 0, w, h, accent=P.GOLD, k=56)
    W.title_text(c, w / 2, 170, "PAUSED", 150, spacing=10)
    c.rect(w * 0.2, 205, w * 0.6, 5, fill=P.RED)
    W.label(c, w / 2, 268, "THE ROUND IS ON HOLD", 40, fill=P.BONE, spacing=5)
    W.label(c, w / 2, 330, "Tip: land hits to fill the blue meter, then fire COMBO.", 27, font="body",
            weight="medium", fill=P.MIST)
    W.label(c, w / 2, 372, "Tap BLOCK and DOWN together to guard low.", 27, font="body", weight="medium",
            fill=P.MIST)
    # the tray the three buttons stand in (0.69 to 0.84 of the screen's height)
    c.rect(w * 0.08, 452, w * 0.84, 154, fill="#05060A", opacity=0.3)
    c.rect(w * 0.08, 452, w * 0.84, 3, fill=P.GOLD, opacity=0.5)


# ---- picture buttons (pause and result screens) -----------------------------------------
#
# The screens give each button a rectangle in screen fractions, and the rectangles differ: Next,
# Restart and Resume get 0.18 W x 0.25 H, Menu 0.14 W x 0.21 H, at tops that do not line up with
# the visible buttons wanted. The pictures are drawn to one scale (a picture pixel is 0.0005 of the
# screen height), fitted by height into their rectangles and centred across them, so every
# visible button has the same size on every screen, and the transparent margin above it puts it
# where the line is: Next and Menu share a line on the win screen, Restart and Menu on the lose
# screen, Resume and Restart on the pause screen (its Menu rides a little higher, in the middle).

BUTTON_W, BUTTON_H = 420, 170        # the visible slab, in picture pixels
RESULT_BUTTONS = [
    # field, file, glyph, colour, text, picture size (matches its rectangle's height), slab top
    ("Resume", "btn_resume", "play", P.GREEN, "RESUME", (540, 500), 0),
    ("Restart", "btn_restart", "restart", P.ORANGE, "RESTART", (540, 500), 20),
    ("Menu", "btn_menu", "home", "#5A6A92", "MENU", (440, 420), 20),
    ("Next", "btn_next", "next", P.RED, "NEXT", (540, 500), 20),
]


def draw_result_button(c, glyph, colour, text, top):
    x = (c.width - BUTTON_W) / 2
    c.poly(W.chamfer_pts(x + 6, top + 14, BUTTON_W - 4, BUTTON_H - 6, 34), fill="#000000", opacity=0.35)
    W.slab(c, x, top, BUTTON_W, BUTTON_H, colour, text=text, icon=glyph, text_size=88, chamfer=38)


def draw_glow(c, colour, strength):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=c.radial([(0, colour, strength), (0.55, colour, strength * 0.6), (1, colour, 0)],
                                     r=0.5))


# ---- results -----------------------------------------------------------------------------

def draw_level_complete(c):
    """The one background of the win and the lose screen (so nothing on it says which): a card
    inside the screen that holds the title (from 0.02 H), the text (from 0.3 H) and the buttons of
    both screens (0.51 to 0.6 H on the win screen, 0.69 to 0.78 H on the lose screen)."""
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, left=P.RED, right=P.GOLD, seed=11)
    W.speed_lines(c, w / 2, h * 0.2, 160, w * 0.8, 40, colour=P.GOLD, opacity=0.05, seed=12)
    c.rect(0, 0, w, h, fill="#05060A", opacity=0.35)
    x, y, pw, ph = w * 0.19, h * 0.025, w * 0.62, h * 0.86
    c.poly(W.chamfer_pts(x + 8, y + 12, pw, ph, 40), fill="#000000", opacity=0.45)
    W.panel(c, x, y, pw, ph, accent=P.GOLD, k=40)
    # a gold rule under the title with a diamond at its middle
    c.rect(w * 0.34, h * 0.15, w * 0.32, 4, fill=P.GOLD)
    c.poly([(w / 2, h * 0.15 - 12), (w / 2 + 14, h * 0.15 + 2), (w / 2, h * 0.15 + 16), (w / 2 - 14, h * 0.15 + 2)],
           fill=P.GOLD, stroke=P.INK, stroke_width=3)
    # the floor of the buttons: a darker tray across the card, lit along its top edge
    c.rect(x + 24, h * 0.495, pw - 48, h * 0.31, fill="#05060A", opacity=0.3)
    c.rect(x + 24, h * 0.495, pw - 48, 3, fill=P.GOLD, opacity=0.45)


def draw_end_ladder(c):
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, left=P.GOLD, right=P.RED, seed=13)
    W.speed_lines(c, w / 2, h * 0.42, 140, w, 64, colour=P.GOLD, opacity=0.12, seed=14)
    c.circle(w / 2, h * 0.4, 240, fill=c.radial([(0, P.GOLD, 0.45), (1, P.GOLD, 0)]))
    # the champion belt
    bx, by, bw, bh = w / 2 - 330, h * 0.34, 660, 120
    c.poly([(bx, by + 20), (bx + bw, by + 20), (bx + bw - 20, by + bh - 10), (bx + 20, by + bh - 10)],
           fill=c.linear([(0, "#3B1A0A"), (1, "#170A04")]), stroke=P.INK, stroke_width=8, stroke_linejoin="round")
    for i in (-1, 1):
        c.circle(w / 2 + i * 230, by + 64, 36, fill=c.radial([(0, "#FFF1B0"), (1, P.GOLD_DARK)]), stroke=P.INK,
                 stroke_width=6)
    plate = [(w / 2, by - 60), (w / 2 + 170, by - 10), (w / 2 + 150, by + bh + 40), (w / 2, by + bh + 80),
             (w / 2 - 150, by + bh + 40), (w / 2 - 170, by - 10)]
    c.poly(plate, fill=c.linear([(0, "#FFF4C2"), (0.5, P.GOLD), (1, P.GOLD_DARK)]), stroke=P.INK, stroke_width=9,
           stroke_linejoin="round")
    c.poly([(w / 2, by - 30), (w / 2 + 135, by + 5), (w / 2 + 120, by + bh + 25), (w / 2, by + bh + 55),
            (w / 2 - 120, by + bh + 25), (w / 2 - 135, by + 5)], fill="none", stroke=P.GOLD_DARK, stroke_width=5)
    c.add(icons.glyph("star", w / 2, by + 62, 130, fill=P.RED, outline_width=6))
    W.title_text(c, w / 2, 150, "CHAMPION!", 150, spacing=8)
    W.label(c, w / 2, 218, "YOU CLEARED THE WHOLE LADDER", 46, fill=P.BONE, stroke=P.INK, stroke_width=6, spacing=4)
    W.label(c, w / 2, h * 0.715, "Every rival on the line is down. Pick a new hero and climb again.", 28,
            font="body", weight="medium", fill=P.BONE, stroke=P.INK, stroke_width=4)
    # (485, 600, 315, 109) is kept clear for the Menu button, which brings its own look


# ---- splash, title, help -----------------------------------------------------------------

def draw_splash(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=c.radial([(0, "#222B45"), (0.6, P.NIGHT), (1, "#05070C")], r=0.75))
    W.speed_lines(c, w / 2, h / 2, 200, w, 56, opacity=0.05, seed=31)
    A.logo(c, w / 2, h * 0.45, 900)
    W.label(c, w / 2, h - 60, "LOADING THE ARENA\u2026", 30, fill=P.MIST, spacing=8)


def draw_title_main(c):
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, seed=41)
    A.logo(c, w * 0.58, h * 0.2, 700)
    # the five heroes lined up, the first one in front
    order = [3, 1, 0, 2, 4]
    spots = [(0.38, 0.4, 44), (0.78, 0.4, 44), (0.58, 0.44, 50), (0.47, 0.47, 56), (0.69, 0.47, 56)]
    spots = [(0.40, 0.40, 40), (0.76, 0.40, 40), (0.49, 0.44, 46), (0.67, 0.44, 46), (0.58, 0.47, 52)]
    heroes = [HEROES[3], HEROES[4], HEROES[1], HEROES[2], HEROES[0]]
    for hero, (sx, sy, s) in zip(heroes, spots):
        c.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="0.5"/>' % (
            svg.fmt(w * sx), svg.fmt(h * sy + s * 7.7), svg.fmt(s * 1.9), svg.fmt(s * 0.35)))
        Figure(hero).draw(c, s, w * sx, h * sy)
    c.rect(0, h * 0.93, w, h * 0.07, fill=c.linear([(0, "#000", 0), (1, "#000", 0.6)]))


def controls_map(c, x, y, w, h, title=True):
    """The button layout explained: d-pad left, attack cluster right, the combinations in between."""
    r = min(w, h) * 0.1
    # left thumb: the four directions
    dx, dy = x + w * 0.16, y + h * 0.56
    s = r * 1.8
    A.control(c, "Up", dx, dy - s, r)
    A.control(c, "Down", dx, dy + s, r)
    A.control(c, "Left", dx - s, dy, r)
    A.control(c, "Right", dx + s, dy, r)
    ls = r * 0.42
    for t, lx, ly, anc in (("JUMP", dx + r * 1.2, dy - s - r * 0.5, "start"), ("CROUCH", dx + r * 1.2, dy + s + r * 0.6, "start"),
                           ("BACK", dx - s, dy - r * 1.2, "middle"), ("FORWARD", dx + s, dy - r * 1.2, "middle")):
        W.label(c, lx, ly, t, ls, fill=P.GOLD, anchor=anc, stroke=P.INK, stroke_width=ls * 0.15)
    # right thumb: the four attacks
    ax, ay = x + w * 0.87, y + h * 0.56
    A.control(c, "combo", ax - r * 1.2, ay - r * 1.2, r)
    A.control(c, "Block", ax + r * 1.2, ay - r * 1.2, r)
    A.control(c, "punch", ax - r * 1.2, ay + r * 1.2, r)
    A.control(c, "kick", ax + r * 1.2, ay + r * 1.2, r)
    # the combinations
    rows = [("Left", "kick", "BACK KICK"), ("Up", "kick", "FORWARD KICK"), ("Right", "kick", "STEP KICK"),
            ("Right", "punch", "FORWARD PUNCH"), ("Down", "punch", "DOWN PUNCH"), ("Down", "Block", "LOW GUARD"),
            ("Left", "Block", "BACK GUARD")]
    cx0, cw = x + w * 0.31, w * 0.38
    rh = h * 0.105
    top = y + h * 0.17
    if title:
        W.label(c, cx0 + cw / 2, top - rh * 0.45, "HOLD A DIRECTION + TAP AN ATTACK", rh * 0.42, fill=P.BONE,
                max_width=cw * 1.1, spacing=1)
    sr = rh * 0.38
    for i, (a, b, name) in enumerate(rows):
        yy = top + i * rh + rh * 0.5
        c.poly(W.chamfer_pts(cx0, yy - rh * 0.45, cw, rh * 0.9, rh * 0.25), fill=P.INK, opacity=0.55)
        A.control(c, a, cx0 + sr * 1.4, yy, sr, labelled=False)
        A.plus(c, cx0 + sr * 2.75, yy, sr * 1.2)
        A.control(c, b, cx0 + sr * 4.1, yy, sr, labelled=False)
        W.label(c, cx0 + sr * 5.3, W.cap_baseline(yy, rh * 0.5), name, rh * 0.5, fill=P.BONE, anchor="start",
                max_width=cw - sr * 5.6)


def draw_help_screen(c):
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, seed=51, floor=False)
    c.rect(0, 0, w, h, fill=P.INK, opacity=0.55)
    W.title_text(c, w / 2, 96, "HOW TO FIGHT", 96, spacing=6)
    W.label(c, w / 2, 140, "Left thumb moves, right thumb strikes. Knock your rival's bar down to the red mark to take the round.",
            25, font="body", weight="medium", fill=P.MIST, max_width=w - 120)
    controls_map(c, 20, 150, w - 40, h - 200)
    W.label(c, w / 2, h - 26, "TAP ANYWHERE TO CONTINUE", 34, fill=P.GOLD, spacing=6)


def draw_garage_bg(c):
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, left=P.GOLD, right=P.RED, seed=61)
    # the pedestal the shown hero stands on
    c.add('<ellipse cx="%s" cy="%s" rx="260" ry="54" fill="%s" stroke="%s" stroke-width="6"/>' % (
        w / 2, h * 0.86, P.STEEL, P.GOLD))
    c.add('<ellipse cx="%s" cy="%s" rx="220" ry="40" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        w / 2, h * 0.86, P.BONE))
    c.poly([(w / 2 - 120, 0), (w / 2 + 120, 0), (w / 2 + 280, h * 0.86), (w / 2 - 280, h * 0.86)],
           fill=c.linear([(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.02)]))


def draw_classic_bg(c):
    """The classic menu's stage: the store's arena with the pedestal under the hero there, who
    stands left of the hero tiles, above the name plate (the camera and the hero's place are in
    the classic menu scene: its feet show at about (386, 572) of 1280 x 800)."""
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, left=P.GOLD, right=P.RED, seed=61)
    cx, cy = 410, 562
    c.poly([(cx - 70, 0), (cx + 70, 0), (cx + 170, cy), (cx - 170, cy)],
           fill=c.linear([(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.02)]))
    c.add('<ellipse cx="%s" cy="%s" rx="160" ry="34" fill="%s" stroke="%s" stroke-width="5"/>' % (
        cx, cy, P.STEEL, P.GOLD))
    c.add('<ellipse cx="%s" cy="%s" rx="132" ry="24" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        cx, cy, P.BONE))


def register():
    # busy pictures hide banding, so they take a smaller palette
    add(SCR + "vs_bg.png", 1280, 800, "VS screen", "vs_bg", draw_vs_bg, colours=128)
    add(UI + "vs_emblem.png", 360, 190, "VS screen", "vs_img", draw_vs_emblem)
    add(UI + "loading_label.png", 420, 90, "VS screen", "loading_Tex", draw_loading_label)
    for hero in HEROES + [SHADOW]:
        add(SCR + "portrait_%s.png" % hero.key, 300, 400, "VS screen",
            "p%d_img" % hero.number if hero.number <= 5 else "p2_img[5] (MainGUI)",
            lambda c, hr=hero: A.portrait(c, hr, 0, 0, 300, 400))
    add(SCR + "pause_bg.png", 320, 200, "Pause and results", "pause_bg", draw_pause_bg)
    add(SCR + "pause_panel.png", 1024, 640, "Pause and results", "pause_Tex", draw_pause_panel)
    for field, stem, glyph, colour, text, (pw, ph), top in RESULT_BUTTONS:
        add(UI + stem + ".png", pw, ph, "Pause and results", field,
            lambda c, g=glyph, col=colour, t=text, y=top: draw_result_button(c, g, col, t, y))
    add(UI + "glow_hover.png", 128, 128, "Pause and results", "picture button hover",
        lambda c: draw_glow(c, P.GOLD, 0.45))
    add(UI + "glow_pressed.png", 128, 128, "Pause and results", "picture button pressed",
        lambda c: draw_glow(c, "#FFF3C4", 0.85))
    add(SCR + "level_complete_bg.png", 1280, 800, "Pause and results", "LevelComplete", draw_level_complete)
    add(SCR + "end_ladder.png", 1280, 800, "Pause and results", "End_Texture", draw_end_ladder)
    add(SCR + "splash.png", 1280, 800, "Start-up and title", "splash_Tex", draw_splash)
    add(SCR + "title_main.png", 1280, 800, "Start-up and title", "title_ (GUI_MainScript)", draw_title_main)
    add(SCR + "help_screen.png", 1280, 800, "Start-up and title", "Help_screen", draw_help_screen, colours=128)
    add(SCR + "classic_bg.png", 1280, 800, "Classic menu", "Stage/Backdrop of MenuClassic", draw_classic_bg)
    add(SCR + "garage_bg.png", 1280, 800, "Hero store (MenuNewScript panels)", "GaragePanel background", draw_garage_bg)
    add(UI + "logo.png", 560, 230, "Start-up and title", "title_ (GUI_Main), Title_Text",
        lambda c: A.logo(c, 280, 100, 540))
