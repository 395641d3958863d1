"""Writes the scenes of every review sheet into a temporary game root, with the render jobs and the
sheet layouts that compose.py tiles.

usage: python3 -m tools.sheets.plan ROOT REPO
  ROOT/assets/scenes/*.json, ROOT/assets/build.json  the scenes (the other asset folders are links)
  ROOT/jobs.txt      one render a line: SCENE WIDTHxHEIGHT CELL.png
  ROOT/sheets.json   the sheets: rows of cells with captions
"""
import json
import os
import sys

from .. import facts
from .scene_parts import (ARENAS, CLIPS, FACE_CAMERA, FACE_LEFT, FACE_RIGHT, HEROES, SHOWCASE_CLIPS,
                          camera, fighter, ground_guides, light, model_object)

BACKDROP = (0.16, 0.18, 0.22)
PX_PER_UNIT = 15            # move cells: one scale for every clip, so poses compare
MOVE_VIEW = (-6.0, 6.5, -0.6, 9.4)  # x from, x to, y from, y to (the fighter at 0 faces +x)
HERO_CELL = (238, 255)
ARENA_SIZE = (576, 324)     # the fight camera on a 16:9 screen


class Plan:
    def __init__(self, root):
        self.root = root
        self.scenes = []
        self.jobs = []
        self.sheets = []
        os.makedirs(os.path.join(root, "assets", "scenes"), exist_ok=True)
        os.makedirs(os.path.join(root, "cells"), exist_ok=True)

    def shot(self, name, objects, size):
        """A scene rendered once at the run's first frame; returns the cell's file."""
        with open(os.path.join(self.root, "assets", "scenes", name + ".json"), "w") as f:
            json.dump({"objects": objects}, f, indent=1, sort_keys=True)
        self.scenes.append({"name": name, "file": f"assets/scenes/{name}.json"})
        cell = os.path.join(self.root, "cells", name + ".png")
        self.jobs.append(f"{name} {size[0]}x{size[1]} {cell}")
        return cell

    def write(self):
        with open(os.path.join(self.root, "assets", "build.json"), "w") as f:
            json.dump({"scenes": self.scenes}, f, indent=1)
        with open(os.path.join(self.root, "jobs.txt"), "w") as f:
            f.write("\n".join(self.jobs) + "\n")
        with open(os.path.join(self.root, "sheets.json"), "w") as f:
            json.dump(self.sheets, f, indent=1)


def key_times(clip):
    """Six frames: start, wind-up, the hit, hold, recovery, end (strikes); evenly spaced otherwise.
    Multi-hit clips show every hit, with the widest gaps split until there are six."""
    length = clip["length"]
    hits = clip.get("hits") or ([clip["hit_time"]] if clip.get("hit_time") is not None else [])
    if len(hits) > 1:
        times = sorted({0.0, length, *hits})
        while len(times) < 6:
            gap = max(range(len(times) - 1), key=lambda i: times[i + 1] - times[i])
            times.insert(gap + 1, (times[gap] + times[gap + 1]) / 2)
    elif hits:
        h = hits[0]
        times = [0.0, h * 0.5, h, h + (length - h) / 3, h + 2 * (length - h) / 3, length]
    elif clip["loop"]:
        times = [length * i / 6 for i in range(6)]
    else:
        times = [length * i / 5 for i in range(6)]
    return [round(t, 4) for t in times], [round(h, 4) for h in hits]


def move_camera(px_per_unit=PX_PER_UNIT):
    x0, x1, y0, y1 = MOVE_VIEW
    size = ((x1 - x0) * px_per_unit, (y1 - y0) * px_per_unit)
    cam = camera((x0 + x1) / 2, (y0 + y1) / 2, (y1 - y0) / 2, BACKDROP)
    return cam, (int(size[0]), int(size[1]))


def clip_rows(plan, clips, library, model, prefix, px_per_unit=PX_PER_UNIT, hidden=()):
    cam, size = move_camera(px_per_unit)
    rows = []
    for clip in clips:
        times, hits = key_times(clip)
        limb = clip.get("limb")
        # A multi-hit clip may name one limb per hit; the others mark their one limb at every hit.
        limb_of = dict(zip(hits, clip.get("hit_limbs") or []))
        cells = []
        for i, t in enumerate(times):
            is_hit = any(abs(t - h) < 1e-4 for h in hits)
            hit_limb = next((l for h, l in limb_of.items() if abs(t - h) < 1e-4), limb)
            marks = [hit_limb] if is_hit and hit_limb else []
            objs = [cam, light(), fighter("Fighter", "takio", (0, 0, 0), FACE_RIGHT, clip["name"], t,
                                          library=library, marks=marks, model=model,
                                          hidden=[n for n in hidden if n not in clip.get("shows", ())])]
            objs += ground_guides(7.5)
            cell = plan.shot(f"{prefix}_{clip['name']}_{i}", objs, size)
            caption = f"{t:.2f} s" + ("  HIT" if is_hit else "") + (f" {hit_limb}" if is_hit and limb_of else "")
            cells.append({"file": cell, "caption": caption, "hit": is_hit})
        label = [clip["name"], f"{clip['length']:.2f} s" + (", loop" if clip["loop"] else "")]
        if clip.get("note"):
            label.append(clip["note"])
        if limb_of:
            label.append("strikes: " + ", ".join(limb_of.values()))
        elif limb:
            label.append(f"strike: {limb}")
        rows.append({"label": label, "cells": cells})
    return rows, size


def hero_sheet(plan, manifest):
    w, h = HERO_CELL
    y0, y1 = -0.5, 9.0
    half = (y1 - y0) / 2
    cam = camera(0, (y0 + y1) / 2, half, BACKDROP)
    views = [("front", FACE_CAMERA, None, 0.0), ("side", FACE_RIGHT, None, 0.0),
             ("guard", FACE_RIGHT, "Idle", 0.5), ("guard, three-quarter", [0, 135, 0], "Idle", 0.5)]
    rows = []
    for view, facing, clip, at in views:
        cells = []
        for hero in HEROES:
            objs = [cam, light(), fighter("Hero", hero, (0, 0, 0), facing, clip, at)] + ground_guides(5)
            cells.append({"file": plan.shot(f"hero_{hero}_{view.replace(', ', '_')}", objs, (w, h)),
                          "caption": hero.capitalize(), "hit": False})
        rows.append({"label": [view], "cells": cells})
    # Faces up close: the painted faces and hair at four times the scale of the rows above.
    heights = {f["file"].split("/")[-1][:-4]: f.get("height", 7.5) for f in manifest["files"]}
    for view, facing in (("face", FACE_CAMERA), ("head, side", FACE_RIGHT)):
        cells = []
        for hero in HEROES:
            top = heights.get(hero, 7.5)
            close = camera(0, top - 0.6 * top / 7.5, 1.2, BACKDROP)
            objs = [close, light(), fighter("Hero", hero, (0, 0, 0), facing)]
            cells.append({"file": plan.shot(f"hero_{hero}_{view.replace(', ', '_')}", objs, (w, h)),
                          "caption": hero.capitalize(), "hit": False})
        rows.append({"label": [view, "close up"], "cells": cells})
    plan.sheets.append({"out": "heroes.png", "title": "Heroes: rest pose front and side, fight guard, faces",
                        "cell": [w, h], "colours": 80, "dither": False, "rows": rows})


def showcase_sheet(plan):
    w, h = HERO_CELL
    y0, y1 = -0.5, 9.0
    cam = camera(0, (y0 + y1) / 2, (y1 - y0) / 2, BACKDROP)
    rows = []
    for who in ("attacker", "defender"):
        path = f"assets/models/showcase/{who}.glb"
        idle = "Idle_2" if who == "attacker" else "Idle2"
        views = [("front", FACE_CAMERA, None, 0.0), ("side", FACE_RIGHT, None, 0.0),
                 (idle, FACE_RIGHT, idle, 0.5), (idle + ", three-quarter", [0, 135, 0], idle, 0.5)]
        cells = []
        for view, facing, clip, at in views:
            objs = [cam, light(), fighter("Hero", None, (0, 0, 0), facing, clip, at, library=SHOWCASE_CLIPS,
                                          model=path)] + ground_guides(5)
            cells.append({"file": plan.shot(f"showcase_{who}_{len(cells)}", objs, (w, h)), "caption": view,
                          "hit": False})
        rows.append({"label": [who, "gear, sabre VuKhi" if who == "attacker" else "plain"], "cells": cells})
    plan.sheets.append({"out": "showcase.png", "title": "Showcase models: the attacker's gear and sabre, the defender",
                        "cell": [w, h], "rows": rows})


def moves_sheets(plan, repo):
    manifest = json.load(open(os.path.join(repo, "assets", "models", "manifest.json")))
    fight = [c for c in manifest["clips"] if c["library"] == "fighter_moves"]
    rows, size = clip_rows(plan, fight, CLIPS, None, "move")
    half = (len(rows) + 1) // 2
    for n, part in enumerate([rows[:half], rows[half:]], start=1):
        plan.sheets.append({"out": f"moves_{n}.png", "cell": list(size), "rows": part,
                            "title": f"Fight clips on Takio ({n}/2): key frames, hit frames in red "
                                     "(red ball: strike limb); yellow tick: the fighter's origin"})
    show = [c for c in manifest["clips"] if c["library"] == "showcase_moves"]
    for clip in show:  # the sabre is hidden until the routine that draws it
        clip["shows"] = ["VuKhi"] if clip["name"] == "Idle_2" else []
    rows, size = clip_rows(plan, show, SHOWCASE_CLIPS, "assets/models/showcase/attacker.glb", "show",
                           px_per_unit=11, hidden=["VuKhi"])
    half = (len(rows) + 1) // 2
    for n, part in enumerate([rows[:half], rows[half:]], start=1):
        plan.sheets.append({"out": f"showcase_moves_{n}.png", "cell": list(size), "rows": part,
                            "title": f"Showcase clips on the showcase attacker ({n}/2)"})


def arena_light(stage):
    lit = facts.stage_lighting(stage)
    return light(lit["sun_euler"], lit["sun_color"], lit["sun_intensity"], lit["ambient"]), lit["sky"]


ARENA_PAIRS = {"dojo": ("takio", "karia"), "street": ("kwame", "bruno"),
               "rooftop": ("sena", "takio"), "temple": ("karia", "kwame")}


def fight_camera(repo):
    """The fight camera of the ladder scenes: its pitch and size from the match template."""
    match = json.load(open(os.path.join(repo, "assets", "templates", "fight_match.json")))
    cam = next(c for c in match["object"]["children"] if c["name"] == "Camera")
    fields = next(c for c in cam["components"] if c["type"] == "Camera")["fields"]
    follow = next(c for c in cam["components"] if c["type"] == "SmoothFollow")["fields"]
    return cam.get("euler", [0, 0, 0])[0], fields["orthographic_size"], follow


def follow_x(player_x, opponent_x, follow):
    """Where the follow settles: ten units toward the opponent, within its bounds."""
    aim = player_x + 10 if player_x < opponent_x else player_x - 10
    return max(follow["Max_Left"], min(follow["Max_Right"], aim))


def arena_sheet(plan, repo):
    rows = []
    pitch, size, follow = fight_camera(repo)
    for arena in ARENAS:
        path = f"assets/models/arenas/{arena}.glb"
        sun, sky = arena_light(arena)
        left, right = ARENA_PAIRS[arena]
        # The camera where the follow holds it over a fighter on the floor.
        def cam(px, ox):
            return camera(follow_x(px, ox, follow), follow["height"], size, sky, z=follow["Camposition"], pitch=pitch)
        stage = model_object("Stage", path)
        spawn = [cam(-6, 6), sun, stage,
                 fighter("Player", left, (-6, 0, 0), FACE_RIGHT, "Idle", 0.3),
                 fighter("Enemy", right, (6, 0, 0), FACE_LEFT, "Idle", 1.1)]
        # In range: origins 4 apart, the player's front kick out, the opponent struck.
        close = [cam(-2, 2), sun, stage,
                 fighter("Player", left, (-2, 0, 0), FACE_RIGHT, "Attack3", 0.24, marks=["L_Foot"]),
                 fighter("Enemy", right, (2, 0, 0), FACE_LEFT, "Hit3", 0.15)]
        cells = [{"file": plan.shot(f"arena_{arena}_spawn", spawn, ARENA_SIZE), "caption": "at the spawns",
                  "hit": False},
                 {"file": plan.shot(f"arena_{arena}_close", close, ARENA_SIZE),
                  "caption": "in range: lead front kick lands", "hit": False}]
        rows.append({"label": [arena, f"{left} v {right}"], "cells": cells})
    plan.sheets.append({"out": "arenas.png",
                        "title": f"Arenas through the fight camera (ortho {size}, pitched {pitch} deg, 16:9)",
                        "cell": [576, 324], "colours": 160, "dither": False, "rows": rows})


EFFECTS = [("hit_spark", "HitSpark", 0.3, (2.6, 5.4, -1.0)), ("block_flash", "BlockFlash", 0.3, (1.6, 5.6, -1.0)),
           ("smoke", "Smoke", 2.4, (0, 0, -1.0))]


def effects_sheet(plan):
    cam, size = move_camera()
    rows = []
    for file, clip, length, where in EFFECTS:
        path = f"assets/models/effects/{file}.glb"
        cells = []
        for i in range(6):
            t = round(length * i / 6 if clip == "Smoke" else length * i / 5, 4)
            effect = fighter("Effect", None, where, (0, 0, 0), clip, t, library=path, shadow=False, model=path)
            objs = [cam, light(), fighter("Fighter", "takio", (0, 0, 0), FACE_RIGHT, "Idle", 0.0), effect]
            objs += ground_guides(7.5)
            cells.append({"file": plan.shot(f"fx_{file}_{i}", objs, size), "caption": f"{t:.2f} s", "hit": False})
        rows.append({"label": [clip, f"{length:.2f} s", f"{file}.glb"], "cells": cells})
    plan.sheets.append({"out": "effects.png", "title": "Effects in front of a fighter", "cell": list(size),
                        "rows": rows})


def main():
    root, repo = sys.argv[1], sys.argv[2]
    plan = Plan(root)
    hero_sheet(plan, json.load(open(os.path.join(repo, "assets", "models", "manifest.json"))))
    showcase_sheet(plan)
    moves_sheets(plan, repo)
    arena_sheet(plan, repo)
    effects_sheet(plan)
    plan.write()


if __name__ == "__main__":
    main()
