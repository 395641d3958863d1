"""Fight HUD: the two power blocks in layers, the pause button, the clock plate, the 3D banners."""
from . import fonts
from . import icons
from . import palette as P
from . import renders
from . import svg
from . import widgets as W
from .fighter import Figure
from .heroes import HEROES, SHADOW
from .registry import add

HUD = "assets/textures/hud/"

# Power block geometry, in texels of the player's block (the opponent's is its mirror image).
BLOCK_W, BLOCK_H = 540, 120
HEALTH_Y, HEALTH_H = 14, 42
SPECIAL_Y, SPECIAL_H = 92, 20
FACE = (6, 4, 92, 82)          # x, y, w, h of the portrait badge
NAME_Y = 60


def _health_shape():
    return [(0, HEALTH_Y), (BLOCK_W, HEALTH_Y), (BLOCK_W - 14, HEALTH_Y + HEALTH_H), (0, HEALTH_Y + HEALTH_H)]


def _special_shape():
    return [(0, SPECIAL_Y), (BLOCK_W - 10, SPECIAL_Y), (BLOCK_W - 18, SPECIAL_Y + SPECIAL_H), (0, SPECIAL_Y + SPECIAL_H)]


def _mirrored(c, mirror):
    c.open(transform="translate(%d 0) scale(-1 1)" % BLOCK_W if mirror else None)


def draw_empty(c, mirror=False):
    _mirrored(c, mirror)
    hatch = c.pattern(10, 10, '<rect width="4" height="10" fill="#FFFFFF" opacity="0.05"/>', transform="rotate(30)")
    c.poly(_health_shape(), fill=c.linear([(0, "#3A0D14"), (1, "#170509")]), opacity=0.92)
    c.poly(_health_shape(), fill=hatch)
    c.poly(_special_shape(), fill=c.linear([(0, "#0E2238"), (1, "#060D18")]), opacity=0.92)
    c.poly(_special_shape(), fill=hatch)
    c.close()


def draw_health(c, mirror=False):
    _mirrored(c, mirror)
    shape = _health_shape()
    c.poly(shape, fill=c.linear([(0, "#FFF3A6"), (0.35, P.GOLD), (0.75, "#FF9A1F"), (1, "#D9560B")]))
    clip = c.clip(svg.el_poly(shape))
    c.rect(0, HEALTH_Y + 4, BLOCK_W, 6, fill="#FFFFFF", opacity=0.5, clip_path=clip)
    # tick marks every tenth of the bar
    for i in range(1, 10):
        x = BLOCK_W * i / 10.0
        c.rect(x - 1.5, HEALTH_Y, 3, HEALTH_H, fill=P.INK, opacity=0.22, clip_path=clip)
    c.close()


def draw_special(c, mirror=False):
    _mirrored(c, mirror)
    shape = _special_shape()
    c.poly(shape, fill=c.linear([(0, "#0D7FB8"), (0.6, P.CYAN), (1, "#C9F6FF")], x1=0, y1=0, x2=1, y2=0))
    clip = c.clip(svg.el_poly(shape))
    chev = c.pattern(24, SPECIAL_H, svg.el_poly([(0, 0), (8, 0), (16, SPECIAL_H / 2.0), (8, SPECIAL_H),
                                                 (0, SPECIAL_H), (8, SPECIAL_H / 2.0)], fill="#FFFFFF", opacity=0.22))
    c.rect(0, SPECIAL_Y, BLOCK_W, SPECIAL_H, fill=chev, clip_path=clip, transform=None)
    c.rect(0, SPECIAL_Y + 3, BLOCK_W, 4, fill="#FFFFFF", opacity=0.45, clip_path=clip)
    c.close()


def hero_face(c, hero, x, y, w, h, bg=True, scale=None, lift=0.0, render_scale=None, flip=False):
    """Head-and-shoulders of a hero in a chamfered badge: the render, else the drawn silhouette."""
    k = min(w, h) * 0.2
    shape = W.chamfer_pts(x, y, w, h, k)
    clip = c.clip(svg.el_poly(shape))
    if bg:
        c.poly(shape, fill=c.radial([(0, P.lighten(hero.primary, 0.15)), (0.7, P.darken(hero.primary, 0.35)),
                                     (1, P.darken(hero.primary, 0.7))], cx=0.5, cy=0.35, r=0.75))
        c.open(clip_path=clip)
        W.speed_lines(c, x + w / 2, y + h * 0.4, w * 0.25, w * 1.2, 18, opacity=0.14, seed=hero.number)
        c.close()
    c.open(clip_path=clip)
    if renders.available(hero.key, "face"):
        # the head fills about half the badge's width; the shoulders run out under its lower edge
        renders.place(c, hero.key, "face", x + w / 2.0, y + h * (0.13 - lift), render_scale or 0.36 * w / 92.0,
                      flip=flip)
    else:
        s = scale or h / 2.3
        Figure(hero, guard="low").draw(c, s, x + w / 2.0, y + h * (0.1 - lift), outline=max(1.6, s * 0.07),
                                       glow=False)
    c.close()
    c.poly(shape, fill="none", stroke=P.INK, stroke_width=5, stroke_linejoin="round")
    c.poly(W.chamfer_pts(x + 4, y + 4, w - 8, h - 8, k * 0.8), fill="none", stroke=hero.primary,
           stroke_width=3, stroke_linejoin="round")


def draw_frame(c, hero, mirror=False):
    ink = P.INK
    c.open(transform="translate(%d 0) scale(-1 1)" % BLOCK_W if mirror else None)
    # outlines of the two troughs, drawn as frames around the windows
    c.poly(_health_shape(), fill="none", stroke=ink, stroke_width=6, stroke_linejoin="round")
    c.poly([(FACE[0] + FACE[2], HEALTH_Y + 3), (BLOCK_W - 4, HEALTH_Y + 3)], fill="none")
    c.path("M%d %d L%d %d" % (FACE[0] + FACE[2], HEALTH_Y - 3, BLOCK_W + 1, HEALTH_Y - 3), stroke=hero.primary,
           stroke_width=3)
    c.poly(_special_shape(), fill="none", stroke=ink, stroke_width=5, stroke_linejoin="round")
    c.path("M4 %d L%d %d" % (SPECIAL_Y + SPECIAL_H + 5, BLOCK_W - 60, SPECIAL_Y + SPECIAL_H + 5),
           stroke=P.CYAN, stroke_width=2, opacity=0.7)
    # the knock-out mark: a round ends when a health bar falls below 30 %
    ko = BLOCK_W * 0.3
    c.rect(ko - 2, HEALTH_Y, 4, HEALTH_H, fill=P.INK, opacity=0.75)
    c.rect(ko - 1, HEALTH_Y + 2, 2, HEALTH_H - 4, fill=P.RED)
    c.poly([(ko - 8, HEALTH_Y - 9), (ko + 8, HEALTH_Y - 9), (ko, HEALTH_Y + 1)], fill=P.RED, stroke=P.INK,
           stroke_width=2, stroke_linejoin="round")
    # name plate between the bars
    nx = FACE[0] + FACE[2] + 6
    plate_w = 170
    c.poly(W.chamfer_pts(nx, NAME_Y, plate_w, 28, 9), fill=P.INK, opacity=0.85)
    c.poly([(nx + plate_w - 4, NAME_Y), (nx + plate_w + 20, NAME_Y), (nx + plate_w + 10, NAME_Y + 28),
            (nx + plate_w - 14, NAME_Y + 28)], fill=hero.primary)
    c.close()
    # texts are never mirrored
    if mirror:
        tx = BLOCK_W - nx - plate_w + 14
        anchor = "start"
        tx = BLOCK_W - nx - 12
        anchor = "end"
    else:
        tx, anchor = nx + 12, "start"
    c.add(svg.el_text(tx, NAME_Y + 24, hero.name, 26, fill=P.BONE, anchor=anchor, spacing=1.5))
    sx = BLOCK_W - (FACE[0] + FACE[2] + 4) - 18 if mirror else FACE[0] + FACE[2] + 4
    # the face badge
    fx = BLOCK_W - FACE[0] - FACE[2] if mirror else FACE[0]
    # the faces look in toward the middle of the screen
    hero_face(c, hero, fx, FACE[1], FACE[2], FACE[3], flip=mirror)
    tag = "P2" if mirror else "P1"
    tag_x = fx + FACE[2] - 20 if not mirror else fx + 20
    c.add(svg.el_text(tag_x, FACE[1] + FACE[3] + 1, tag, 22, fill=P.GOLD if not mirror else P.CYAN,
                      stroke=P.INK, stroke_width=4, paint_order="stroke"))


# ---- pause button and clock --------------------------------------------------------------

def draw_pause(c, state):
    w, h = c.width, c.height
    k = 16
    face = {"normal": P.STEEL, "hover": P.SLATE, "pressed": P.RED}[state]
    shape = W.chamfer_pts(4, 4, w - 8, h - 8, k)
    c.poly(shape, fill=c.linear([(0, P.lighten(face, 0.2)), (1, P.darken(face, 0.4))]), stroke=P.INK,
           stroke_width=6, stroke_linejoin="round", opacity=0.92)
    c.poly(W.chamfer_pts(10, 10, w - 20, h - 20, k * 0.7), fill="none",
           stroke=P.GOLD if state == "hover" else "#FFFFFF", stroke_opacity=0.9 if state == "hover" else 0.25,
           stroke_width=3)
    c.add(icons.glyph("pause", w / 2.0, h / 2.0 + (2 if state == "pressed" else 0), w * 0.62, outline_width=9))


def draw_clock(c):
    w, h = c.width, c.height
    pts = [(w * 0.22, 6), (w * 0.78, 6), (w - 6, h * 0.5), (w * 0.78, h - 6), (w * 0.22, h - 6), (6, h * 0.5)]
    c.poly(pts, fill=c.linear([(0, "#27304A"), (1, "#0B0F1A")]), stroke=P.INK, stroke_width=8,
           stroke_linejoin="round", opacity=0.94)
    inner = [(w * 0.25, 16), (w * 0.75, 16), (w - 20, h * 0.5), (w * 0.75, h - 16), (w * 0.25, h - 16), (20, h * 0.5)]
    c.poly(inner, fill="none", stroke=P.GOLD, stroke_width=4, stroke_linejoin="round")
    c.rect(w * 0.36, h - 21, w * 0.28, 4, fill=P.RED)


# ---- banners shown as textured quads in the arena -------------------------------------------

def _banner(c, text, face, ribbon, sub=None, size=None):
    w, h = c.width, c.height
    # slanted ribbon behind the words
    c.poly([(w * 0.06, h * 0.3), (w * 0.98, h * 0.22), (w * 0.94, h * 0.78), (w * 0.02, h * 0.86)],
           fill=c.linear([(0, P.darken(ribbon, 0.2)), (0.5, ribbon), (1, P.darken(ribbon, 0.3))], x2=1, y2=0),
           stroke=P.INK, stroke_width=10, stroke_linejoin="round", opacity=0.95)
    c.poly([(w * 0.06, h * 0.3), (w * 0.98, h * 0.22), (w * 0.975, h * 0.3), (w * 0.055, h * 0.38)],
           fill="#FFFFFF", opacity=0.18)
    for i in range(5):
        x0 = w * (0.04 + i * 0.012)
        c.rect(x0, h * 0.18 + i * 6, w * 0.08, 6, fill=face, opacity=0.6 - i * 0.1)
        c.rect(w * 0.9 - i * w * 0.012, h * 0.82 - i * 6, w * 0.08, 6, fill=face, opacity=0.6 - i * 0.1)
    size = size or h * 0.62
    size = fonts.display().fit_size(text, w * 0.84, size, spacing=4)
    paint = c.linear([(0, P.lighten(face, 0.6)), (0.5, face), (1, P.darken(face, 0.3))],
                     x1=0, y1=h / 2 - size * 0.35, x2=0, y2=h / 2 + size * 0.35, units="userSpaceOnUse")
    base = W.cap_baseline(h * 0.53, size)
    c.add(svg.el_text(w / 2, base + 8, text, size, fill=P.INK, stroke=P.INK, stroke_width=size * 0.2,
                      stroke_linejoin="round", spacing=4, opacity=0.7))
    c.add(svg.el_text(w / 2, base, text, size, fill=paint, stroke=P.INK, stroke_width=size * 0.12,
                      stroke_linejoin="round", paint_order="stroke", spacing=4))
    if sub:
        c.add(svg.el_text(w / 2, h * 0.95, sub, h * 0.13, fill=P.BONE, stroke=P.INK, stroke_width=6,
                          paint_order="stroke", spacing=8))


def _fight_banner(c):
    w, h = c.width, c.height
    c.open(mask=W.radial_fade(c, 0, 0, w, h))
    W.speed_lines(c, w / 2, h / 2, h * 0.35, w * 0.7, 46, colour=P.GOLD, opacity=0.45, seed=9, width=(3, 9))
    c.close()
    size = fonts.display().fit_size("FIGHT!", w * 0.8, h * 0.95, spacing=6)
    base = W.cap_baseline(h * 0.5, size)
    paint = c.linear([(0, "#FFF1A0"), (0.45, P.GOLD), (0.7, P.ORANGE), (1, P.RED)],
                     x1=0, y1=h / 2 - size * 0.35, x2=0, y2=h / 2 + size * 0.35, units="userSpaceOnUse")
    c.add(svg.el_text(w / 2 + 10, base + 12, "FIGHT!", size, fill=P.INK, stroke=P.INK, stroke_width=size * 0.2,
                      stroke_linejoin="round", spacing=6, opacity=0.75))
    c.add(svg.el_text(w / 2, base, "FIGHT!", size, fill=paint, stroke=P.INK, stroke_width=size * 0.1,
                      stroke_linejoin="round", paint_order="stroke", spacing=6))


def register():
    for mirror, side in ((False, "p1"), (True, "p2")):
        add(HUD + "%s_bar_empty.png" % side, BLOCK_W, BLOCK_H, "Fight HUD", "%s_progressBarEmpty" % side,
            lambda c, m=mirror: draw_empty(c, m))
        add(HUD + "%s_bar_health.png" % side, BLOCK_W, BLOCK_H, "Fight HUD", "%s_progressBarFull" % side,
            lambda c, m=mirror: draw_health(c, m))
        add(HUD + "%s_bar_special.png" % side, BLOCK_W, BLOCK_H, "Fight HUD", "%s_powerBarFull" % side,
            lambda c, m=mirror: draw_special(c, m))
        field = "Bot1_Tex" if side == "p1" else "Bot2_Tex"
        for hero in HEROES + [SHADOW]:
            add(HUD + "frame_%s_%s.png" % (side, hero.key), BLOCK_W, BLOCK_H, "Fight HUD",
                "%s (%s)" % (field, hero.name.title()), lambda c, m=mirror, h=hero: draw_frame(c, h, m))
    for state in W.STATES:
        suffix = "" if state == "normal" else "_" + state
        add(HUD + "pause_button%s.png" % suffix, 84, 96, "Fight HUD", 'style "Pause" %s' % state,
            lambda c, s=state: draw_pause(c, s))
    add(HUD + "clock_plate.png", 154, 138, "Fight HUD", 'style "Clock" (gui_style) background', draw_clock)
    for i in range(3):
        add(HUD + "banner_round%d.png" % (i + 1), 900, 300, "Banners", "R1_Tex[%d]" % i,
            lambda c, n=i + 1: _banner(c, "ROUND %d" % n, P.GOLD, P.RED))
    add(HUD + "banner_fight.png", 900, 300, "Banners", "Fight_Tex", _fight_banner)
    add(HUD + "banner_round_won.png", 900, 300, "Banners", "Win_Tex",
        lambda c: _banner(c, "ROUND WON", P.GOLD, "#1F8A4C"))
    add(HUD + "banner_round_lost.png", 1100, 300, "Banners", "Lose_Tex",
        lambda c: _banner(c, "ROUND LOST", "#C9D3E6", P.RED_DARK))
    register_end_menu()


def draw_end_menu(c, state):
    W.slab(c, 0, 0, c.width, c.height, P.RED, state=state, text="MAIN MENU", icon="home")


def register_end_menu():
    for state in W.STATES:
        add(HUD + "end_menu%s.png" % ("" if state == "normal" else "_" + state), 630, 218, "Pause and results",
            'style "Menu" (end of ladder) ' + state, lambda c, s=state: draw_end_menu(c, s))
