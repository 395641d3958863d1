"""The start-up, menu and practice scenes: the splash, the hero store ("Main", "MainDup"), the
classic immediate-mode menu ("MenuClassic"), the practice overlay ("Testing") and the Gallery.

Panel layouts are in the 1280 x 800 reference screen. Objects that a component field points at are
named after the field; buttons that no field names are named after the operation they call.
catalogue.py calls write_all().
"""
from .. import facts
from .scene_kit import BUTTONS, snd, stage_light, tex, touch_button

HEROES = facts.HEROES
HERO_FILES = [facts.hero_model(h) for h in HEROES]
CLIPS = [facts.FIGHT_CLIPS]
MENU_HERO_CONTROLLER = "assets/anim/menu_hero.json"

# Palette (see docs/art/README.md).
INK = [0.04, 0.05, 0.09, 1]
STEEL = [0.12, 0.15, 0.25, 1]
GOLD = [1.0, 0.76, 0.23, 1]
BONE = [0.96, 0.95, 0.91, 1]
MIST = [0.66, 0.70, 0.79, 1]


# --- panel helpers ---

def at(x, y, w, h, anchor=(0, 0)):
    """A fixed-size rectangle: (x, y) is its top-left corner measured from the anchor point."""
    return {"type": "PanelRect", "fields": {
        "anchor_min": list(anchor), "anchor_max": list(anchor),
        "offset_min": [x, y], "offset_max": [x + w, y + h]}}


def fill(inset=0):
    return {"type": "PanelRect", "fields": {
        "anchor_min": [0, 0], "anchor_max": [1, 1], "offset_min": [inset, inset], "offset_max": [-inset, -inset]}}


def image(sprite=None, color=None, fill_amount=None, raycast=True):
    fields = {}
    if sprite:
        fields["sprite"] = tex(sprite)
    if color:
        fields["color"] = color
    if fill_amount is not None:
        fields["fill_amount"] = fill_amount
    if not raycast:
        fields["raycast_target"] = False
    return {"type": "PanelImage", "fields": fields}


def text(value, size, color=BONE, font="display", alignment="middle-center"):
    return {"type": "PanelText", "fields": {"text": value, "font": font, "font_size": size, "color": color,
                                            "alignment": alignment}}


def call(target, operation, component=None, argument=None):
    c = {"target": target, "operation": operation}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, rect, sprite, calls, pressed=True, children=None, active=True):
    fields = {"on_click": calls}
    if pressed:
        fields["pressed_sprite"] = tex(sprite + "_pressed")
    o = {"name": name, "components": [rect, image(sprite), {"type": "PanelButton", "fields": fields}]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def node(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


# --- 3D ---

def camera(position, fields, euler=(0, 0, 0)):
    f = {"near_clip": 0.3, "far_clip": 200, "clear_color": [0.05, 0.06, 0.1, 1]}
    f.update(fields)
    return {"name": "Camera", "tag": "MainCamera", "position": position, "euler": list(euler),
            "components": [{"type": "Camera", "fields": f}]}


def sun():
    return {"name": "Sun", "euler": [40, -25, 0], "components": [
        {"type": "Light", "fields": {"color": [1, 0.96, 0.9, 1], "intensity": 1.0, "ambient_color": [0.45, 0.47, 0.55, 1]}}]}


def backdrop(picture, z=12):
    """A full-view picture behind the heroes, for the menu camera below (40 degrees, at z -16)."""
    return {"name": "Backdrop", "position": [0, 4.0, z], "scale": [36, 22.5, 1], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "quad", "texture": tex(picture), "unlit": True}}]}


def menu_camera():
    return camera([0, 4.0, -16], {"field_of_view": 40})


# --- the hero store ---

STORE = "Menu"


def store_call(operation):
    return [call(STORE, operation, "MenuNewScript")]


def menu_panel():
    return node("MenuPanel", [fill(), image("screens/title_main")], [
        button("PlayClick_Click", at(60, 380, 384, 120), "ui/panel_btn_play", store_call("PlayClick_Click")),
        # a slab like Play's, a size down: the second thing on the menu
        button("ShowExtras", at(60, 530, 320, 100), "ui/panel_btn_extras", [call("Extras", "ShowExtras", "ExtrasMenu")]),
    ])


def stat_bar(field, label, y):
    return node(field + "Row", [at(0, y, 340, 76)], [
        node("Label", [at(0, 0, 200, 40), image("ui/stat_label_" + label, raycast=False)]),
        node("Track", [at(0, 42, 340, 32), image("ui/stat_track", raycast=False)], [
            node(field, [fill(), image("ui/stat_fill", fill_amount=0.5, raycast=False)]),
        ]),
    ])


def character_selection_panel():
    return node("CharacterSelectionPanel", [fill()], [
        node("HeroName", [at(-192, 24, 384, 120, anchor=(0.5, 0)), image("ui/name_takio", raycast=False),
                          {"type": "StoreHeroName", "fields": {
                              "menu": STORE, "plates": [tex("ui/name_" + h) for h in HEROES],
                              "image": "Canvas/CharacterSelectionPanel/HeroName"}}]),
        button("Play_BackClick_Click", at(40, -130, 320, 100, anchor=(0, 1)), "ui/panel_btn_back",
               store_call("Play_BackClick_Click")),
        button("BikeLeftBtn", at(-270, -110, 120, 137, anchor=(0.5, 0.5)), "ui/panel_arrow_left",
               store_call("LeftClick_Btn")),
        button("BikeRightBtn", at(150, -110, 120, 137, anchor=(0.5, 0.5)), "ui/panel_arrow_right",
               store_call("RightClick_Btn")),
        node("LockImg", [at(-470, 440, 100, 100, anchor=(1, 0)), image("ui/lock", raycast=False)]),
        # Fighter stats: power, handling and braking are shown as POWER, SPEED and DEFENCE.
        node("Stats", [at(-360, 150, 340, 260, anchor=(1, 0))], [
            node("Title", [at(0, 0, 340, 50), text("FIGHTER STATS", 40, GOLD, alignment="middle-left")]),
            stat_bar("PowerScrollBar", "power", 60),
            stat_bar("HandlingScrollBar", "handling", 140),
            stat_bar("BrakingScrollBar", "braking", 220),
        ]),
        node("PriceText", [at(-360, 450, 300, 80, anchor=(1, 0)), image("ui/price_plate", raycast=False)], [
            node("Coin", [at(14, 12, 56, 56), image("ui/coin", raycast=False)]),
            node("PriceTexttt", [at(80, 0, 200, 80), text("", 50, GOLD, alignment="middle-left")]),
        ]),
        button("BikeBuyBtn", at(-400, -150, 360, 112, anchor=(1, 1)), "ui/panel_btn_buy", store_call("BikeBuyBtn_Click")),
        button("BikeSelectBtn", at(-400, -150, 360, 112, anchor=(1, 1)), "ui/panel_btn_select",
               store_call("PlayNowClick_Btn")),
    ])


def top_bar():
    return node("TopBar", [fill()], [
        node("CashPlate", [at(20, 20, 300, 75), image("ui/cash_plate", raycast=False)], [
            node("Coin", [at(10, 8, 60, 60), image("ui/coin", raycast=False)]),
            node("CashText", [at(80, 0, 200, 75), text("0", 50, GOLD, alignment="middle-left")]),
        ]),
        button("SondONBtn", at(-250, 20, 104, 104, anchor=(1, 0)), "ui/panel_sound_on", store_call("SoundBtn_Click")),
        button("SondOffBtn", at(-250, 20, 104, 104, anchor=(1, 0)), "ui/panel_sound_off", store_call("SoundBtn_Click")),
        button("MUSICONBtn", at(-130, 20, 104, 104, anchor=(1, 0)), "ui/panel_music_on", store_call("MusicBtn_Click")),
        button("MUSICOffBtn", at(-130, 20, 104, 104, anchor=(1, 0)), "ui/panel_music_off", store_call("MusicBtn_Click")),
        # Muted-state badges, shown by the two followers while their key is not "True".
        node("SoundMuted", [at(-172, 88, 44, 44, anchor=(1, 0)), image("ui/badge_sound_muted", raycast=False)]),
        node("MusicMuted", [at(-52, 88, 44, 44, anchor=(1, 0)), image("ui/badge_music_muted", raycast=False)]),
    ])


def extras_panel():
    from . import extras_list  # the paged card list lives in its own module
    return extras_list.extras_panel()


def loading_panel():
    return node("LoadingPanel", [fill(), image("screens/loading_panel"), {"type": "LoadingProgress", "fields": {
        "menu": STORE, "bar": "Canvas/LoadingPanel/Progress/Track/Fill",
        "label": "Canvas/LoadingPanel/Progress/Percent", "group": "Canvas/LoadingPanel/Progress"}}], [
        node("Progress", [fill()], [
            node("Track", [at(320, 560, 640, 40), image("ui/progress_track", raycast=False)], [
                node("Fill", [fill(), image("ui/progress_fill", fill_amount=0, raycast=False)]),
            ]),
            node("Percent", [at(320, 610, 640, 50), text("0%", 40, BONE)]),
        ], active=False),
    ], active=False)


def consent_dialog():
    body = ("We keep your coins, heroes and settings on this device only. Read how we handle "
            "your data in our privacy policy, and agree to play.")
    return node("privacyPolicyDialogue", [fill(), image(color=[0, 0, 0, 0.62])], [
        node("Dialog", [at(-450, -280, 900, 560, anchor=(0.5, 0.5)), image("ui/consent_panel")], [
            node("Text", [at(70, 150, 760, 200), text(body, 34, BONE, font="body", alignment="upper-center")]),
            button("ShowPrivacyClicked", at(60, 390, 370, 116), "ui/panel_btn_privacy",
                   [call("Privacy", "ShowPrivacyClicked", "PrivacyPolicy")]),
            button("AgreeBtnClicked", at(470, 390, 370, 116), "ui/panel_btn_agree",
                   [call("Privacy", "AgreeBtnClicked", "PrivacyPolicy")]),
        ]),
    ])


def hero_model(name, index, components=None):
    comps = [
        {"type": "SkinnedModel", "fields": {"model": HERO_FILES[index], "clip_library": CLIPS}},
        {"type": "Animator", "fields": {"controller": MENU_HERO_CONTROLLER}},
    ]
    return {"name": name, "euler": [0, 180, 0], "components": comps + (components or [])}


def store_scene():
    from . import extras_list
    heroes = [hero_model("Bike%d" % (i + 1), i, [{"type": "Turntable", "fields": {"degrees_per_second": 20}}])
              for i in range(5)]
    menu = {"name": STORE, "components": [
        {"type": "AudioSource"},
        {"type": "MenuNewScript", "fields": {
            "MenuPanel": "Canvas/MenuPanel",
            "GaragePanel": "GaragePanel",
            "CharacterSelectionPanel": "Canvas/CharacterSelectionPanel",
            "LoadingPanel": "Canvas/LoadingPanel",
            "Bike1": "Heroes/Bike1", "Bike2": "Heroes/Bike2", "Bike3": "Heroes/Bike3",
            "Bike4": "Heroes/Bike4", "Bike5": "Heroes/Bike5",
            "btn_click": snd("ui/click"),
            "BikeRightBtn": "Canvas/CharacterSelectionPanel/BikeRightBtn",
            "BikeLeftBtn": "Canvas/CharacterSelectionPanel/BikeLeftBtn",
            "PriceText": "Canvas/CharacterSelectionPanel/PriceText",
            "PriceTexttt": "Canvas/CharacterSelectionPanel/PriceText/PriceTexttt",
            "BikeSelectBtn": "Canvas/CharacterSelectionPanel/BikeSelectBtn",
            "BikeBuyBtn": "Canvas/CharacterSelectionPanel/BikeBuyBtn",
            "PowerScrollBar": "Canvas/CharacterSelectionPanel/Stats/PowerScrollBarRow/Track/PowerScrollBar",
            "HandlingScrollBar": "Canvas/CharacterSelectionPanel/Stats/HandlingScrollBarRow/Track/HandlingScrollBar",
            "BrakingScrollBar": "Canvas/CharacterSelectionPanel/Stats/BrakingScrollBarRow/Track/BrakingScrollBar",
            "CashText": "Canvas/TopBar/CashPlate/CashText",
            "NotEnoughCash": "Notices/NotEnoughCash",
            "LockImg": "Canvas/CharacterSelectionPanel/LockImg",
            "SondOffBtn": "Canvas/TopBar/SondOffBtn", "SondONBtn": "Canvas/TopBar/SondONBtn",
            "MUSICOffBtn": "Canvas/TopBar/MUSICOffBtn", "MUSICONBtn": "Canvas/TopBar/MUSICONBtn",
            "BackgroundMusic": "BackgroundMusic",
        }}]}
    return {"objects": [
        menu,
        {"name": "Privacy", "components": [{"type": "PrivacyPolicy", "fields": {
            "privacyPolicyDialogue": "Consent/privacyPolicyDialogue"}}]},
        {"name": "Extras", "components": [{"type": "ExtrasMenu", "fields": {
            "ExtrasPanel": "Canvas/ExtrasPanel", "MenuPanel": "Canvas/MenuPanel"}},
            extras_list.extras_pages_component()]},
        # Starts hidden: the store shows it in its first frame when its music switch is on, so music
        # that is off never starts for a frame.
        {"name": "BackgroundMusic", "active": False, "components": [{"type": "AudioSource", "fields": {
            "clip": snd("music/menu_loop"), "loop": True, "volume": 0.6, "play_when_shown": True}}]},
        {"name": "SoundFollower", "components": [{"type": "Background_fx", "fields": {
            "Background_Sound": "Canvas/TopBar/SoundMuted"}}]},
        {"name": "MusicFollower", "components": [{"type": "BackgroundSound", "fields": {
            "musicOff": "Canvas/TopBar/MusicMuted"}}]},
        # The garage: a lit stage behind the hero on show.
        {"name": "GaragePanel", "children": [backdrop("screens/garage_bg")]},
        {"name": "Heroes", "children": heroes},
        menu_camera(),
        sun(),
        {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [
            menu_panel(), character_selection_panel(), extras_panel(), loading_panel(), top_bar(),
        ]},
        {"name": "Notices", "components": [{"type": "PanelCanvas", "fields": {"sort_order": 5}}], "children": [
            node("NotEnoughCash", [at(-310, -95, 620, 190, anchor=(0.5, 0.5)),
                                   image("ui/notice_no_coins", raycast=False),
                                   {"type": "NotEnoughCoinsScripttt"}], active=False),
        ]},
        {"name": "Consent", "components": [{"type": "PanelCanvas", "fields": {"sort_order": 10}}], "children": [
            consent_dialog(),
        ]},
    ]}


# --- the start-up scene ---

def startup_scene():
    return {"objects": [{"name": "Splash", "components": [
        {"type": "Splash", "fields": {"splash_Tex": tex("screens/splash")}}]}]}


# --- the classic menu ---

def classic_menu_scene():
    names = ["Takio", "Karia", "Bruno", "Sena", "Kwame"]
    anims = ["Takio_Anim", "Karia_Anim", "c_Anim", "d_Anim", "e_Anim"]
    fields = {
        "title_": tex("screens/title_main"),
        "Play": tex("ui/btn_play"), "Fight": tex("ui/btn_fight_edge"), "Back": tex("ui/btn_back"),
        "Help_button": tex("ui/btn_help"), "Help_screen": tex("screens/help_screen"),
        "Music_off": tex("ui/btn_music_off"), "Music_on": tex("ui/btn_music_on"),
        "musicOff": "MusicOff",
        "Sound_off": tex("ui/btn_sound_off"), "Sound_on": tex("ui/btn_sound_on"),
        "QYes": tex("ui/btn_yes"), "QNo": tex("ui/btn_no"),
        "Main_Music": "MusicOff",
        "style": "assets/skins/picture_buttons.json",
        "Tick_Right": tex("ui/tick_corner"),
        "quit_tex": tex("screens/quit_panel"),
        "p1_img": tex("screens/portrait_takio"), "p2_img": tex("screens/portrait_karia"),
        "p3_img": tex("screens/portrait_bruno"), "p4_img": tex("screens/portrait_sena"),
        "p5_img": tex("screens/portrait_kwame"),
        "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"),
        "loading_Tex": tex("ui/loading_label"),
    }
    for i in range(5):
        fields["Char%d_" % (i + 1)] = tex("ui/hero_button_" + HEROES[i])
        fields["Name_%d" % (i + 1)] = tex("ui/name_" + HEROES[i])
        fields["object%d" % (i + 1)] = "Heroes/" + names[i]
        fields[anims[i]] = "Heroes/" + names[i]
    heroes = [hero_model(names[i], i) for i in range(5)]
    for h in heroes:
        h["position"] = [-3.7, 1.5, 0]   # on the stage's pedestal, above the name plate
    return {"objects": [
        {"name": "Menu", "components": [{"type": "GUI_MainScript", "fields": fields}]},
        # Plays the menu music while "Music On" is not "True" (this menu's switch shows off for "True");
        # hidden until the follower below shows it in the first frame.
        {"name": "MusicOff", "active": False, "components": [{"type": "AudioSource", "fields": {
            "clip": snd("music/menu_loop"), "loop": True, "volume": 0.6, "play_when_shown": True}}]},
        {"name": "MusicFollower", "components": [{"type": "BackgroundSound", "fields": {"musicOff": "MusicOff"}}]},
        {"name": "Heroes", "children": heroes},
        {"name": "Stage", "children": [backdrop("screens/classic_bg")]},
        menu_camera(),
        sun(),
        # Reached from Extras: our way back, in the free bottom-left corner (its Escape keeps the quit dialog).
        {"name": "Nav", "components": [{"type": "ExtrasWayBack", "fields": {"backKey": False}}]},
        {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [extras_way_back_button()]},
    ]}


def extras_way_back_button():
    """A small steel button that takes the player back to the Extras list (the scene's "Nav")."""
    return node("BackToExtras", [at(16, -76, 220, 64, anchor=(0, 1)), image(color=STEEL),
                                 {"type": "PanelButton", "fields": {
                                     "on_click": [call("Nav", "BackToExtras", "ExtrasWayBack")],
                                     "pressed_color": [0.7, 0.7, 0.7, 1]}}], [
        node("Edge", [at(0, 0, 8, 64), image(color=GOLD, raycast=False)]),
        node("Label", [fill(), text("< EXTRAS", 36, GOLD)]),
    ])


# --- the practice scene ---

# The fight controls, in the fights' places.
CONTROLS = BUTTONS

BOT_COLOURS = facts.BOT_COLOURS
BOT_HEIGHT = facts.SKELETON_HEIGHT


def practice_fighter():
    """The bot on its spot, side-on to the camera as a fighter stands in a fight."""
    model = "Spot/Fighter/Model"
    fields = {"Bot": model, "Bot_Color": model + "/Bot_Costume", "guide": "Guide", "powerBar": "PowerBar",
              "Color_": ["assets/textures/models/bot_%d_%s.png" % (i, c) for i, c in enumerate(BOT_COLOURS)]}
    for name, _, _, _, _ in CONTROLS:
        fields[name] = "Controls/" + name
    fighter = {"name": "Fighter", "components": [
        {"type": "CapsuleMover", "fields": {"height": BOT_HEIGHT, "radius": 0.9, "center": [0, BOT_HEIGHT / 2, 0]}},
        {"type": "practicePlayer", "fields": fields}],
        "children": [{"name": "Model", "components": [
            {"type": "SkinnedModel", "fields": {"model": facts.hero_model(facts.BOT),
                                                "clip_library": CLIPS, "cast_shadow": True}},
            {"type": "Animator", "fields": {"controller": "assets/anim/player.json"}}]}]}
    # Right of the overlay, between the Skip button and the strike buttons (screen right is world +x),
    # facing the middle of the screen.
    return {"name": "Spot", "position": [9, 0, 0], "euler": [0, -90, 0], "children": [fighter]}


def practice_scene():
    follow = facts.FIGHT_CAMERA_FOLLOW
    return {"objects": [
        {"name": "Guide", "components": [{"type": "GUIDE", "fields": {
            "Hint_Tex": [tex("ui/hint_%02d" % i) for i in range(13)],
            "HowToPlay": tex("ui/how_to_play"),
            "gui_": "assets/skins/practice.json#Label",
            "gui_Skip": "assets/skins/practice.json#Skip",
            "B_Skip": tex("ui/skip"),
            "combo_Tex": tex("ui/combo_meter"),
        }}]},
        # Read only for the special meter; kept disabled so that it draws no HUD and runs no clock.
        {"name": "PowerBar", "components": [{"type": "PowerBar", "enabled": False}]},
        {"name": "Controls", "children": [touch_button(*c) for c in CONTROLS]},
        {"name": "Stage", "components": [{"type": "SkinnedModel", "fields": {
            "model": facts.arena_model("dojo")}}],
         # The floor node of the dojo carries the ground the fighter stands on.
         "children": [{"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [80, 2, 16]}}]}]},
        practice_fighter(),
        # The fight scenes' view of the stage, and the dojo's own light, as in the fights.
        camera([0, follow["height"], follow["Camposition"]], {"orthographic": True,
               "orthographic_size": facts.FIGHT_CAMERA_SIZE}, euler=(facts.FIGHT_CAMERA_PITCH, 0, 0)),
        stage_light("dojo"),
    ]}


GALLERY_CARDS = HEROES + [facts.SHADOW]


def gallery_scene():
    """A strip of fighter cards that one finger drags and flicks sideways, under a camera where one
    world unit is one pixel of the 1280 x 800 screen (the scroller's end stops count in pixels)."""
    # The first card opens at the left edge; the strip's end stops (-780 .. 595) reach the last one.
    cards = [{"name": "Card%d" % i, "position": [-470 + 340 * i, -20, 0], "scale": [300, 400, 1], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "quad", "texture": tex("screens/portrait_" + hero),
                                            "unlit": True, "transparent": True}}]}
             for i, hero in enumerate(GALLERY_CARDS)]
    return {"objects": [
        camera([0, 0, -100], {"orthographic": True, "orthographic_size": 400, "far_clip": 400}),
        {"name": "Strip", "components": [{"type": "ScrollBar"}], "children": cards},
        {"name": "Nav", "components": [{"type": "ExtrasWayBack"}]},
        {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [
            node("Title", [at(0, 40, 1280, 90), text("GALLERY", 80, GOLD)]),
            node("Hint", [at(0, 700, 1280, 50), text("Drag or flick the strip", 30, MIST, font="body")]),
            button("Back", at(40, -130, 320, 100, anchor=(0, 1)), "ui/panel_btn_back",
                   [call("Nav", "BackToExtras", "ExtrasWayBack")]),
        ]},
    ]}


def write_all(write):
    """Writes every menu scene; returns the catalogue entries after the ladders, in build order."""
    write("assets/scenes/Startup.json", startup_scene())
    for name in ["Main", "MainDup"]:
        write("assets/scenes/%s.json" % name, store_scene())
    write("assets/scenes/Testing.json", practice_scene())
    write("assets/scenes/MenuClassic.json", classic_menu_scene())
    write("assets/scenes/Gallery.json", gallery_scene())
    return [{"name": n, "file": "assets/scenes/%s.json" % n}
            for n in ["Main", "MainDup", "Testing", "MenuClassic", "Gallery"]]
