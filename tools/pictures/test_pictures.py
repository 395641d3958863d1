"""Checks the committed pictures and skins against the layouts that draw them.

Run from the project root: /usr/bin/python3 -m unittest tools.pictures.test_pictures
"""
import glob
import json
import os
import struct
import unittest

from .. import facts
from . import controls
from . import fonts
from . import generate
from . import registry
from . import skins

ROOT = facts.REPO

if not registry.PICTURES:
    for module in generate.MODULES:
        module.register()


def png_size(rel):
    with open(os.path.join(ROOT, rel), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", rel
    return struct.unpack(">II", head[16:24])


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class CommittedPictures(unittest.TestCase):
    def test_every_picture_is_built_at_its_size(self):
        for pic in registry.PICTURES:
            with self.subTest(pic.path):
                self.assertEqual(png_size(pic.path), (pic.width, pic.height))

    # What the browser downloads of pictures (2.77 MB committed).
    def test_all_pictures_fit_the_web_download_budget(self):
        total = sum(os.path.getsize(os.path.join(ROOT, p.path)) for p in registry.PICTURES)
        self.assertLess(total, 3_000_000)

    def test_shared_sizes(self):
        portraits = {png_size(p.path) for p in registry.PICTURES if "/portrait_" in p.path}
        self.assertEqual(portraits, {(300, 400)})
        layers = {png_size(p.path) for p in registry.PICTURES
                  if "_bar_" in p.path or "/frame_p" in p.path}
        self.assertEqual(len(layers), 1, "power block layers must share the empty block's size")
        hints = [p for p in registry.PICTURES if "/hint_" in p.path]
        self.assertEqual(len(hints), 13)


class Layouts(unittest.TestCase):
    """Rectangles in the 1280 x 800 reference screen."""
    pause = (602, 40, 1280 * 0.033, 800 * 0.06)
    clock = (602, 100, 77, 69)

    def test_power_blocks_clear_the_pause_button_and_clock(self):
        w, h = png_size("assets/textures/hud/p1_bar_empty.png")
        player = (0, 0, w, h)
        opponent = (1280 - w, 0, w, h)
        for block in (player, opponent):
            self.assertFalse(overlaps(block, self.pause))
            self.assertFalse(overlaps(block, self.clock))

    def test_fight_controls_overlap_nothing(self):
        rects = [b[5] for b in controls.BUTTONS]
        hud = [(0, 0, 540, 120), (740, 0, 540, 120), self.pause, self.clock]
        for i, r in enumerate(rects):
            self.assertTrue(r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= 1280 and r[1] + r[3] <= 800, r)
            for other in rects[i + 1:] + hud:
                self.assertFalse(overlaps(r, other), (r, other))

    def test_practice_overlay(self):
        hw, hh = png_size("assets/textures/ui/how_to_play.png")
        sw, sh = png_size("assets/textures/ui/skip.png")
        skip = (1280 - sw - 30, 60, sw, sh)
        how = (20, 20, hw, hh)
        cw, ch = png_size("assets/textures/ui/hint_00.png")
        card = (20, 250, cw, ch)
        self.assertFalse(overlaps(how, skip))
        self.assertFalse(overlaps(how, card))
        for b in controls.BUTTONS:
            self.assertFalse(overlaps(card, b[5]), b[0])

    def test_vs_emblem_ends_above_the_loading_label(self):
        w, h = png_size("assets/textures/ui/vs_emblem.png")
        self.assertLessEqual(400 - h // 2 + h, 500)
        self.assertLess(640 - w // 2, 1280 - 300 - 60)   # clear of the right portrait
        self.assertGreater(640 - w // 2, 60 + 300)       # and of the left one

    def test_two_hero_menu_group_holds_its_buttons(self):
        w, h = png_size("assets/textures/ui/duo_select_title.png")
        self.assertLessEqual(h + 124 + 118, 400)          # Fight must end inside the 400-high group
        self.assertGreaterEqual(w // 2 - 284, 0)
        self.assertLessEqual(w // 2 + 40 + 244, w)


class Skins(unittest.TestCase):
    def load(self):
        files = sorted(glob.glob(os.path.join(ROOT, "assets/skins/*.json")))
        self.assertTrue(files)
        loaded = {}
        for f in files:
            with open(f) as stream:
                loaded[os.path.basename(f)[:-5]] = json.load(stream)
        return loaded

    def test_committed_skins_are_the_generated_ones(self):
        for name, skin in self.load().items():
            self.assertEqual(skin, json.loads(json.dumps(skins.SKINS[name])), name)

    def test_format_names_and_pictures(self):
        for name, skin in self.load().items():
            with self.subTest(name):
                self.assertEqual(set(skin), {"custom_styles", "styles"})
                for need in skins.REQUIRED.get(name, []):
                    self.assertIn(need, skin["styles"])
                for style in skin["custom_styles"] + list(skin["styles"].values()):
                    self.assertLessEqual(set(style), skins.STYLE_KEYS)
                    self.assertIn(style.get("font", "body"), ("display", "body"))
                    for key in ("normal", "hover", "pressed"):
                        if style.get(key):
                            self.assertTrue(os.path.isfile(os.path.join(ROOT, style[key])), style[key])

    def test_result_text_fits_its_rectangle(self):
        style = skins.SKINS["fight"]["custom_styles"][1]
        widest = max(fonts.display().width(line, style["font_size"])
                     for line in ("Level Complete", "Score Wins:1000 Coins", "Fighting is not Easy",
                                  "You need some more Practice"))
        self.assertLess(widest, 1280 * 0.4)


class FontMetrics(unittest.TestCase):
    def test_fit_size_shrinks_only_what_is_too_wide(self):
        d = fonts.display()
        self.assertEqual(d.fit_size("KO", 500, 80), 80)
        size = d.fit_size("CHOOSE YOUR FIGHTER", 200, 80)
        self.assertLess(size, 80)
        self.assertAlmostEqual(d.width("CHOOSE YOUR FIGHTER", size), 200, places=3)
        self.assertGreater(fonts.body().width("Roboto", 20), 0)


if __name__ == "__main__":
    unittest.main()
