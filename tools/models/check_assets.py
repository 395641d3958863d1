"""Checks the generated files against what the game's code and scenes rely on: required clip and
node names, the crouch curves, budgets, and that every strike is out at its hit frame."""
import os
import sys
import numpy as np

from .. import facts
from .glb_reader import GlbFile, PosedModel
from .skeleton import SKELETON

REPO = facts.REPO
M = os.path.join(REPO, "assets", "models")
HEROES = facts.HEROES
FIGHT_CLIPS = ["Idle", "LookAround", "Hit1", "Hit2", "Hit3", "Attack1", "Attack2", "Attack3", "SimplePunch", "Walk",
               "Jump", "Fall", "walkBackward", "Crouch", "DownPunch", "ForwardPunch", "BackKick", "ForwardKick",
               "Block", "LowBlock", "BackBlock", "KickForward", "Combo", "SpecialAttack1", "Die", "Win", "Greet",
               "ShakeOff"]
LEGACY_CLIPS = ["Clinch1", "GetHit6", "Punch1", "Punch2", "Punch3", "Punch4", "GetHit1", "GetHit2", "GetHit3",
                "GetHit4", "GetHit5", "Kick1", "Kick2", "Kick3", "Kick4", "Kick5", "Kick6", "Block1", "Block2",
                "Block3", "Submission1", "GetHitSubMission1", "Stunt1", "Celebrate1", "Idle1", "Idle2", "Idle_1",
                "Idle_2", "Die1", "Die2", "Die3", "Dodge1", "Dodge2", "Dodge3", "WalkForward1", "WalkBackward1",
                "WalkRightward", "WalkLeftWard1", "GetHit", "Die"]
CAMERA_CLIPS = ["CameraSubmission1", "CameraStunt1", "CameraCelebrate1", "CameraDie1", "CameraDie2", "CameraDie3",
                "camera"]
EQUIPMENT = ["HandR", "HandL", "Body", "Belt", "Thigh1", "Thigh2", "Knee1", "Knee2", "Knee3", "Knee4"]


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def expect(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL:", what)


def triangles(f):
    n = 0
    for m in f.doc.get("meshes", []):
        for p in m["primitives"]:
            n += f.doc["accessors"][p["indices"]]["count"] // 3
    return n


def main():
    c = Checks()
    limbs = {"L_Hand": "L_HandJoint", "R_Hand": "R_HandJoint", "L_Foot": "L_FootJoint", "R_Foot": "R_FootJoint"}
    hero_sizes = []
    for h in HEROES + [facts.BOT]:
        path = os.path.join(M, "heroes", h + ".glb")
        f = GlbFile(path)
        size = os.path.getsize(path)
        hero_sizes.append(size)
        c.expect(size < 600 * 1024, "%s is %d bytes (limit 600 KB)" % (h, size))
        c.expect(triangles(f) < 6000, "%s has %d triangles (limit 6000)" % (h, triangles(f)))
        c.expect(len(f.doc.get("images", [])) <= 2, "%s uses more than two textures" % h)
        c.expect(all(n in f.names for n in SKELETON.names), "%s lacks joints of the shared skeleton" % h)
        for limb, joint in limbs.items():
            ok = limb in f.names and f.names[f.parent[f.names.index(limb)]] == joint
            c.expect(ok, "%s: limb node %s is not a child of %s" % (h, limb, joint))
        skin = f.doc["skins"][0]
        c.expect([f.names[j] for j in skin["joints"]] == SKELETON.names, "%s: skin joints differ" % h)
        m = PosedModel(f)
        feet = min(t[0][:, :, 1].min() for t in m.triangles())
        c.expect(abs(feet) < 0.05, "%s: feet at y %.3f, not on the floor" % (h, feet))
    bot = GlbFile(os.path.join(M, "heroes", facts.BOT + ".glb"))
    costume = [n for n in bot.nodes if n["name"] == "Bot_Costume"]
    c.expect(len(costume) == 1 and len(bot.doc["meshes"][costume[0]["mesh"]]["primitives"]) == 1,
             "bot: one node Bot_Costume with one primitive")
    for i, colour in enumerate(facts.BOT_COLOURS):
        p = os.path.join(REPO, "assets", "textures", "models", "bot_%d_%s.png" % (i, colour))
        c.expect(os.path.exists(p), "missing costume texture %s" % p)

    lib = GlbFile(os.path.join(M, "clips", "fighter_moves.glb"))
    names = lib.animation_names()
    for n in FIGHT_CLIPS:
        c.expect(n in names, "fighter_moves lacks %s" % n)
    for n in names:
        ex = lib.animation(n).get("extras", {})
        c.expect("loop" in ex and "hit_time" in ex, "%s lacks loop/hit_time extras" % n)
        ex_len = lib.length(n)
        if ex.get("hit_time") is not None:
            c.expect(0 < ex["hit_time"] < ex_len, "%s: hit time outside the clip" % n)
            strikes = list(zip(ex.get("hits", []), ex.get("hit_limbs", [])))
            if not strikes and ex.get("strike_limb"):
                strikes = [(ex["hit_time"], ex["strike_limb"])]
            for at, limb in strikes:
                m = PosedModel(GlbFile(os.path.join(M, "heroes", "takio.glb")))
                m.apply(lib.sample(n, at))
                reach = m.node_position(limb)[2]
                c.expect(reach > 2.8, "%s: %s only %.2f in front at the hit %.2f" % (n, limb, reach, at))
        if not ex.get("loop") and n not in ("Fall", "Die", "Win") and ex.get("hit_time") is not None:
            # A chain of hits (the combo) may take longer than a single strike, so that it can be read.
            limit = 1.7 if len(ex.get("hits", [])) > 1 else 1.35
            c.expect(ex_len <= limit, "%s is %.2f s long" % (n, ex_len))
    crouch = lib.animation("Crouch").get("extras", {}).get("curves", {})
    c.expect("ColliderHeight" in crouch and "ColliderCenter" in crouch, "Crouch lacks its capsule curves")
    show = GlbFile(os.path.join(M, "clips", "showcase_moves.glb")).animation_names()
    for n in LEGACY_CLIPS:
        c.expect(n in show, "showcase_moves lacks %s" % n)
    rig = GlbFile(os.path.join(M, "showcase", "camera_rig.glb"))
    for n in CAMERA_CLIPS:
        c.expect(n in rig.animation_names(), "camera rig lacks %s" % n)
    att = GlbFile(os.path.join(M, "showcase", "attacker.glb"))
    for n in EQUIPMENT + ["VuKhi", "head"]:
        c.expect(n in att.names, "attacker lacks node %s" % n)
    c.expect("head" in GlbFile(os.path.join(M, "showcase", "defender.glb")).names, "defender lacks node head")

    fx = sum(os.path.getsize(os.path.join(M, "effects", e)) for e in os.listdir(os.path.join(M, "effects")))
    for a in sorted(os.listdir(os.path.join(M, "arenas"))):
        f = GlbFile(os.path.join(M, "arenas", a))
        for n in ("PlayerSpawn", "Wall_Left", "Wall_Right", "Floor"):
            c.expect(n in f.names, "%s lacks node %s" % (a, n))
        light = f.doc["scenes"][0].get("extras", {}).get("lighting", {})
        c.expect({"ambient", "sun_direction", "sun_color"} <= set(light), "%s lacks lighting extras" % a)
        scene = os.path.getsize(os.path.join(M, "arenas", a)) + sum(sorted(hero_sizes)[-2:]) + fx + \
            os.path.getsize(os.path.join(M, "clips", "fighter_moves.glb"))
        c.expect(scene < 4 * 1024 * 1024, "%s: fight scene assets are %d bytes" % (a, scene))
    print("%d passed, %d failed" % (c.passed, c.failed))
    return 1 if c.failed else 0


if __name__ == "__main__":
    sys.exit(main())
