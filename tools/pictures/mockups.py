"""Screen mock-ups in the 1280 x 800 reference screen, built from the baked pictures placed
by the layouts the game draws them with. They check sizes and overlaps by eye.

Usage: python3 -m tools.pictures.mockups REPO_ROOT OUT_DIR
"""
import base64
import os
import struct
import sys


from .. import facts
from . import controls
from . import palette as P
from . import svg

W_REF, H_REF = 1280, 800
ROOT = ""


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Mock:
    def __init__(self):
        self.c = svg.Canvas(W_REF, H_REF)

    def image(self, rel, x, y, w=None, h=None, fit=False, opacity=None, crop_w=None, crop_x=0):
        path = os.path.join(ROOT, rel)
        iw, ih = png_size(path)
        w = iw if w is None else w
        h = ih if h is None else h
        if fit:
            s = min(w / float(iw), h / float(ih))
            x, y, w, h = x + (w - iw * s) / 2, y + (h - ih * s) / 2, iw * s, ih * s
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        clip = None
        if crop_w is not None:
            clip = self.c.clip(svg.el_rect(x + crop_x, y, crop_w, h))
        self.c.add('<image %s preserveAspectRatio="none" xlink:href="data:image/png;base64,%s"/>' % (
            svg.attrs(x=x, y=y, width=w, height=h, opacity=opacity, clip_path=clip), data))

    def text(self, x, y, s, size, colour, anchor="middle"):
        self.c.add(svg.el_text(x, y, s, size, fill=colour, anchor=anchor))

    def save(self, out):
        with open(out, "w") as f:
            f.write(self.c.svg())


def stand_in_arena(m):
    m.image("assets/textures/screens/garage_bg.png", 0, 0, W_REF, H_REF)
    m.c.rect(0, 0, W_REF, H_REF, fill=P.INK, opacity=0.25)


def hud(m, p1=0.62, p1_hit=0.45, p2=0.3, p2_hit=0.55, hero="takio", rival="bruno"):
    H = "assets/textures/hud/"
    m.image(H + "p1_bar_empty.png", 0, 0)
    m.image(H + "p1_bar_health.png", 0, 0, crop_w=540 * p1)
    m.image(H + "p1_bar_special.png", 0, 0, crop_w=540 * p1_hit)
    m.image(H + "frame_p1_%s.png" % hero, 0, 0)
    x2 = W_REF - 540
    m.image(H + "p2_bar_empty.png", x2, 0)
    m.image(H + "p2_bar_health.png", x2, 0, crop_x=540 * p2, crop_w=540 * (1 - p2))
    m.image(H + "p2_bar_special.png", x2, 0, crop_x=540 * p2_hit, crop_w=540 * (1 - p2_hit))
    m.image(H + "frame_p2_%s.png" % rival, x2, 0)
    m.image(H + "pause_button.png", 602, 40, W_REF * 0.033, H_REF * 0.06)
    m.image(H + "clock_plate.png", 602, 100, 77, 69)
    m.text(640.5, 100 + 34.5 + 16, "47", 46, P.GOLD)


def fight_controls(m, pressed=()):
    for field, stem, _, _, _, (x, y, w, h) in controls.BUTTONS:
        name = stem + ("_pressed" if field in pressed else "")
        m.image("assets/textures/hud/controls/%s.png" % name, x, y, w, h)


def mock_fight(out):
    m = Mock()
    stand_in_arena(m)
    m.image("assets/textures/hud/banner_fight.png", 340, 260, 600, 200)
    hud(m)
    fight_controls(m, pressed=("Right", "kick"))
    m.save(out)


def mock_pause(out):
    m = Mock()
    stand_in_arena(m)
    hud(m)
    fight_controls(m)
    W, H = W_REF, H_REF
    m.image("assets/textures/screens/pause_bg.png", 0, 0, W, H)
    m.image("assets/textures/screens/pause_panel.png", 0.1 * W, 0.1 * H, 0.8 * W, 0.8 * H)
    m.image("assets/textures/ui/btn_menu.png", 0.43 * W, 0.68 * H, 0.14 * W, 0.21 * H, fit=True)
    m.image("assets/textures/ui/glow_pressed.png", 0.57 * W, 0.74 * H, 0.18 * W, 0.25 * H)
    m.image("assets/textures/ui/btn_restart.png", 0.57 * W + 4, 0.74 * H + 4, 0.18 * W - 8, 0.25 * H - 8, fit=True)
    m.image("assets/textures/ui/btn_resume.png", 0.24 * W, 0.75 * H, 0.18 * W, 0.25 * H, fit=True)
    m.save(out)


def result_text(m, rect, text, size=50, pad_top=28):
    x, y, w, h = rect
    lines = text.split("\n")
    for i, line in enumerate(lines):
        m.text(x + w / 2, y + pad_top + size * 0.7 + i * size * 1.1, line.upper(), size, P.GOLD)


def mock_results(out_win, out_lose):
    W, H = W_REF, H_REF
    for out, won in ((out_win, True), (out_lose, False)):
        m = Mock()
        m.image("assets/textures/screens/level_complete_bg.png", 0, 0, W, H)
        result_text(m, (0.3 * W, 0.02 * H, 0.4 * W, 0.4 * H), "Level Complete" if won else "Level Failed")
        result_text(m, (0.3 * W, 0.3 * H, 0.4 * W, 0.4 * H),
                    "Score Wins:1000 Coins" if won else "Fighting is not Easy\nYou need some more Practice")
        if won:
            m.image("assets/textures/ui/btn_next.png", 0.22 * W, 0.5 * H, 0.18 * W, 0.25 * H, fit=True)
            m.image("assets/textures/ui/btn_menu.png", 0.6 * W, 0.5 * H, 0.14 * W, 0.21 * H, fit=True)
        else:
            m.image("assets/textures/ui/btn_restart.png", 0.22 * W, 0.68 * H, 0.18 * W, 0.25 * H, fit=True)
            m.image("assets/textures/ui/btn_menu.png", 0.6 * W, 0.68 * H, 0.14 * W, 0.21 * H, fit=True)
        m.save(out)


def mock_vs(out):
    m = Mock()
    m.image("assets/textures/screens/vs_bg.png", 0, 0, W_REF, H_REF)
    m.image("assets/textures/screens/portrait_karia.png", 60, 200)
    m.image("assets/textures/screens/portrait_sena.png", W_REF - 300 - 60, 200)
    m.image("assets/textures/ui/vs_emblem.png", 640 - 180, 400 - 95)
    m.image("assets/textures/ui/loading_label.png", 640 - 210, 500)
    m.save(out)


def mock_end(out):
    m = Mock()
    m.image("assets/textures/screens/end_ladder.png", 0, 0, W_REF, H_REF)
    m.image("assets/textures/hud/end_menu.png", 485, 600, 315, 109)
    m.save(out)


def mock_practice(out):
    m = Mock()
    stand_in_arena(m)
    m.image("assets/textures/ui/how_to_play.png", 20, 20)
    m.image("assets/textures/ui/skip.png", 1280 - 200 - 30, 60)
    m.image("assets/textures/ui/hint_12.png", 20, 250)
    m.image("assets/textures/ui/combo_meter.png", 295, 350)
    fight_controls(m)
    m.save(out)


def mock_menu(out_title, out_select):
    W, H = W_REF, H_REF
    UI = "assets/textures/ui/"
    m = Mock()
    m.image("assets/textures/screens/title_main.png", 0, 0, W, H)
    m.image(UI + "btn_play.png", 0.01 * W, 0.42 * H, 0.2 * W, 0.34 * H, fit=True)
    for name, y in (("btn_help", 0.04), ("btn_music_off", 0.2), ("btn_sound_on", 0.36)):
        m.image(UI + name + ".png", 0.89 * W, y * H, 0.15 * W, 0.15 * H, fit=True)
    m.image(UI + "name_takio.png", 0.19 * W, 0.8 * H, 0.2 * W, 0.1 * H)
    m.save(out_title)
    m = Mock()
    stand_in_arena(m)
    m.image(UI + "btn_back.png", 0.01 * W, 0.1 * H, 0.2 * W, 0.34 * H, fit=True)
    for key, (x, y) in zip(facts.HEROES,
                           ((0.42, 0.16), (0.58, 0.16), (0.74, 0.16), (0.48, 0.45), (0.65, 0.45))):
        m.image(UI + "hero_button_%s.png" % key, x * W, y * H, 0.15 * W, 0.24 * H, fit=True)
    m.image(UI + "tick_corner.png", 0.76 * W, 0.25 * H, 0.1 * W, 0.12 * H)
    m.image(UI + "btn_fight_edge.png", 0.76 * W, 0.64 * H, 0.35 * W, 0.35 * H, fit=True)
    for name, y in (("btn_help", 0.04), ("btn_music_on", 0.2), ("btn_sound_off", 0.36)):
        m.image(UI + name + ".png", 0.89 * W, y * H, 0.15 * W, 0.15 * H, fit=True)
    m.image(UI + "name_bruno.png", 0.2 * W, 0.8 * H, 0.2 * W, 0.1 * H)
    m.save(out_select)


def mock_two_heroes(out):
    UI = "assets/textures/ui/"
    m = Mock()
    stand_in_arena(m)
    m.image(UI + "logo.png", 10, 120)
    w, h = png_size(os.path.join(ROOT, UI + "duo_select_title.png"))
    gx, gy = 10, 370
    m.image(UI + "duo_select_title.png", gx, gy)
    m.image(UI + "duo_takio.png", gx + w // 2 - 284, gy + h + 20, 244, 84)
    m.image(UI + "duo_karia.png", gx + w // 2 + 40, gy + h + 20, 244, 84)
    m.image(UI + "duo_tick.png", gx + w // 2 - 224, gy + h + 20)
    m.image(UI + "duo_fight.png", gx + w // 2 - 156, gy + h + 124, 313, 118)
    for i, name in enumerate(("duo_help", "duo_music", "duo_sound_off")):
        m.image(UI + name + ".png", 1180, 500 + i * 97, 87, 86)
    m.save(out)


def mock_ladder(out):
    UI = "assets/textures/ui/"
    m = Mock()
    stand_in_arena(m)
    m.image("assets/textures/screens/opponent_3_sena.png", 0, 0)
    m.image(UI + "ladder_fight.png", 200, 510, 287, 72)
    m.image(UI + "ladder_back.png", 200, 590, 287, 72)
    m.image(UI + "ladder_left.png", 640 - 614, 645, 114, 119)
    m.image(UI + "ladder_right.png", 640 + 500, 645, 114, 119)
    m.save(out)


def mock_colours(out):
    UI = "assets/textures/ui/"
    m = Mock()
    stand_in_arena(m)
    w, h = png_size(os.path.join(ROOT, "assets/textures/screens/paint_shop.png"))
    m.image("assets/textures/screens/paint_shop.png", 1280 - 500, -40, w / 1.3, h / 1.3)
    ox, oy = -100, 150
    tw, _ = png_size(os.path.join(ROOT, UI + "ladder_colour_title.png"))
    m.image(UI + "ladder_colour_title.png", ox + 300 - tw // 2, oy)
    for name, x, y in (("yellow", 103, 100), ("blue", 242, 100), ("green", 380, 100), ("red", 103, 220),
                       ("orange", 242, 220), ("silver", 380, 220)):
        m.image(UI + "swatch_%s%s.png" % (name, "_pressed" if name == "blue" else ""), ox + x, oy + y, 117, 97)
    m.image(UI + "ladder_next.png", ox + 157, oy + 370, 287, 72)
    m.image(UI + "ladder_back.png", ox + 157, oy + 466, 287, 72)
    m.save(out)


def main():
    global ROOT
    ROOT = sys.argv[1]
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    mock_fight(os.path.join(out, "fight.svg"))
    mock_pause(os.path.join(out, "pause.svg"))
    mock_results(os.path.join(out, "win.svg"), os.path.join(out, "lose.svg"))
    mock_vs(os.path.join(out, "vs.svg"))
    mock_end(os.path.join(out, "end_of_ladder.svg"))
    mock_practice(os.path.join(out, "practice.svg"))
    mock_menu(os.path.join(out, "menu_title.svg"), os.path.join(out, "menu_select.svg"))
    mock_two_heroes(os.path.join(out, "menu_two_heroes.svg"))
    mock_ladder(os.path.join(out, "menu_ladder.svg"))
    mock_colours(os.path.join(out, "menu_colours.svg"))


if __name__ == "__main__":
    main()
