"""Review sheets of the generated models, drawn by our own software renderer from the .glb
files themselves (clips applied by joint name, as the engine does). Writes docs/art/models/*.png."""
import math
import os
import sys
import numpy as np

from .. import facts
from .glb_reader import GlbFile, PosedModel
from .mathutil import rot_y
from .png_io import write_png
from .rasterizer import Camera, Renderer, draw_text, draw_dot

MODELS = os.path.join(facts.REPO, "assets", "models")
SHEETS = os.path.join(facts.REPO, "docs", "art", "models")
HERO_NAMES = facts.HEROES


def save_sheet(name, img):
    """Review sheets are posterised to 32 levels a channel: they stay small in the repository."""
    write_png(os.path.join(SHEETS, name), np.asarray(img, dtype=np.uint8) & 0xF8)


def placed(x=0.0, yaw=0.0, y=0.0, z=0.0):
    m = np.eye(4)
    m[:3, :3] = rot_y(yaw)
    m[:3, 3] = (x, y, z)
    return m


def render(models, cam, background=(46, 50, 60), light=(-0.4, 0.8, -0.7), ambient=0.4, outline=True):
    r = Renderer(cam, background, light, ambient)
    for m in models:
        r.draw(m.triangles())
    return r.finish(outline)


def hero_sheet():
    heroes = [GlbFile(os.path.join(MODELS, "heroes", n + ".glb")) for n in HERO_NAMES]
    clips = GlbFile(os.path.join(MODELS, "clips", "fighter_moves.glb"))
    cw, ch = 200, 260
    sheet = np.zeros((ch * 3 + 20, cw * 5, 3), dtype=np.uint8)
    views = [("FRONT", (0, 4.0, 40), (0, 0, -1)), ("SIDE", (40, 4.0, 0), (-1, 0, 0)),
             ("IDLE", (0, 4.0, -40), (0, 0, 1))]
    for row, (label, eye, fwd) in enumerate(views):
        for col, f in enumerate(heroes):
            m = PosedModel(f)
            if label == "IDLE":
                m.world = placed(yaw=-90)
                m.apply(clips.sample("Idle", 0.0))
            cam = Camera(eye, fwd, (0, 1, 0), 4.4, cw, ch)
            light = -cam.fwd * 0.7 + cam.up * 0.8 - cam.right * 0.4
            img = render([m], cam, light=light)
            draw_text(img, 6, 6, "%s %s" % (HERO_NAMES[col], label), (230, 230, 230))
            sheet[row * ch:(row + 1) * ch, col * cw:(col + 1) * cw] = img
    save_sheet("heroes.png", sheet)


def move_sheet(clip_file, names, out_name, hero="takio", frames=5, cw=150, ch=170):
    f = GlbFile(os.path.join(MODELS, "heroes", hero + ".glb"))
    clips = GlbFile(clip_file)
    rows = []
    for name in names:
        anim = clips.animation(name)
        ex = anim.get("extras", {})
        length = clips.length(name)
        hit = ex.get("hit_time")
        times = list(np.linspace(0, length, frames))
        if hit is not None:
            times[int(np.argmin([abs(t - hit) for t in times]))] = hit
        row = np.zeros((ch, cw * frames + 150, 3), dtype=np.uint8)
        row[:] = (24, 26, 30)
        label = "%s %.2fS%s" % (name, length, " LOOP" if ex.get("loop") else "")
        draw_text(row, 4, 8, name[:17], (240, 240, 240))
        draw_text(row, 4, 24, "%.2fS %s" % (length, "LOOP" if ex.get("loop") else ""), (180, 180, 180))
        if hit is not None:
            draw_text(row, 4, 40, "HIT %.2f" % hit, (255, 120, 100))
        if ex.get("move_codes"):
            draw_text(row, 4, 56, "CODE " + " ".join(str(c) for c in ex["move_codes"])[:12], (150, 200, 255))
        for i, t in enumerate(times):
            m = PosedModel(f, placed(yaw=-90))
            m.apply(clips.sample(name, t))
            cam = Camera((0, 3.8, -40), (0, 0, 1), (0, 1, 0), 5.2, cw, ch)
            img = render([m], cam)
            if hit is not None and abs(t - hit) < 1e-6:
                img[:3], img[-3:], img[:, :3], img[:, -3:] = (230, 60, 50), (230, 60, 50), (230, 60, 50), (230, 60, 50)
                limb = ex.get("strike_limb")
                if limb:
                    p = cam.project(m.node_position(limb)[None, :])[0]
                    draw_dot(img, p[0], p[1], (255, 230, 40), 3)
            draw_text(img, 4, ch - 14, "%.2f" % t, (200, 200, 200))
            row[:, 150 + i * cw:150 + (i + 1) * cw] = img
        rows.append(row)
        del label
    sheet = np.concatenate(rows, axis=0)
    save_sheet(out_name, sheet)


def main(which):
    os.makedirs(SHEETS, exist_ok=True)
    if "arenas" in which:
        arena_sheet()
    if "showcase" in which:
        showcase_sheet()
    if "effects" in which:
        effects_sheet()
    if "heroes" in which:
        hero_sheet()
    if "moves" in which:
        clips = os.path.join(MODELS, "clips", "fighter_moves.glb")
        names = GlbFile(clips).animation_names()
        half = (len(names) + 1) // 2
        move_sheet(clips, names[:half], "moves_1.png")
        move_sheet(clips, names[half:], "moves_2.png")
        show = os.path.join(MODELS, "clips", "showcase_moves.glb")
        move_sheet(show, GlbFile(show).animation_names(), "showcase_moves.png", frames=4, cw=120, ch=140)






def arena_sheet():
    clips = GlbFile(os.path.join(MODELS, "clips", "fighter_moves.glb"))
    pairs = {"dojo": ("takio", "karia"), "street": ("kwame", "bruno"), "rooftop": ("sena", "takio"),
             "temple": ("karia", "kwame")}
    tiles = []
    for arena, (p1, p2) in pairs.items():
        stage = PosedModel(GlbFile(os.path.join(MODELS, "arenas", arena + ".glb")))
        sc = stage.f.doc["scenes"][0]["extras"]
        a = PosedModel(GlbFile(os.path.join(MODELS, "heroes", p1 + ".glb")), placed(x=sc["player_spawn"][0] - 2.2, yaw=-90))
        b = PosedModel(GlbFile(os.path.join(MODELS, "heroes", p2 + ".glb")), placed(x=sc["enemy_spawn"][0] + 2.2, yaw=90))
        a.apply(clips.sample("Attack2", 0.17))
        b.apply(clips.sample("Idle", 0.6))
        light = -np.array(sc["lighting"]["sun_direction"])
        amb = float(np.mean(sc["lighting"]["ambient"]))
        # the fight camera's size, at its following height, looking down +z (a little less steeply)
        pitch = math.radians(3.0)
        follow = facts.FIGHT_CAMERA_FOLLOW
        cam = Camera((0, float(follow["height"]), follow["Camposition"]), (0, -math.sin(pitch), math.cos(pitch)),
                     (0, 1, 0), facts.FIGHT_CAMERA_SIZE, 720, 324)
        img = render([stage, a, b], cam, background=tuple(int(255 * c) for c in sc["lighting"]["sky"]),
                     light=light, ambient=amb)
        draw_text(img, 8, 8, arena, (255, 255, 255))
        tiles.append(img)
    save_sheet("arenas.png", np.concatenate(tiles, axis=0))


def showcase_sheet():
    att = GlbFile(os.path.join(MODELS, "showcase", "attacker.glb"))
    dfn = GlbFile(os.path.join(MODELS, "showcase", "defender.glb"))
    clips = GlbFile(os.path.join(MODELS, "clips", "showcase_moves.glb"))
    bot = GlbFile(os.path.join(MODELS, "heroes", "bot.glb"))
    cw, ch = 220, 240
    tiles = []
    for label, clip, t in (("ATTACKER GEAR", "Idle_2", 0.0), ("CLINCH1", "Clinch1", 0.55), ("KICK6", "Kick6", 0.3)):
        a = PosedModel(att, placed(x=2.0, yaw=-90))
        d = PosedModel(dfn, placed(x=-2.6, yaw=90))
        a.apply(clips.sample(clip, t))
        d.apply(clips.sample("GetHit6" if clip == "Clinch1" else "Idle2", t))
        img = render([a, d], Camera((0, 4.0, -40), (0, 0, 1), (0, 1, 0), 4.8, cw, ch))
        draw_text(img, 4, 4, label, (240, 240, 240))
        tiles.append(img)
    b = PosedModel(bot, placed(yaw=180))
    b.apply(GlbFile(os.path.join(MODELS, "clips", "fighter_moves.glb")).sample("Idle", 0.0))
    img = render([b], Camera((0, 4.0, -40), (0, 0, 1), (0, 1, 0), 4.6, cw, ch), light=(0.3, 0.8, -0.7))
    draw_text(img, 4, 4, "BOT", (240, 240, 240))
    tiles.append(img)
    save_sheet("showcase.png", np.concatenate(tiles, axis=1))


def effects_sheet():
    tiles = []
    for name in ("hit_spark", "block_flash", "smoke"):
        f = GlbFile(os.path.join(MODELS, "effects", name + ".glb"))
        anim = f.animation_names()[0]
        length = f.length(anim)
        for t in np.linspace(0, length, 4, endpoint=name == "smoke")[1:] if name != "smoke" else [0.0, 0.8]:
            m = PosedModel(f, placed(y=-4.5 if name == "smoke" else 0.0))
            m.apply(f.sample(anim, t))
            img = render([m], Camera((0, 0.5, -40), (0, 0, 1), (0, 1, 0), 2.2 if name != "smoke" else 3.2, 120, 120),
                         background=(30, 30, 36), outline=False)
            draw_text(img, 3, 3, "%s %.2f" % (name[:5], t), (220, 220, 220), 1)
            tiles.append(img)
    save_sheet("effects.png", np.concatenate(tiles, axis=1))


if __name__ == "__main__":
    main(sys.argv[1:] or ["heroes", "moves", "arenas", "showcase", "effects"])
