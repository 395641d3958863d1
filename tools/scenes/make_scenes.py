#!/usr/bin/env python3
"""Writes the fight scenes of the five ladders, their shared templates and the scene catalogue.

Every ladder scene is a short file: the match template, the arena, the fighters, with the values
that differ per fight (portraits of the two fighters, the stage). Run from the project root:
    python3 tools/scenes/make_scenes.py
"""
import json
import os

import menu_scenes

HEROES = ["takio", "karia", "bruno", "sena", "kwame"]
LETTERS = "abcde"
# A ladder's four fights do not all look the same: stages cycle through the arenas.
STAGES = ["dojo", "street", "rooftop", "temple"]
ROUND_LENGTH = 60.0


def tex(path):
    return "assets/textures/" + path + ".png"


def snd(path):
    return "assets/sounds/" + path + ".ogg"


def banner(name, picture, position, scale):
    return {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [{"type": "MeshRenderer", "fields": {
            "primitive": "quad", "texture": tex(picture), "transparent": True, "unlit": True, "sort_order": 10}}],
    }


def match_template():
    """The match controller with its sound source, the banners, the camera and the light."""
    controller = {
        "name": "Controller",
        "components": [
            {"type": "AudioSource"},
            {"type": "PowerBar", "enabled": False, "fields": {
                "gui": "assets/skins/fight.json",
                "LvlCompleteSkinn": "assets/skins/fight.json",
                "p1_progressBarEmpty": tex("hud/p1_bar_empty"),
                "p1_progressBarFull": tex("hud/p1_bar_health"),
                "p1_powerBarFull": tex("hud/p1_bar_special"),
                "Bot1_Tex": tex("hud/frame_p1_takio"),
                "p2_progressBarEmpty": tex("hud/p2_bar_empty"),
                "p2_progressBarFull": tex("hud/p2_bar_health"),
                "p2_powerBarFull": tex("hud/p2_bar_special"),
                "Bot2_Tex": tex("hud/frame_p2_karia"),
                "P1_power": 1, "P2_power": 0,
                "p1_img": tex("screens/portrait_takio"), "p2_img": tex("screens/portrait_karia"),
                "p3_img": tex("screens/portrait_bruno"), "p4_img": tex("screens/portrait_sena"),
                "p5_img": tex("screens/portrait_kwame"),
                "vs_img": tex("ui/vs_emblem"), "vs_bg": tex("screens/vs_bg"),
                "Fight_Tex": "Banners/Fight", "Win_Tex": "Banners/RoundWon", "Lose_Tex": "Banners/RoundLost",
                "R1_Tex": ["Banners/Round1", "Banners/Round2", "Banners/Round3"],
                "cam_pos": "Camera",
                "S_Round": [snd("announcer/round_1"), snd("announcer/round_2"), snd("announcer/round_final")],
                "S_Fight": snd("announcer/fight"), "S_Lose": snd("announcer/round_lost"), "S_Win": snd("announcer/round_won"),
                "pause_Tex": tex("screens/pause_panel"), "pause_bg": tex("screens/pause_bg"),
                "style": "assets/skins/picture_buttons.json",
                "Resume": tex("ui/btn_resume"), "Restart": tex("ui/btn_restart"),
                "Menu": tex("ui/btn_menu"), "Next": tex("ui/btn_next"),
                "gui_style": "assets/skins/fight.json#Clock",
                "Timer": ROUND_LENGTH,
                "End_Texture": tex("screens/end_ladder"),
                "LevelComplete": tex("screens/level_complete_bg"),
            }},
        ],
    }
    # Banners stand between the camera and the fighters; the round banner slides in from the left,
    # the others pop up from nothing in front of the camera.
    banners = {
        "name": "Banners",
        "children": [
            banner("Round1", "hud/banner_round1", [-60, 3, -10], [9, 3, 1]),
            banner("Round2", "hud/banner_round2", [-60, 3, -10], [9, 3, 1]),
            banner("Round3", "hud/banner_round3", [-60, 3, -10], [9, 3, 1]),
            banner("Fight", "hud/banner_fight", [0, 3, -10], [0.01, 0.01, 0.1]),
            banner("RoundWon", "hud/banner_round_won", [0, 3, -10], [0.01, 0.01, 0.1]),
            banner("RoundLost", "hud/banner_round_lost", [0, 3, -10], [0.01, 0.01, 0.1]),
        ],
    }
    camera = {
        "name": "Camera",
        "position": [0, 1, -51],
        "components": [
            {"type": "Camera", "fields": {"orthographic": True, "orthographic_size": 9.86, "near_clip": 0.3,
                                          "far_clip": 200, "clear_color": [0.05, 0.06, 0.1, 1]}},
            {"type": "AudioSource"},
        ],
    }
    light = {"name": "Sun", "euler": [50, -30, 0], "components": [
        {"type": "Light", "fields": {"color": [1, 0.96, 0.9, 1], "intensity": 1.1, "ambient_color": [0.42, 0.44, 0.5, 1]}}]}
    return {"object": {"name": "Match", "children": [controller, banners, camera, light]}}


def stand_in_template():
    return {"object": {"name": "Fighters", "components": [
        {"type": "StandInFighters", "fields": {"strike": 0.12}}]}}


def ladder_scene(hero, fight):
    others = [h for h in range(1, 6) if h != hero]
    opponent = others[fight]
    return {"objects": [
        {"template": "assets/templates/fight_match.json", "overrides": {
            "Controller#PowerBar.Bot1_Tex": tex("hud/frame_p1_" + HEROES[hero - 1]),
            "Controller#PowerBar.Bot2_Tex": tex("hud/frame_p2_" + HEROES[opponent - 1]),
        }},
        {"template": "assets/templates/standin_fighters.json", "overrides": {
            "#StandInFighters.powerBar": "Match/Controller"}},
    ]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    write("assets/templates/fight_match.json", match_template())
    write("assets/templates/standin_fighters.json", stand_in_template())
    scenes = [{"name": "Startup", "file": "assets/scenes/Startup.json"}]
    for hero in range(1, 6):
        for fight in range(4):
            name = "Level%s%d" % (LETTERS[hero - 1], fight)
            write("assets/scenes/%s.json" % name, ladder_scene(hero, fight))
            scenes.append({"name": name, "file": "assets/scenes/%s.json" % name})
    scenes += menu_scenes.write_all(write)
    write("assets/build.json", {"scenes": scenes})


if __name__ == "__main__":
    main()
