"""Rebuilds every model, clip library, arena and effect of the game. Run by build.sh."""
import json
import os

from .. import facts
from . import arenas
from . import doc_writer
from . import effects
from . import fight_moves
from . import showcase_moves
from .bot_builder import build_bot
from .camera_rig import build_camera_rig
from .clip_library import write_library
from .heroes import HEROES
from .hero_builder import build_hero
from .showcase_builder import build_attacker, build_defender

REPO = facts.REPO
OUT = os.path.join(REPO, "assets", "models")
TEX = os.path.join(REPO, "assets", "textures", "models")


def out(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def clear_outputs():
    """Everything in these folders is generated: start from empty so nothing stale survives."""
    for folder, suffix in ((OUT, ".glb"), (TEX, ".png")):
        for root, _, names in os.walk(folder):
            for n in names:
                if n.endswith(suffix):
                    os.remove(os.path.join(root, n))


def main():
    clear_outputs()
    os.makedirs(TEX, exist_ok=True)
    rows = []

    def add(rel, size, tris=None, extra=None):
        rows.append({"file": "assets/models/" + rel, "bytes": size, "triangles": tris, **(extra or {})})

    for hero in HEROES:
        rel = "heroes/%s.glb" % hero["name"].lower()
        size, tris = build_hero(hero, out(rel))
        add(rel, size, tris, {"hero": hero["number"], "height": facts.hero_height(hero["name"].lower())})
    size, tris, files = build_bot(out("heroes/bot.glb"), TEX)
    add("heroes/bot.glb", size, tris, {"costume_textures": files})

    fight = fight_moves.clips()
    size, _ = write_library(fight, out("clips/fighter_moves.glb"), "FighterMoves")
    add("clips/fighter_moves.glb", size, extra={"clips": [c.name for c in fight]})
    show = showcase_moves.clips()
    size, _ = write_library(show, out("clips/showcase_moves.glb"), "ShowcaseMoves")
    add("clips/showcase_moves.glb", size, extra={"clips": [c.name for c in show]})

    takio = next(h for h in HEROES if h["name"] == "Takio")
    kwame = next(h for h in HEROES if h["name"] == "Kwame")
    size, tris = build_attacker(takio, out("showcase/attacker.glb"))
    add("showcase/attacker.glb", size, tris)
    size, tris = build_defender(kwame, out("showcase/defender.glb"))
    add("showcase/defender.glb", size, tris)
    add("showcase/camera_rig.glb", build_camera_rig(out("showcase/camera_rig.glb")))

    for make in arenas.ARENAS:
        arena = make()
        rel = "arenas/%s.glb" % arena.name.lower()
        size, tris = arena.write(out(rel))
        add(rel, size, tris, {"walls": arena.walls})

    add("effects/hit_spark.glb", effects.hit_spark(out("effects/hit_spark.glb")))
    add("effects/block_flash.glb", effects.block_flash(out("effects/block_flash.glb")))
    add("effects/smoke.glb", effects.smoke_effect(out("effects/smoke.glb")))

    clip_rows = []
    for lib, clips in (("fighter_moves", fight), ("showcase_moves", show)):
        for c in clips:
            reach = None
            if c.hit_time is not None and c.limb:
                p = c.world_at(c.hit_time)[c.limb]
                reach = [round(float(p[2]), 2), round(float(p[1]), 2)]
            clip_rows.append({"library": lib, "name": c.name, "length": c.length, "loop": c.loop,
                              "hit_time": c.hit_time, "hits": c.hits, "limb": c.limb, "hit_limbs": c.hit_limbs,
                              "codes": c.codes,
                              "note": c.note, "reach": reach})
    manifest = {"files": rows, "clips": clip_rows}
    with open(os.path.join(OUT, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1, default=list)
        f.write("\n")
    manifest = json.loads(json.dumps(manifest, default=list))
    os.makedirs(os.path.join(REPO, "docs", "art"), exist_ok=True)
    doc_writer.write(os.path.join(REPO, "docs", "art", "models.md"), manifest)
    for r in rows:
        print("%-36s %9d bytes %s" % (r["file"], r["bytes"], "" if r["triangles"] is None else "%5d tris" % r["triangles"]))


if __name__ == "__main__":
    main()
