"""Legacy clips of the move showcase (attacker, defender, demo fighter). Several reuse the
fight moves under their showcase names; the rest are the showcase's own exchanges."""
from . import fight_moves as fm
from .clip import Clip
from .fight_moves import STANCE, UPRIGHT, ALLPARTS, LYING_BACK, _back, _gait


def renamed(fn, name, **changes):
    c = fn()
    c.name = name
    c.codes = []
    for k, v in changes.items():
        setattr(c, k, v)
    return c


def once(fn, name, length=0.9):
    """A held pose from the fight set played once: into the pose, hold, back to guard."""
    src = fn()
    pose = src.keys[0].pose
    c = Clip(name, length, STANCE, note=src.note + " (once)")
    c.key(0.0)
    c.key(0.15, **{k: pose[k] for k in ALLPARTS})
    c.key(length - 0.3, **{k: pose[k] for k in ALLPARTS})
    _back(c, length, ALLPARTS)
    return c


def jab():
    c = Clip("Punch1", 0.4, STANCE, hit_time=0.12, limb="L_Hand", note="lead jab")
    c.key(0.0)
    c.key(0.12, stop=True, hips=(0.0, -0.45, 0.15), hips_rot=(-35, 0, 0), spine=(-14, 10, 0), head=(35, 6, 0),
          l_clav=(18, 2), l_fist_at=(0.2, 5.6, 3.6), l_elbow=(1, -0.6, 0))
    c.key(0.18, stop=True)
    _back(c, 0.4, ALLPARTS)
    return c


def uppercut():
    c = Clip("Punch4", 0.6, STANCE, hit_time=0.26, limb="R_Hand", note="rear uppercut")
    c.key(0.0)
    c.key(0.12, hips=(0.0, -0.9, 0.0), hips_rot=(-40, 0, 0), spine=(-14, 18, 0), r_fist=(-0.3, 0.1, 0.8),
          r_elbow=(-1, -1, 0))
    c.key(0.26, stop=True, hips=(0.0, -0.2, 0.3), hips_rot=(10, 0, 0), spine=(14, -6, 0), head=(10, -4, 0),
          r_fist_at=(0.1, 6.3, 2.6), r_elbow=(-0.3, -1, 0.3), r_foot_rot=(-20, 26, 0), r_toe=-26)
    c.key(0.34, stop=True)
    _back(c, 0.6, ALLPARTS)
    return c


def low_kick():
    c = Clip("Kick6", 0.65, STANCE, hit_time=0.3, limb="R_Foot", note="rear low kick to the thigh")
    c.key(0.0)
    c.key(0.1, hips=(0.05, -0.5, 0.1), hips_rot=(-40, 0, 0), l_foot_rot=(-45, 0, 0), r_foot_rot=(-40, 30, 0))
    c.key(0.3, stop=True, hips=(0.15, -0.45, 0.3), hips_rot=(60, 0, 10), spine=(10, 4, -6), head=(-30, 6, 4),
          r_foot=(0.1, 1.8, 4.2), r_knee=(-0.5, 1, 0.3), r_foot_rot=(80, 40, 60), l_foot_rot=(-85, 0, 0),
          r_fist=(-1.0, 0.5, 0.3))
    c.key(0.38, stop=True)
    _back(c, 0.65, ALLPARTS)
    return c


def hit_head_side():
    c = Clip("GetHit4", 0.55, STANCE, note="head knocked sideways (struck by a hook)")
    c.key(0.0)
    c.key(0.08, stop=True, hips=(0.15, -0.45, -0.1), hips_rot=(-5, 0, 10), spine=(20, 0, 14), head=(-30, 10, 30),
          l_fist=(0.8, 1.0, 0.8), r_fist=(-0.8, 1.4, 0.3))
    c.key(0.25, spine=(8, 4, 6), head=(5, 6, 10))
    _back(c, 0.55, ALLPARTS)
    return c


def hit_leg():
    c = Clip("GetHit5", 0.65, STANCE, note="lead leg buckles (struck by a low kick)")
    c.key(0.0)
    c.key(0.1, stop=True, hips=(0.1, -0.9, -0.1), hips_rot=(-30, 0, 10), spine=(-10, 16, 8), head=(35, 10, 0),
          l_foot=(0.75, 0.5, 0.8), l_knee=(1, 0, 0.6), l_fist=(0.9, 0.8, 0.8))
    c.key(0.3, hips=(0.05, -0.75, -0.1))
    _back(c, 0.65, ALLPARTS)
    return c


def clinch():
    c = Clip("Clinch1", 1.6, STANCE, hit_time=0.55, hits=[0.55, 1.05], limb="R_Foot",
             note="clinch: grabs the head and drives two knees")
    grab = dict(hips=(0, -0.35, 0.5), hips_rot=(-5, 0, 0), spine=(0, 8, 0), head=(5, 4, 0),
                l_fist_at=(0.35, 6.0, 2.9), r_fist_at=(-0.35, 6.0, 2.9), l_elbow=(0.6, -1, 0),
                r_elbow=(-0.6, -1, 0), l_clav=(14, 6), r_clav=(14, 6))
    knee_up = dict(r_foot=(-0.3, 2.6, 1.3), r_knee=(0, 0.4, 1), r_foot_rot=(-10, 60, 0), r_toe=0,
                   hips=(0, -0.25, 0.7), spine=(0, -4, 0))
    knee_down = dict(r_foot=STANCE["r_foot"], r_knee=STANCE["r_knee"], r_foot_rot=STANCE["r_foot_rot"],
                     r_toe=STANCE["r_toe"], hips=(0, -0.35, 0.5), spine=(0, 8, 0))
    c.key(0.0)
    c.key(0.3, **grab)
    c.key(0.55, stop=True, **knee_up)
    c.key(0.8, **knee_down)
    c.key(1.05, stop=True, **knee_up)
    c.key(1.3, **knee_down)
    _back(c, 1.6, ALLPARTS)
    return c


def hit_clinch():
    c = Clip("GetHit6", 1.6, STANCE, note="held in the clinch, takes two knees")
    bent = dict(hips=(0, -0.6, -0.2), spine=(0, 40, 0), head=(0, 20, 0), l_fist=(0.3, 0.4, 0.9),
                r_fist=(-0.3, 0.4, 0.9))
    c.key(0.0)
    c.key(0.35, **bent)
    c.key(0.6, stop=True, spine=(0, 52, 0), hips=(0, -0.8, -0.35))
    c.key(0.85, spine=(0, 40, 0), hips=(0, -0.6, -0.2))
    c.key(1.1, stop=True, spine=(0, 52, 0), hips=(0, -0.8, -0.35))
    c.key(1.3, spine=(0, 36, 0))
    _back(c, 1.6, ALLPARTS)
    return c


def submission():
    c = Clip("Submission1", 2.4, STANCE, hit_time=0.55, limb="R_Hand", note="double-leg takedown")
    c.key(0.0)
    c.key(0.3, hips=(0, -1.6, 0.4), hips_rot=(-5, 0, 0), spine=(0, 40, 0), head=(0, -20, 0),
          l_fist=(0.6, -0.4, 1.6), r_fist=(-0.6, -0.4, 1.6), l_foot=(0.55, 0.32, 1.6), l_knee=(0.3, 0, 1))
    c.key(0.55, stop=True, hips=(0, -2.0, 1.4), spine=(0, 55, 0), l_fist_at=(0.5, 2.0, 3.6),
          r_fist_at=(-0.5, 2.0, 3.6), r_foot=(-0.5, 0.32, 0.2), r_knee=(-0.3, 0, 1), r_foot_rot=(-10, 0, 0))
    c.key(1.1, hips=(0, -2.1, 2.2), spine=(0, 60, 0), head=(0, 0, 0), l_fist=(0.5, -0.6, 1.4),
          r_fist=(-0.5, -0.6, 1.4), l_foot=(0.6, 0.32, 2.6), r_foot=(-0.6, 0.32, 1.2))
    c.key(1.8, hips=(0, -2.2, 2.3), spine=(0, 62, 0), l_fist=(0.4, -0.7, 1.3), r_fist=(-0.4, -0.8, 1.35))
    _back(c, 2.4, ALLPARTS)
    return c


def taken_down():
    c = Clip("GetHitSubMission1", 2.4, STANCE, note="taken down onto the back, struggles, gets up")
    c.key(0.0)
    c.key(0.55, hips=(0, -0.6, -0.4), spine=(0, -20, 0), head=(20, -20, 0), l_fist=(0.9, 1.4, 0.5),
          r_fist=(-0.9, 1.4, 0.5))
    c.key(0.9, stop=True, **LYING_BACK)
    c.key(1.3, head=(-20, 20, 0), l_fist=(0.6, 1.0, 1.2), r_fist=(-0.6, 1.1, 1.1))
    c.key(1.7, head=(-20, -10, 0), l_fist=(1.7, 0.6, 0.3), r_fist=(-1.6, 1.1, 0.1))
    c.key(2.05, hips=(0, -2.2, -0.6), hips_rot=(-25, 10, 0), spine=(-6, 30, 0), head=(20, 0, 0),
          l_foot=(0.6, 0.32, 0.6), r_foot=(-0.5, 0.32, -0.8), l_knee=(0.3, 0, 1), r_knee=(-0.3, 0, 1),
          l_foot_rot=(-12, 0, 0), r_foot_rot=(-40, 0, 0))
    _back(c, 2.4, ALLPARTS)
    return c


def stunt():
    c = Clip("Stunt1", 1.4, STANCE, note="back flip away from a spinning kick")
    c.key(0.0)
    c.key(0.2, hips=(0, -1.2, 0), spine=(0, 20, 0), l_fist=(0.6, -0.5, 0.8), r_fist=(-0.6, -0.5, 0.8))
    c.key(0.45, hips=(0, 1.8, -0.8), hips_rot=(0, -120, 0), spine=(0, -20, 0), l_fist=(0.8, 2.4, 0.2),
          r_fist=(-0.8, 2.4, 0.2), l_foot=(0.5, 2.5, 0.8), r_foot=(-0.5, 2.5, 0.6))
    c.key(0.7, hips=(0, 3.2, -1.6), hips_rot=(0, -220, 0), spine=(0, 20, 0), l_foot=(0.5, 6.8, -0.4),
          r_foot=(-0.5, 6.8, -0.5), l_fist=(0.6, 0.4, 1.2), r_fist=(-0.6, 0.4, 1.2))
    c.key(0.95, hips=(0, 0.8, -2.4), hips_rot=(0, -330, 0), spine=(0, 10, 0), l_foot=(0.5, 1.0, -2.0),
          r_foot=(-0.5, 1.0, -2.3))
    c.key(1.1, stop=True, hips=(0, -1.0, -2.6), hips_rot=(-25, -360, 0), spine=(-6, 20, 0),
          l_foot=(0.55, 0.32, -1.7), r_foot=(-0.5, 0.4, -3.5), l_fist=(0.42, 1.12, 1.12), r_fist=(-0.2, 1.02, 0.78))
    c.key(1.4, hips=(0, -0.42, -2.6), hips_rot=(-25, -360, 0), spine=STANCE["spine"])
    return c


def celebrate():
    c = Clip("Celebrate1", 2.4, STANCE, note="jumps with both arms up")
    c.key(0.0)
    up = dict(spine=(0, -10, 0), head=(10, -20, 0), l_fist=(0.9, 2.8, 0.3), r_fist=(-0.9, 2.8, 0.3),
              l_elbow=(1, 0, -0.5), r_elbow=(-1, 0, -0.5), l_clav=(0, 25), r_clav=(0, 25), hips_rot=(-5, 0, 0),
              l_foot=(0.5, 0.32, 0.3), r_foot=(-0.5, 0.32, -0.3), r_foot_rot=(-20, 0, 0), r_toe=0)
    c.key(0.3, hips=(0, -0.6, 0), **up)
    for k, t in enumerate((0.6, 1.2, 1.8)):
        c.key(t, hips=(0, 1.0, 0), l_foot=(0.5, 1.2, 0.3), r_foot=(-0.5, 1.2, -0.3))
        c.key(t + 0.3, stop=True, hips=(0, -0.5, 0), l_foot=(0.5, 0.32, 0.3), r_foot=(-0.5, 0.32, -0.3))
    _back(c, 2.4, ALLPARTS)
    return c


def die_side():
    c = Clip("Die1", 1.6, STANCE, note="swept: falls on the side")
    c.key(0.0)
    c.key(0.2, hips=(0.3, -0.8, -0.1), hips_rot=(-30, 0, 30), spine=(-10, 0, 20), head=(20, 0, 20),
          l_foot=(0.9, 0.9, 0.8), l_knee=(1, 0, 0.5), l_fist=(1.2, 1.0, 0.5), r_fist=(-1.0, 1.3, 0.3))
    c.key(0.6, stop=True, hips=(0.9, -3.25, -0.2), hips_rot=(-20, 0, 85), spine=(0, 10, 5), head=(10, 10, -20),
          l_foot=(2.8, 0.3, 1.2), r_foot=(2.9, 0.3, 0.4), l_knee=(0, 0, 1), r_knee=(0, 0, 1),
          l_foot_rot=(0, 0, -90), r_foot_rot=(0, 0, -90), l_fist=(1.0, 1.0, 1.0), r_fist=(-0.6, 1.4, 0.8))
    c.key(0.8, hips=(0.9, -3.15, -0.2))
    c.key(1.6, hips=(0.9, -3.25, -0.2))
    return c


def dodge(name, pose, length, note):
    c = Clip(name, length, STANCE, note=note)
    c.key(0.0)
    c.key(length * 0.3, stop=True, **pose)
    c.key(length * 0.55, stop=True)
    _back(c, length, ALLPARTS)
    return c


def side_step(name, direction):
    """Side steps along x, in guard."""
    c = Clip(name, 0.8, STANCE, loop=True, note="side step %s" % ("right" if direction < 0 else "left"))
    n = 8
    for k in range(n):
        ph = k / n
        pose = {}
        for side, base, off in (("l", STANCE["l_foot"], 0.0), ("r", STANCE["r_foot"], 0.5)):
            p = (ph + off) % 1.0
            if p < 0.6:
                dx, dy = 0.5 * (0.5 - p / 0.6), 0.0
            else:
                q = (p - 0.6) / 0.4
                dx, dy = 0.5 * (-0.5 + q), 0.3 * (1 - (2 * q - 1) ** 2)
            pose[side + "_foot"] = (base[0] + dx * direction, base[1] + dy, base[2])
        c.key(0.8 * ph, **pose)
    return c


def relaxed_idle():
    c = Clip("Idle_1", 2.4, UPRIGHT, loop=True, note="relaxed standing, breathing")
    c.key(0.0)
    c.key(1.2, hips=(0, -0.09, 0), spine=(0, 3, 0), head=(0, 4, 0), l_fist=(1.0, -1.5, 0.25),
          r_fist=(-1.0, -1.5, 0.25))
    return c


def weapon_idle():
    c = Clip("Idle_2", 2.0, STANCE, loop=True, note="guard with the weapon raised in the right hand")
    pose = dict(r_fist=(-0.6, 1.5, 1.2), r_elbow=(-1, -0.6, 0), l_fist=(0.5, 0.9, 1.0), spine=(-10, 6, 0))
    c.key(0.0, **pose)
    c.key(1.0, r_fist=(-0.6, 1.42, 1.18), hips=(0, -0.48, 0))
    return c


def bounce_idle():
    c = Clip("Idle2", 0.8, STANCE, loop=True, note="bouncing guard")
    c.key(0.0, hips=(0, -0.36, 0))
    c.key(0.2, stop=True, hips=(0, -0.5, 0), r_foot=(-0.5, 0.36, -0.9), l_fist=(0.42, 1.06, 1.1))
    c.key(0.4, hips=(0, -0.36, 0), r_foot=(-0.5, 0.42, -0.9), l_fist=(0.42, 1.12, 1.12))
    c.key(0.6, stop=True, hips=(0, -0.5, 0), r_foot=(-0.5, 0.36, -0.9))
    return c


def clips():
    return [
        renamed(fm.idle, "Idle1"), bounce_idle(), relaxed_idle(), weapon_idle(),
        jab(), renamed(fm.punch, "Punch2"), renamed(fm.simple_punch, "Punch3"), uppercut(),
        renamed(fm.front_kick, "Kick1"), renamed(fm.body_kick, "Kick2"), renamed(fm.high_kick, "Kick3"),
        renamed(fm.back_kick, "Kick4"), renamed(fm.push_kick, "Kick5"), low_kick(),
        once(fm.block, "Block1"), once(fm.low_block, "Block2"), once(fm.back_block, "Block3"),
        renamed(fm.hit_face, "GetHit1"), renamed(fm.hit_body, "GetHit2"), renamed(fm.hit_kick, "GetHit3"),
        hit_head_side(), hit_leg(), hit_clinch(), renamed(fm.hit_face, "GetHit"),
        clinch(), submission(), taken_down(), stunt(), celebrate(),
        die_side(), renamed(fm.fall, "Die2"), renamed(fm.die, "Die3"), renamed(fm.die, "Die"),
        dodge("Dodge1", dict(hips=(0.35, -0.6, 0), hips_rot=(-30, 0, -14), spine=(-10, 14, -20), head=(30, 8, -10)),
              0.7, "slip: head moves off the line"),
        dodge("Dodge2", dict(hips=(0, -1.7, -0.1), spine=(-6, 34, 0), head=(28, -6, 0),
                             l_fist=(0.4, 1.2, 0.9), r_fist=(-0.25, 1.1, 0.7), l_foot=(0.62, 0.32, 1.0),
                             r_foot=(-0.55, 0.42, -0.95)), 0.8, "duck under a punch"),
        dodge("Dodge3", dict(hips=(0, -0.5, -0.9), spine=(-8, -22, 0), head=(30, 14, 0),
                             r_foot=(-0.5, 0.32, -1.4), r_foot_rot=(-50, 0, 0), r_toe=0), 0.9,
              "sway back from a kick"),
        renamed(fm.walk, "WalkForward1"), renamed(fm.walk_backward, "WalkBackward1"),
        side_step("WalkRightward", -1), side_step("WalkLeftWard1", 1),
    ]
