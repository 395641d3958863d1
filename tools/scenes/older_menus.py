"""The three older menus reached from the Extras list, each in a scene of its own with our way back
to the list (a panel button; their Escape keeps its own meaning):
- "MenuDuo": GUI_Main, the two-hero menu with its sliding VS portraits;
- "MenuFive": GUI_MainMy, the five-hero menu;
- "MenuPaint": MainGUI, the bot's colours and the older ladder of six opponents ("Level0".."Level5").
catalogue.py calls write_all(); it returns their catalogue entries.
"""
from .. import facts
from .menu_scenes import (BOT_COLOURS, GOLD, HEROES, STEEL, at, backdrop, call, fill, hero_model, image, menu_camera,
                         node, snd, sun, tex, text)

MUSIC = snd("music/menu_loop")
OLDER_OPPONENTS = facts.HEROES + [facts.SHADOW]


def way_back(corner):
    """Our way back to the Extras list: the scene's "Nav" and a small steel button in a corner
    ("top-right" or "bottom-left"), on a canvas over the menu."""
    # Top right the menus draw pictures up to the corner: a small square there keeps them in view.
    if corner == "top-right":
        rect, label, w = at(-84, 16, 68, 68, anchor=(1, 0)), text("<", 56, GOLD), 68
    else:
        rect, label, w = at(20, -96, 270, 76, anchor=(0, 1)), text("< EXTRAS", 40, GOLD), 76
    button = node("BackToExtras", [rect, image(color=STEEL),
                                   {"type": "PanelButton", "fields": {
                                       "on_click": [call("Nav", "BackToExtras", "ExtrasWayBack")],
                                       "pressed_color": [0.7, 0.7, 0.7, 1]}}], [
        node("Edge", [at(0, 0, 6, w), image(color=GOLD, raycast=False)]),
        node("Label", [fill(), label]),
    ])
    return [{"name": "Nav", "components": [{"type": "ExtrasWayBack", "fields": {"backKey": False}}]},
            {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [button]}]


def music_source():
    """The menu music: started by the menu's own code (from "Music"), never on its own at load."""
    return {"name": "MainMusic", "components": [{"type": "AudioSource", "fields": {
        "clip": MUSIC, "loop": True, "volume": 0.6}}]}


# --- the bot-colour and opponent ladder menu ---

def paint_bot():
    """The bot standing between the colour buttons and the paint shop, facing the camera."""
    return {"name": "Bot", "position": [-0.4, -4.2, 0], "euler": [0, 180, 0], "children": [
        {"name": "Model", "components": [
            {"type": "SkinnedModel", "fields": {"model": facts.hero_model(facts.BOT),
                                                "clip_library": [facts.FIGHT_CLIPS]}},
            {"type": "Animator", "fields": {"controller": "assets/anim/menu_hero.json"}}]}]}


def menu_paint_scene():
    fields = {
        "gui": "assets/skins/menu_ladder.json",
        "Title_Text": tex("ui/logo"), "Title_": [448, 184],
        "Sam_Text": tex("screens/paint_shop"), "Color_Text": tex("ui/ladder_colour_title"),
        # The bot's costume part, as the practice fighter dresses it (not the model's root).
        "Bot": "Bot/Model/Bot_Costume",
        "Bot_Color": ["assets/textures/models/bot_%d_%s.png" % (i, c) for i, c in enumerate(BOT_COLOURS)],
        "Main_Music": "MainMusic",
        "opponent_Tex": [tex("screens/opponent_%d_%s" % (n, h)) for n, h in enumerate(OLDER_OPPONENTS)],
        "opponent_pos": [-1280.0] * 6,
        "p1_img": tex("screens/portrait_shadow"),
        "p2_img": [tex("screens/portrait_" + h) for h in OLDER_OPPONENTS],
        "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"), "loading_Tex": tex("ui/loading_label"),
        # Left false: the VS screen over live buttons from the first frame would hide the menu.
        "Vs_bool": False,
        "Vs_Sound": snd("ui/vs"),
        "quit_Tex": tex("ui/quit_dialog"),
    }
    return {"objects": [
        {"name": "Menu", "components": [{"type": "AudioSource"}, {"type": "MainGUI", "fields": fields}]},
        music_source(),
        paint_bot(),
        {"name": "Stage", "children": [backdrop("screens/garage_bg")]},
        menu_camera(),
        sun(),
    ] + way_back("top-right")}


# --- the two-hero menu ---

def menu_duo_scene():
    fields = {
        "title_": tex("ui/logo"),
        "Main_Music": "MainMusic",
        "gui": "assets/skins/menu_two_heroes.json",
        # 600 x 150: the hero group is its width and 400 high, which holds the buttons under it.
        "selec_title": tex("ui/duo_select_title"),
        "Tick_Right": tex("ui/duo_tick"),
        "quit_tex": tex("ui/quit_dialog"),
        "p1_img": tex("screens/portrait_takio"), "p2_img": tex("screens/portrait_karia"),
        "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"), "loading_Tex": tex("ui/loading_label"),
        "Takio_Anim": "Heroes/Takio", "Karia_Anim": "Heroes/Karia",
    }
    heroes = [hero_model("Takio", 0), hero_model("Karia", 1)]
    heroes[0]["position"] = [2.6, -4.2, 0]
    heroes[1]["position"] = [6.4, -4.2, 0]
    return {"objects": [
        {"name": "Menu", "components": [{"type": "GUI_Main", "fields": fields}]},
        music_source(),
        {"name": "Heroes", "children": heroes},
        {"name": "Stage", "children": [backdrop("screens/garage_bg")]},
        menu_camera(),
        sun(),
    ] + way_back("top-right")}


# --- the five-hero menu ---

FIVE_NAMES = [h.title() for h in HEROES]


def menu_five_scene():
    anims = ["Takio_Anim", "Karia_Anim", "c_Anim", "d_Anim", "e_Anim"]
    fields = {
        "Play": tex("ui/btn_play"), "Fight": tex("ui/btn_fight"), "Help": tex("ui/btn_help"),
        "Music_off": tex("ui/btn_music_off"), "Music_on": tex("ui/btn_music_on"),
        "Sound_off": tex("ui/btn_sound_off"), "Sound_on": tex("ui/btn_sound_on"),
        # The switch writes "Music On" and shows or hides this object; its gate starts and stops the
        # music that the menu itself starts from "Music".
        "musicOff": "MusicSwitch",
        "QYes": tex("ui/btn_yes"), "QNo": tex("ui/btn_no"),
        "Main_Music": "MainMusic",
        "style": "assets/skins/picture_buttons.json",
        "Tick_Right": tex("ui/tick_selected"),
        "quit_tex": tex("ui/quit_dialog"),
        "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"), "loading_Tex": tex("ui/loading_label"),
    }
    for i in range(5):
        fields["Char%d_" % (i + 1)] = tex("ui/hero_button_" + HEROES[i])
        fields["p%d_img" % (i + 1)] = tex("screens/portrait_" + HEROES[i])
        fields["object%d" % (i + 1)] = "Heroes/" + FIVE_NAMES[i]
        fields["MenuPlyr%d" % (i + 1)] = "Line-up/" + FIVE_NAMES[i]
        fields[anims[i]] = "Heroes/" + FIVE_NAMES[i]
    chosen = [hero_model(FIVE_NAMES[i], i) for i in range(5)]
    for h in chosen:
        h["position"] = [-3.7, -4.2, 0]
    # The title screen's line-up, left of Play.
    line_up = [hero_model(FIVE_NAMES[i], i) for i in range(5)]
    for i, h in enumerate(line_up):
        h["position"] = [-7.6 + i * 2.4, -4.6, 2 + (i % 2) * 1.5]
        h["scale"] = [0.8, 0.8, 0.8]
    return {"objects": [
        {"name": "Menu", "components": [{"type": "GUI_MainMy", "fields": fields}]},
        music_source(),
        {"name": "MusicSwitch", "components": [{"type": "MusicSwitchGate", "fields": {"music": "MainMusic"}}]},
        {"name": "Heroes", "children": chosen},
        {"name": "Line-up", "children": line_up},
        {"name": "Stage", "children": [backdrop("screens/garage_bg")]},
        menu_camera(),
        sun(),
    ] + way_back("bottom-left")}


def write_all(write):
    write("assets/scenes/MenuDuo.json", menu_duo_scene())
    write("assets/scenes/MenuFive.json", menu_five_scene())
    write("assets/scenes/MenuPaint.json", menu_paint_scene())
    return [{"name": n, "file": "assets/scenes/%s.json" % n} for n in ["MenuDuo", "MenuFive", "MenuPaint"]]
