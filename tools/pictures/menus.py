"""Menu pictures: hero tiles and name plates, menu buttons and style plates of the three
immediate-mode menus, the quit dialogs, the opponent ladder, the hero store panel sprites."""
from . import artwork as A
from . import fonts
from . import icons
from . import palette as P
from . import renders
from . import svg
from . import widgets as W
from .heroes import HEROES, SHADOW
from .hud import hero_face
from .registry import add

UI = "assets/textures/ui/"
SCR = "assets/textures/screens/"


def suffix(state):
    return "" if state == "normal" else "_" + state


# ---- picture buttons of GUI_MainScript / GUI_MainMy -------------------------------------

def draw_badge_button(c, glyph, colour, text, cx=None, r=None):
    """Round filled badge with a label underneath (the Play and Back pictures)."""
    w, h = c.width, c.height
    r = r or min(w * 0.4, h * 0.32)
    cx = cx if cx is not None else w / 2
    cy = h * 0.4
    c.circle(cx, cy + 8, r, fill=P.darken(colour, 0.6), stroke=P.INK, stroke_width=8)
    c.circle(cx, cy, r, fill=c.radial([(0, P.lighten(colour, 0.3)), (0.7, colour), (1, P.darken(colour, 0.3))],
                                      cx=0.4, cy=0.3, r=0.8), stroke=P.INK, stroke_width=8)
    c.circle(cx, cy, r - 12, fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.5)
    c.path("M%s %s A%s %s 0 0 1 %s %s" % (svg.fmt(cx - r * 0.6), svg.fmt(cy - r * 0.38), svg.fmt(r * 0.7),
                                           svg.fmt(r * 0.7), svg.fmt(cx + r * 0.3), svg.fmt(cy - r * 0.66)),
           fill="none", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round", opacity=0.4)
    c.add(icons.glyph(glyph, cx + (r * 0.06 if glyph == "play" else 0), cy, r * 1.1, fill=P.BONE, outline_width=8))
    if text:
        size = fonts.display().fit_size(text, w * 0.92, h * 0.2, spacing=3)
        c.add(svg.el_text(cx, h - 14, text, size, fill=P.BONE, stroke=P.INK, stroke_width=size * 0.16,
                          paint_order="stroke", stroke_linejoin="round", spacing=3))


def draw_fight_picture(c, left_weighted):
    w, h = c.width, c.height
    bw = w * 0.62 if left_weighted else w * 0.94
    bx = w * 0.02 if left_weighted else (w - bw) / 2
    c.open(mask=W.radial_fade(c, bx - bw * 0.1, 0, bw * 1.2, h))
    W.speed_lines(c, bx + bw / 2, h / 2, h * 0.25, bw * 0.7, 28, colour=P.GOLD, opacity=0.4, seed=71)
    c.close()
    W.slab(c, bx, h * 0.24, bw, h * 0.52, P.RED, text="FIGHT!", icon="bolt")


def draw_side_icon(c, glyph, colour):
    """A badge at the left of a wide picture: the right part of its rectangle runs off screen."""
    w, h = c.width, c.height
    r = h * 0.45
    W.badge(c, r + 6, h / 2, r, colour, state="normal", icon=glyph)


def draw_quit_panel(c, wide):
    w, h = c.width, c.height
    W.panel(c, 0, 0, w, h, accent=P.RED, k=h * 0.09)
    s = h / 400.0
    W.title_text(c, w / 2, 92 * s, "LEAVE THE RING?", 74 * s, spacing=4 * s, max_width=w * 0.86)
    c.rect(w * 0.25, 112 * s, w * 0.5, 5 * s, fill=P.RED)
    W.label(c, w / 2, 152 * s, "Your coins and heroes are saved.", 26 * s, font="body", weight="medium",
            fill=P.BONE)
    W.label(c, w / 2, 184 * s, "Quit the game now?", 26 * s, font="body", weight="medium", fill=P.MIST)
    if wide:
        # the stretched dialog keeps its buttons along the bottom edge
        c.poly(W.chamfer_pts(w * 0.14, h * 0.78, w * 0.72, h * 0.2, 20 * s), fill=P.INK, opacity=0.4)


def draw_hero_tile(c, hero, state="normal"):
    w, h = c.width, c.height
    strip = h * 0.18
    hero_face(c, hero, 6, 6, w - 12, h - 12, scale=(h - 12) / 3.5, lift=0.0, render_scale=0.5 * w / 256.0)
    # name strip along the bottom
    c.poly([(12, h - strip - 10), (w - 12, h - strip - 22), (w - 12, h - 12), (12, h - 12)],
           fill=P.INK, opacity=0.82)
    size = fonts.display().fit_size(hero.name, w * 0.8, strip * 0.95, spacing=2)
    c.add(svg.el_text(w / 2, h - 12 - (strip - size * 0.7) / 2 - 2, hero.name, size, fill=P.BONE, spacing=2))
    c.rect(12, h - strip - 16, w * 0.3, 5, fill=hero.primary, transform="skewY(-2.8)")
    if state == "pressed":
        c.poly(W.chamfer_pts(6, 6, w - 12, h - 12, (w - 12) * 0.2), fill="#FFFFFF", opacity=0.2)


def draw_name_plate(c, hero):
    w, h = c.width, c.height
    c.poly([(w * 0.06, 8), (w - 4, 8), (w * 0.94, h - 8), (4, h - 8)],
           fill=c.linear([(0, P.darken(hero.primary, 0.1)), (1, P.darken(hero.primary, 0.55))], x2=1, y2=0),
           stroke=P.INK, stroke_width=8, stroke_linejoin="round")
    c.poly([(w * 0.06, 8), (w - 4, 8), (w - 7, 22), (w * 0.057, 22)], fill="#FFFFFF", opacity=0.18)
    c.poly([(w * 0.78, 8), (w * 0.86, 8), (w * 0.8, h - 8), (w * 0.72, h - 8)], fill=A.bright_secondary(hero),
           opacity=0.85)
    if renders.available(hero.key, "face"):
        # the hero's bust at the right end, inside the plate, over the stripe
        shape = [(w * 0.76, 12), (w - 8, 12), (w * 0.94 - 3, h - 12), (w * 0.7, h - 12)]
        c.open(clip_path=c.clip(svg.el_poly(shape)))
        c.circle(w * 0.85, h * 0.45, h * 0.5, fill=c.radial([(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)]))
        renders.place(c, hero.key, "face", w * 0.855, 18, 0.5)
        c.close()
        c.path("M%s 12 L%s %s" % (svg.fmt(w * 0.76), svg.fmt(w * 0.7), svg.fmt(h - 12)), stroke=P.INK, stroke_width=5)
        c.poly([(w * 0.06, 8), (w - 4, 8), (w * 0.94, h - 8), (4, h - 8)], fill="none", stroke=P.INK,
               stroke_width=8, stroke_linejoin="round")
    size = fonts.display().fit_size(hero.name, w * 0.6, h * 0.62, spacing=4)
    c.add(svg.el_text(w * 0.4, h * 0.6, hero.name, size, fill=P.BONE, stroke=P.INK, stroke_width=size * 0.1,
                      paint_order="stroke", stroke_linejoin="round", spacing=4))
    ts = fonts.body("black").fit_size(hero.tagline, w * 0.6, h * 0.17, spacing=h * 0.17 * 0.2)
    c.add(svg.el_text(w * 0.4, h * 0.6 + h * 0.17 * 1.5, hero.tagline, ts, font="body", weight="black",
                      fill=A.bright_secondary(hero), spacing=ts * 0.2))


def draw_big_tick(c):
    w, h = c.width, c.height
    c.add(icons.glyph("check", w / 2, h / 2, min(w, h) * 0.95, fill=P.GOLD, outline_width=9))


def draw_corner_tick(c):
    """The classic menu's tick: its rectangle (0.1 W x 0.12 H) lies over the lower middle of the
    chosen hero's tile, where the name plate is, so the tick sits in the picture's upper right on a
    round badge and the rest stays clear: it lands on the tile's shoulder, above the name."""
    w, h = c.width, c.height
    r = h * 0.24
    cx, cy = w - r - 8, r + 8
    c.circle(cx, cy + 5, r, fill=P.darken(P.GREEN, 0.55), stroke=P.INK, stroke_width=6)
    c.circle(cx, cy, r, fill=P.GREEN, stroke=P.INK, stroke_width=6)
    c.add(icons.glyph("check", cx, cy, r * 1.35, fill=P.BONE, outline_width=8))


def draw_slot_tick(c):
    w, h = c.width, c.height
    c.circle(w / 2, h / 2, w * 0.44, fill=P.GREEN, stroke=P.INK, stroke_width=5)
    c.add(icons.glyph("check", w / 2, h / 2, w * 0.62, fill=P.BONE, outline_width=8))


# ---- style plates of the two-hero menu (GUI_Main) and the bot-colour menu (MainGUI) -------

def draw_name_button(c, hero, state):
    """Takio / Karia choice: the name on the right, a round slot on the left where the tick lands."""
    w, h = c.width, c.height
    s = w / 244.0
    W.slab(c, 0, 0, w, h, P.darken(hero.primary, 0.1), state=state)
    dy = (h * 0.09) if state == "pressed" else 0
    c.circle(92 * s, 42 * s - 3 * s + dy, 26 * s, fill=P.INK, opacity=0.55, stroke=P.BONE, stroke_width=3 * s,
             stroke_opacity=0.6)
    size = fonts.display().fit_size(hero.name, 100 * s, 52 * s, spacing=2)
    c.add(svg.el_text(178 * s, W.cap_baseline(39 * s + dy, size), hero.name, size, fill=P.BONE, stroke=P.INK,
                      stroke_width=size * 0.1, paint_order="stroke", spacing=2))


def draw_icon_plate(c, glyph, colour, state, round_):
    w, h = c.width, c.height
    if round_:
        W.badge(c, w / 2, h / 2, min(w, h) / 2 - 3, colour, state=state, icon=glyph)
    else:
        W.slab(c, 0, 0, w, h, colour, state=state, icon=glyph, chamfer=h * 0.22)


def draw_swatch(c, colour, state, name):
    w, h = c.width, c.height
    W.slab(c, 0, 0, w, h, colour, state=state, chamfer=h * 0.24)
    dy = h * 0.09 if state == "pressed" else 0
    if name == "Silver":
        c.poly([(w * 0.3, h * 0.1 + dy), (w * 0.45, h * 0.1 + dy), (w * 0.25, h * 0.8 + dy), (w * 0.1, h * 0.8 + dy)],
               fill="#FFFFFF", opacity=0.35)
    if state == "pressed":
        c.add(icons.glyph("check", w / 2, h * 0.44 + dy, h * 0.5, fill=P.BONE, outline_width=8))


def draw_selec_title(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(4, 10, w - 8, h - 20, 22), fill=P.INK, opacity=0.78, stroke=P.GOLD, stroke_width=4)
    W.title_text(c, w / 2, h * 0.56, "CHOOSE YOUR FIGHTER", 64, max_width=w - 60, spacing=4)
    W.label(c, w / 2, h * 0.82, "TAP A NAME, THEN FIGHT", 26, fill=P.MIST, spacing=5)


def draw_colour_heading(c):
    w, h = c.width, c.height
    W.title_text(c, w / 2, W.cap_baseline(h / 2, 60), "PICK YOUR COLOURS", 60, max_width=w - 20, spacing=3)


def draw_sam(c):
    """The colour screen's side poster: the paint shop banner with a bot in a guard."""
    w, h = c.width, c.height
    shape = [(w * 0.18, 0), (w, 0), (w, h), (0, h)]
    c.poly(shape, fill=c.linear([(0, "#2A0E14"), (0.5, P.STEEL), (1, "#081B2A")]))
    clip = c.clip(svg.el_poly(shape))
    c.open(clip_path=clip)
    cols = [P.GOLD, P.BLUE, P.GREEN, P.RED, P.ORANGE, "#C9D3E6"]
    for i, col in enumerate(cols):
        c.poly([(w * (0.1 + i * 0.16), 0), (w * (0.2 + i * 0.16), 0), (w * (0.02 + i * 0.16), h),
                (w * (-0.08 + i * 0.16), h)], fill=col, opacity=0.18)
    W.halftone(c, 0, h * 0.6, w, h * 0.4, opacity=0.1, step=20, r_max=7, direction="down")
    c.close()
    c.path("M%s 0 L0 %s" % (w * 0.18, h), stroke=P.GOLD, stroke_width=10)
    from .fighter import Figure
    bot = SHADOW
    Figure(bot).draw(c, h / 10.2, w * 0.58, h * 0.19)
    W.title_text(c, w * 0.6, h * 0.15, "PAINT SHOP", 96, max_width=w * 0.7, spacing=6)


def draw_opponent_card(c, hero, n):
    w, h = c.width, c.height
    # a wide poster: the rival on the right, the name and number on the left
    c.poly([(0, 40), (w - 40, 0), (w, h - 60), (40, h)], fill=c.linear(
        [(0, "#07090F", 0.9), (0.5, P.darken(hero.primary, 0.6), 0.9), (1, P.darken(hero.primary, 0.2), 0.9)],
        x2=1, y2=0), stroke=P.INK, stroke_width=8, stroke_linejoin="round")
    clip = c.clip(svg.el_poly([(0, 40), (w - 40, 0), (w, h - 60), (40, h)]))
    c.open(clip_path=clip)
    W.speed_lines(c, w * 0.72, h * 0.45, 80, w * 0.8, 36, opacity=0.1, seed=80 + n)
    from .fighter import Figure
    Figure(hero).draw(c, h / 6.2, w * 0.74, h * 0.1)
    c.close()
    W.label(c, 70, 120, "OPPONENT %d / 6" % (n + 1), 40, fill=P.GOLD, anchor="start", spacing=4)
    W.title_text(c, 66, 250, hero.name, 150, anchor="start", fill=hero.primary if hero.key != "shadow" else "#C9D3E6",
                 spacing=6, max_width=w * 0.5)
    W.label(c, 70, 300, hero.tagline, 34, font="body", weight="black", fill=P.BONE, anchor="start",
            spacing=3, max_width=w * 0.5)
    c.rect(70, 326, 260, 6, fill=hero.primary)


# ---- hero store (panel UI) ---------------------------------------------------------------

def draw_coin(c):
    w, h = c.width, c.height
    r = min(w, h) / 2 - 4
    c.circle(w / 2, h / 2 + 3, r, fill=P.GOLD_DARK, stroke=P.INK, stroke_width=5)
    c.circle(w / 2, h / 2, r, fill=c.radial([(0, "#FFF3B8"), (0.6, P.GOLD), (1, P.GOLD_DARK)], cx=0.4, cy=0.35),
             stroke=P.INK, stroke_width=5)
    c.circle(w / 2, h / 2, r * 0.72, fill="none", stroke=P.GOLD_DARK, stroke_width=r * 0.08)
    size = r * 1.25
    c.add(svg.el_text(w / 2, W.cap_baseline(h / 2, size), "K", size, fill=P.GOLD_DARK, stroke=P.INK,
                      stroke_width=size * 0.06, paint_order="stroke"))


def draw_counter_plate(c, text_space=True):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(h * 0.4, 6, w - h * 0.4 - 4, h - 12, h * 0.25), fill=P.INK, opacity=0.85,
           stroke=P.GOLD, stroke_width=4)
    c.open(transform="translate(0 0)")
    sub = svg.Canvas(h, h)
    c.close()
    r = h / 2 - 2
    c.circle(r + 2, h / 2 + 2, r, fill=P.GOLD_DARK, stroke=P.INK, stroke_width=4)
    c.circle(r + 2, h / 2, r, fill=c.radial([(0, "#FFF3B8"), (0.6, P.GOLD), (1, P.GOLD_DARK)], cx=0.4, cy=0.35),
             stroke=P.INK, stroke_width=4)
    c.circle(r + 2, h / 2, r * 0.7, fill="none", stroke=P.GOLD_DARK, stroke_width=r * 0.08)
    size = r * 1.2
    c.add(svg.el_text(r + 2, W.cap_baseline(h / 2, size), "K", size, fill=P.GOLD_DARK))


def draw_lock(c):
    w, h = c.width, c.height
    c.circle(w / 2, h / 2, w * 0.46, fill=P.INK, opacity=0.6)
    c.add(icons.glyph("lock", w / 2, h / 2 - 4, w * 0.64, fill=P.GOLD, outline_width=8))
    c.circle(w / 2, h / 2 + w * 0.1, w * 0.05, fill=P.INK)


def draw_stat_track(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(2, 2, w - 4, h - 4, h * 0.4), fill=P.INK, opacity=0.85, stroke="#FFFFFF",
           stroke_opacity=0.25, stroke_width=2)
    for i in range(1, 10):
        c.rect(w * i / 10.0 - 1, 6, 2, h - 12, fill="#FFFFFF", opacity=0.12)


def draw_stat_fill(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(6, 6, w - 12, h - 12, (h - 12) * 0.4),
           fill=c.linear([(0, P.RED), (0.6, P.ORANGE), (1, P.GOLD)], x2=1, y2=0))
    c.rect(10, 9, w - 24, (h - 12) * 0.3, fill="#FFFFFF", opacity=0.35)


def draw_stat_label(c, text):
    w, h = c.width, c.height
    W.label(c, w - 8, W.cap_baseline(h / 2, h * 0.72), text, h * 0.72, fill=P.BONE, anchor="end", stroke=P.INK,
            stroke_width=5, spacing=3, max_width=w - 16)


def draw_notice(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(6, 6, w - 12, h - 12, 28), fill=c.linear([(0, "#5E0C14"), (1, "#2A070C")]),
           stroke=P.INK, stroke_width=8, stroke_linejoin="round")
    c.poly(W.chamfer_pts(14, 14, w - 28, h - 28, 22), fill="none", stroke=P.RED, stroke_width=4)
    r = h * 0.28
    c.circle(h * 0.5, h / 2, r, fill=c.radial([(0, "#FFF3B8"), (0.6, P.GOLD), (1, P.GOLD_DARK)]), stroke=P.INK,
             stroke_width=5)
    c.add(icons.glyph("cross", h * 0.5, h / 2, r * 1.1, fill=P.RED, outline_width=6))
    W.title_text(c, h * 0.95, h * 0.5, "NOT ENOUGH COINS", 64, anchor="start", max_width=w - h * 1.1, spacing=2)
    W.label(c, h * 0.95, h * 0.78, "Win fights to earn 1000 coins each.", 28, font="body", weight="medium",
            fill=P.BONE, anchor="start", max_width=w - h * 1.1)


def draw_progress_track(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(2, 2, w - 4, h - 4, h * 0.4), fill=P.INK, opacity=0.9, stroke=P.GOLD, stroke_width=3)


def draw_progress_fill(c):
    w, h = c.width, c.height
    shape = W.chamfer_pts(7, 7, w - 14, h - 14, (h - 14) * 0.4)
    c.poly(shape, fill=c.linear([(0, P.GOLD_DARK), (0.5, P.GOLD), (1, "#FFF3B8")], x2=1, y2=0))
    clip = c.clip(svg.el_poly(shape))
    stripes = c.pattern(28, 28, '<rect width="12" height="28" fill="#FFFFFF" opacity="0.25"/>', transform="rotate(30)")
    c.rect(0, 0, w, h, fill=stripes, clip_path=clip)


def draw_loading_panel(c):
    w, h = c.width, c.height
    W.arena_backdrop(c, w, h, seed=91)
    c.rect(0, 0, w, h, fill=P.INK, opacity=0.5)
    A.logo(c, w / 2, h * 0.3, 620)
    W.title_text(c, w / 2, h * 0.62, "GET READY TO FIGHT", 72, spacing=6)
    # the progress bar image (640 x 40) goes at (320, 560)
    W.label(c, w / 2, h * 0.9, "Tip: walk in with FORWARD, then mix punches and kicks.", 28, font="body",
            weight="medium", fill=P.MIST)


def draw_consent(c):
    w, h = c.width, c.height
    W.panel(c, 0, 0, w, h, accent=P.CYAN, k=40)
    W.title_text(c, w / 2, 96, "BEFORE YOU FIGHT", 72, spacing=4, fill=P.GOLD)
    c.rect(w * 0.3, 116, w * 0.4, 5, fill=P.CYAN)


def draw_muted_badge(c, glyph):
    w, h = c.width, c.height
    c.circle(w / 2, h / 2, w / 2 - 4, fill=P.RED_DARK, stroke=P.INK, stroke_width=5)
    c.circle(w / 2, h / 2, w / 2 - 10, fill="none", stroke=P.RED, stroke_width=3)
    c.add(icons.glyph(glyph, w / 2, h / 2, w * 0.6, fill=P.BONE, outline_width=7))


def register():
    G = "Main menu (GUI_MainScript, GUI_MainMy)"
    add(UI + "btn_play.png", 280, 300, G, "Play", lambda c: draw_badge_button(c, "play", P.RED, "PLAY"))
    add(UI + "btn_back.png", 280, 300, G, "Back", lambda c: draw_badge_button(c, "chevron_left", "#5A6A92", "BACK"))
    add(UI + "btn_fight_edge.png", 448, 280, G, "Fight (GUI_MainScript: runs off the right edge)",
        lambda c: draw_fight_picture(c, True))
    add(UI + "btn_fight.png", 384, 240, G, "Fight (GUI_MainMy)", lambda c: draw_fight_picture(c, False))
    for stem, glyph, colour, field in (("btn_help", "help", P.GOLD, "Help_button, Help"),
                                       ("btn_music_on", "music", P.GREEN, "Music_on"),
                                       ("btn_music_off", "music_off", P.RED, "Music_off"),
                                       ("btn_sound_on", "sound", P.GREEN, "Sound_on"),
                                       ("btn_sound_off", "sound_off", P.RED, "Sound_off")):
        add(UI + stem + ".png", 192, 120, G, field, lambda c, g=glyph, col=colour: draw_side_icon(c, g, col))
    add(UI + "btn_yes.png", 282, 208, G, "QYes", lambda c: W.slab(c, 0, 20, 282, 168, P.GREEN, text="YES", icon="check"))
    add(UI + "btn_no.png", 282, 208, G, "QNo", lambda c: W.slab(c, 0, 20, 282, 168, P.RED, text="NO", icon="cross"))
    add(SCR + "quit_panel.png", 1024, 640, G, "quit_tex (GUI_MainScript, stretched)", lambda c: draw_quit_panel(c, True))
    add(UI + "quit_dialog.png", 640, 400, G, "quit_tex / quit_Tex (own size)", lambda c: draw_quit_panel(c, False))
    add(UI + "tick_selected.png", 256, 192, G, "Tick_Right (GUI_MainMy)", draw_big_tick)
    add(UI + "tick_corner.png", 256, 192, G, "Tick_Right (GUI_MainScript)", draw_corner_tick)
    for hero in HEROES:
        add(UI + "hero_button_%s.png" % hero.key, 256, 256, G, "Char%d_" % hero.number,
            lambda c, h=hero: draw_hero_tile(c, h))
        add(UI + "name_%s.png" % hero.key, 512, 160, G, "Name_%d" % hero.number, lambda c, h=hero: draw_name_plate(c, h))

    D = "Two-hero menu (GUI_Main) skin"
    add(UI + "duo_select_title.png", 600, 150, D, "selec_title", draw_selec_title)
    add(UI + "duo_tick.png", 64, 84, D, "Tick_Right (GUI_Main)", lambda c: (c.open(transform="translate(0 10)"),
                                                                           draw_slot_tick_small(c), c.close()))
    for state in W.STATES:
        sx = suffix(state)
        add(UI + "duo_takio%s.png" % sx, 488, 168, D, '"Takio" ' + state,
            lambda c, s=state: draw_name_button(c, HEROES[0], s))
        add(UI + "duo_karia%s.png" % sx, 488, 168, D, '"Karia" ' + state,
            lambda c, s=state: draw_name_button(c, HEROES[1], s))
        add(UI + "duo_fight%s.png" % sx, 626, 236, D, '"Fight" ' + state,
            lambda c, s=state: W.slab(c, 0, 0, 626, 236, P.RED, state=s, text="FIGHT!", icon="bolt"))
        add(UI + "duo_play%s.png" % sx, 700, 266, D, '"Play" ' + state,
            lambda c, s=state: W.slab(c, 0, 0, 700, 266, P.RED, state=s, text="PLAY", icon="play"))
        add(UI + "duo_yes%s.png" % sx, 276, 160, D, '"Yes" ' + state,
            lambda c, s=state: W.slab(c, 0, 0, 276, 160, P.GREEN, state=s, text="YES"))
        add(UI + "duo_no%s.png" % sx, 276, 160, D, '"No" ' + state,
            lambda c, s=state: W.slab(c, 0, 0, 276, 160, P.RED, state=s, text="NO"))
        for name, glyph, colour in (("help", "help", P.GOLD), ("music", "music", P.GREEN),
                                    ("music_off", "music_off", P.RED), ("sound", "sound", P.GREEN),
                                    ("sound_off", "sound_off", P.RED)):
            add(UI + "duo_%s%s.png" % (name, sx), 174, 172, D, '"%s" %s' % (name, state),
                lambda c, g=glyph, col=colour, s=state: draw_icon_plate(c, g, col, s, True))

    L = "Bot colour and ladder menu (MainGUI) skin"
    add(UI + "ladder_colour_title.png", 400, 80, L, "Color_Text", draw_colour_heading)
    add(SCR + "paint_shop.png", 585, 1092, L, "Sam_Text (drawn at 1/1.3)", draw_sam, colours=128)
    for n, hero in enumerate(HEROES + [SHADOW]):
        add(SCR + "opponent_%d_%s.png" % (n, hero.key), 860, 500, L, "opponent_Tex[%d]" % n,
            lambda c, h=hero, k=n: draw_opponent_card(c, h, k), colours=128)
    for state in W.STATES:
        sx = suffix(state)
        for name, colour, text, icon in (("play", P.RED, "PLAY", "play"), ("next", P.RED, "NEXT", "next"),
                                         ("back", "#5A6A92", "BACK", "chevron_left"),
                                         ("fight", P.RED, "FIGHT!", "bolt"), ("lock", P.SLATE, "LOCKED", "lock"),
                                         ("yes", P.GREEN, "YES", "check"), ("no", P.RED, "NO", "cross")):
            bw, bh = (718, 158) if name == "play" else ((448, 144) if name in ("yes", "no") else (574, 144))
            add(UI + "ladder_%s%s.png" % (name, sx), bw, bh, L, '"%s" %s' % (name.title(), state),
                lambda c, col=colour, t=text, i=icon, s=state, w=bw, h=bh: W.slab(c, 0, 0, w, h, col, state=s,
                                                                                   text=t, icon=i))
        for name, glyph in (("left", "chevron_left"), ("right", "chevron_right")):
            add(UI + "ladder_%s%s.png" % (name, sx), 228, 238, L, '"%s" %s' % (name.title(), state),
                lambda c, g=glyph, s=state: draw_icon_plate(c, g, P.RED, s, False))
        for name, glyph, colour in (("help", "help", P.GOLD), ("music", "music", P.GREEN),
                                    ("music_off", "music_off", P.RED), ("sound", "sound", P.GREEN),
                                    ("sound_off", "sound_off", P.RED)):
            add(UI + "ladder_%s%s.png" % (name, sx), 166, 142, L, '"%s" %s' % (name, state),
                lambda c, g=glyph, col=colour, s=state: draw_icon_plate(c, g, col, s, False))
        for name, colour in (("Yellow", "#F5C518"), ("Blue", P.BLUE), ("Green", P.GREEN), ("Red", P.RED),
                             ("Orange", P.ORANGE), ("Silver", "#AEB8C8")):
            add(UI + "swatch_%s%s.png" % (name.lower(), sx), 234, 194, L, '"%s" %s' % (name, state),
                lambda c, col=colour, s=state, n=name: draw_swatch(c, col, s, n))

    S = "Hero store (MenuNewScript panels)"
    for state in ("normal", "pressed"):
        sx = suffix(state)
        for name, colour, text, icon in (("play", P.RED, "PLAY", "play"), ("back", "#5A6A92", "BACK", "chevron_left"),
                                         ("select", P.GREEN, "SELECT", "check"), ("buy", P.GOLD_DARK, "BUY", "coin"),
                                         ("agree", P.GREEN, "I AGREE", "check"),
                                         ("extras", "#2F6FA0", "EXTRAS", "star"),
                                         ("privacy", "#5A6A92", "PRIVACY POLICY", None)):
            add(UI + "panel_btn_%s%s.png" % (name, sx), 480, 150, S, "%s button %s" % (text.title(), state),
                lambda c, col=colour, t=text, i=icon, s=state: W.slab(c, 0, 0, 480, 150, col, state=s, text=t,
                                                                       icon=i if i != "coin" else None))
        for name, glyph in (("left", "chevron_left"), ("right", "chevron_right")):
            add(UI + "panel_arrow_%s%s.png" % (name, sx), 140, 160, S, "Bike%sBtn %s" % (name.title(), state),
                lambda c, g=glyph, s=state: draw_icon_plate(c, g, P.RED, s, False))
        for name, glyph, colour, field in (("sound_on", "sound", P.GREEN, "SondONBtn"),
                                           ("sound_off", "sound_off", P.RED, "SondOffBtn"),
                                           ("music_on", "music", P.GREEN, "MUSICONBtn"),
                                           ("music_off", "music_off", P.RED, "MUSICOffBtn")):
            add(UI + "panel_%s%s.png" % (name, sx), 128, 128, S, "%s %s" % (field, state),
                lambda c, g=glyph, col=colour, s=state: draw_icon_plate(c, g, col, s, True))
    add(UI + "coin.png", 96, 96, S, "coin icon", draw_coin)
    add(UI + "cash_plate.png", 360, 90, S, "CashText background", draw_counter_plate)
    add(UI + "price_plate.png", 300, 80, S, "PriceText background", draw_counter_plate)
    add(UI + "lock.png", 160, 160, S, "LockImg", draw_lock)
    add(UI + "stat_track.png", 360, 34, S, "stat bar track", draw_stat_track)
    add(UI + "stat_fill.png", 360, 34, S, "Power/Handling/BrakingScrollBar (fill)", draw_stat_fill)
    for text, field in (("POWER", "power"), ("SPEED", "handling"), ("DEFENCE", "braking")):
        add(UI + "stat_label_%s.png" % field, 200, 40, S, "label for %s" % field, lambda c, t=text: draw_stat_label(c, t))
    add(UI + "notice_no_coins.png", 620, 190, S, "NotEnoughCash", draw_notice)
    add(SCR + "loading_panel.png", 1280, 800, S, "LoadingPanel background", draw_loading_panel, colours=128)
    add(UI + "progress_track.png", 640, 40, S, "loading bar track", draw_progress_track)
    add(UI + "progress_fill.png", 640, 40, S, "loading bar fill", draw_progress_fill)
    add(UI + "consent_panel.png", 900, 560, S, "privacyPolicyDialogue background", draw_consent)
    add(UI + "badge_sound_muted.png", 96, 96, S, "Background_Sound (Background_fx)",
        lambda c: draw_muted_badge(c, "sound_off"))
    add(UI + "badge_music_muted.png", 96, 96, S, "musicOff (BackgroundSound)", lambda c: draw_muted_badge(c, "music_off"))


def draw_slot_tick_small(c):
    w = c.width
    c.circle(w / 2, 32, 28, fill=P.GREEN, stroke=P.INK, stroke_width=4)
    c.add(icons.glyph("check", w / 2, 32, 38, fill=P.BONE, outline_width=7))
