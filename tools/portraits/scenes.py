"""Writes the portrait studio: one scene per hero, shot and backdrop, plus the scene catalogue.

Each hero stands alone in front of a flat backdrop, posed in a clip at a fixed time; every shot is
rendered twice, over black and over white, so that matte.py can recover exact coverage (the soft
anti-aliased edges included) from the difference.

Usage: python3 -m tools.portraits.scenes ROOT   (writes ROOT/assets/build.json and ROOT/assets/scenes/*.json)
"""
import json
import os
import sys

from .. import facts
from .shots import HEROES, SHOTS, BACKDROPS, scene_name

CLIPS = facts.FIGHT_CLIPS


def hero_scene(hero, shot, backdrop):
    camera = {
        "name": "Camera",
        "tag": "MainCamera",
        "position": shot.camera_position(hero),
        "euler": shot.camera_euler(),
        "components": [{"type": "Camera", "fields": {
            "orthographic": False,
            "field_of_view": shot.fov,
            "near_clip": 1.0,
            "far_clip": 100.0,
            "clear_color": BACKDROPS[backdrop],
            "clear_flags": "color"}}],
    }
    # a warm key from the upper left of the camera; the ambient fill keeps the shadow side readable
    light = {
        "name": "Key",
        "euler": [32, 28, 0],
        "components": [{"type": "Light", "fields": {
            "color": [1.0, 0.95, 0.88, 1.0],
            "intensity": 0.85,
            "ambient_color": [0.42, 0.44, 0.52, 1.0],
            "shadow_strength": 0.0}}],
    }
    fighter = {
        "name": "Hero",
        # the hero faces +z; turned round (and a little aside) it faces the camera at -z
        "euler": [0, 180 + shot.yaw, 0],
        "components": [
            {"type": "SkinnedModel", "fields": {
                "model": facts.hero_model(hero),
                "clip_library": [CLIPS],
                "cast_shadow": False}},
            {"type": "LegacyAnimation", "fields": {
                "clip": shot.clip, "play_automatically": True, "wrap_mode": "clamp_forever"}}],
    }
    return {"objects": [camera, light, fighter]}


def main():
    root = sys.argv[1]
    scenes_dir = os.path.join(root, "assets", "scenes")
    os.makedirs(scenes_dir, exist_ok=True)
    catalogue = []
    for hero in HEROES:
        for shot in SHOTS:
            for backdrop in BACKDROPS:
                name = scene_name(hero, shot, backdrop)
                path = "assets/scenes/%s.json" % name
                with open(os.path.join(root, path), "w") as f:
                    json.dump(hero_scene(hero, shot, backdrop), f, indent=1)
                catalogue.append({"name": name, "file": path})
    with open(os.path.join(root, "assets", "build.json"), "w") as f:
        json.dump({"scenes": catalogue}, f, indent=1)


if __name__ == "__main__":
    main()
