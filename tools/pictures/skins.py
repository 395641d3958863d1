"""Writes the GUI skins (assets/skins/*.json) and checks that every picture they name is built.

Usage: python3 -m tools.pictures.skins OUT_DIR
"""
import json
import re
import os
import sys


from . import generate
from . import registry

UI = "assets/textures/ui/"
HUD = "assets/textures/hud/"

GOLD = [1.0, 0.761, 0.227, 1.0]
BONE = [0.965, 0.945, 0.906, 1.0]
MIST = [0.663, 0.702, 0.788, 1.0]


def states(stem, border=None, **extra):
    """A style whose normal, hover and pressed looks are stem.png, stem_hover.png, stem_pressed.png."""
    style = {"normal": stem + ".png", "hover": stem + "_hover.png", "pressed": stem + "_pressed.png",
             "border": border or [0, 0, 0, 0]}
    style.update(extra)
    return style


BOX = {"normal": None, "padding": [0, 0, 0, 0], "image_scale": "stretch"}

SKINS = {
    # PowerBar.gui (power blocks, "Pause", "Menu"), PowerBar.LvlCompleteSkinn (result texts),
    # and the source of PowerBar.gui_style (the named style "Clock").
    "fight": {
        "custom_styles": [
            BOX,
            # the result screens' title and text share this style: a face with small letters, so
            # "Score Wins:1000 Coins" reads as words and not as one run of capitals; 36 keeps
            # "You need some more Practice" on one line of its 0.4 W box at 16:10
            {"normal": None, "font": "body", "font_size": 36, "font_scale_screen": [1280, 800],
             "text_color": GOLD, "alignment": "upper-center", "padding": [0, 0, 40, 0]},
        ],
        "styles": {
            "Pause": states(HUD + "pause_button"),
            "Menu": states(HUD + "end_menu"),
            "Clock": {"normal": HUD + "clock_plate.png", "border": [0, 0, 0, 0], "font": "display",
                      "font_size": 46, "text_color": GOLD, "alignment": "middle-center", "padding": [0, 0, 4, 0]},
        },
    },
    # PowerBar.style, GUI_MainScript.style, GUI_MainMy.style: picture buttons that glow when touched.
    "picture_buttons": {
        "custom_styles": [
            {"normal": None, "hover": UI + "glow_hover.png", "pressed": UI + "glow_pressed.png",
             "border": [0, 0, 0, 0], "padding": [4, 4, 4, 4], "image_scale": "fit"},
        ],
        "styles": {},
    },
    # PowerBar.style: the pause and result screens' picture buttons. The pictures carry their own
    # margins (see screens.py): fitted by height, centred across, no glow over the margins.
    "result_buttons": {
        "custom_styles": [
            {"normal": None, "border": [0, 0, 0, 0], "padding": [0, 0, 0, 0], "image_scale": "fit",
             "alignment": "upper-center"},
        ],
        "styles": {},
    },
    # GUI_Main.gui: the two-hero menu.
    "menu_two_heroes": {
        "custom_styles": [],
        "styles": {
            "Takio": states(UI + "duo_takio"),
            "Karia": states(UI + "duo_karia"),
            "Fight": states(UI + "duo_fight"),
            "Play": states(UI + "duo_play"),
            "Help": states(UI + "duo_help"),
            "Music": states(UI + "duo_music"),
            "MusicOff": states(UI + "duo_music_off"),
            "Sound": states(UI + "duo_sound"),
            "SoundOff": states(UI + "duo_sound_off"),
            "Yes": states(UI + "duo_yes"),
            "No": states(UI + "duo_no"),
        },
    },
    # MainGUI.gui: the bot colour and opponent ladder menu.
    "menu_ladder": {
        "custom_styles": [],
        "styles": {
            "Play": states(UI + "ladder_play"),
            "Help": states(UI + "ladder_help"),
            "Next": states(UI + "ladder_next"),
            "Back": states(UI + "ladder_back"),
            "Fight": states(UI + "ladder_fight"),
            "Lock": states(UI + "ladder_lock"),
            "Left": states(UI + "ladder_left"),
            "Right": states(UI + "ladder_right"),
            "Yes": states(UI + "ladder_yes"),
            "No": states(UI + "ladder_no"),
            "Yellow": states(UI + "swatch_yellow"),
            "Blue": states(UI + "swatch_blue"),
            "Green": states(UI + "swatch_green"),
            "Red": states(UI + "swatch_red"),
            "Orange": states(UI + "swatch_orange"),
            "Silver": states(UI + "swatch_silver"),
            "Music": states(UI + "ladder_music"),
            "Music_Off": states(UI + "ladder_music_off"),
            "Sound": states(UI + "ladder_sound"),
            "Sound_Off": states(UI + "ladder_sound_off"),
        },
    },
    # GUIDE.gui_Skip takes the named style "Skip"; GUIDE.gui_ may take "Label".
    "practice": {
        "custom_styles": [],
        "styles": {
            "Skip": states(UI + "skip"),
            "Label": {"normal": None, "font": "body", "font_size": 24, "text_color": BONE,
                      "alignment": "upper-left"},
        },
    },
    # The plain widgets of the test scenes (labelled buttons, lists, grids, sliders).
    "default": {
        "custom_styles": [],
        "styles": {
            "button": states(UI + "plate_button", border=[24, 24, 20, 26], padding=[12, 12, 8, 12],
                             font="display", font_size=28, text_color=BONE, alignment="middle-center"),
            "box": {"normal": UI + "plate_box.png", "border": [24, 24, 24, 24], "padding": [12, 12, 12, 12],
                    "font": "body", "font_size": 20, "text_color": BONE, "alignment": "upper-left"},
            "label": {"normal": None, "font": "body", "font_size": 20, "text_color": BONE,
                      "alignment": "upper-left"},
            "selection_grid": states(UI + "plate_button", border=[24, 24, 20, 26], padding=[10, 10, 6, 10],
                                     font="display", font_size=24, text_color=BONE, alignment="middle-center"),
            "scroll_view": {"normal": UI + "plate_box.png", "border": [24, 24, 24, 24], "padding": [6, 6, 6, 6]},
            "slider": {"normal": UI + "slider_track.png", "border": [12, 12, 0, 0]},
            "slider_thumb": states(UI + "slider_thumb"),
        },
    },
}

# Style names the game code quotes, by skin: every one must exist.
REQUIRED = {
    "fight": ["Pause", "Menu"],
    "menu_two_heroes": ["Takio", "Karia", "Fight", "Play", "Help", "Yes", "No", "Music", "MusicOff", "Sound",
                        "SoundOff"],
    "menu_ladder": ["Play", "Help", "Next", "Back", "Fight", "Lock", "Left", "Right", "Yes", "No", "Yellow", "Blue",
                    "Green", "Red", "Orange", "Silver", "Music", "Music_Off", "Sound", "Sound_Off"],
    "practice": ["Skip"],
}
CUSTOM_NEEDED = {"fight": 2, "picture_buttons": 1, "result_buttons": 1}
STYLE_KEYS = {"normal", "hover", "pressed", "border", "padding", "text_color", "font", "font_size",
              "font_scale_screen", "alignment", "image_scale"}


def check(built):
    for name, skin in SKINS.items():
        for need in REQUIRED.get(name, []):
            assert need in skin["styles"], "%s: style %s missing" % (name, need)
        assert len(skin["custom_styles"]) >= CUSTOM_NEEDED.get(name, 0), name
        for style in skin["custom_styles"] + list(skin["styles"].values()):
            assert set(style) <= STYLE_KEYS, (name, set(style) - STYLE_KEYS)
            for key in ("normal", "hover", "pressed"):
                if style.get(key):
                    assert style[key] in built, "%s: %s is not a built picture" % (name, style[key])


def compact_json(value):
    """Indented JSON with short number lists kept on one line."""
    text = json.dumps(value, indent=2)
    return re.sub(r"\[\s*([-0-9.,\s]+?)\s*\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                  text)


def main():
    out = sys.argv[1]
    for m in generate.MODULES:
        m.register()
    check({p.path for p in registry.PICTURES})
    os.makedirs(out, exist_ok=True)
    for name, skin in SKINS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(compact_json(skin) + "\n")


if __name__ == "__main__":
    main()
