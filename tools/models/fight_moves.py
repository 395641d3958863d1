"""Clips of the fight and practice fighters, one per move code of "AnimNum", plus the
menu greeting. Poses are written facing +z in an orthodox stance (left side leads).
Fist targets are in the chest's frame, ankle targets on the ground (model space)."""
from .clip import Clip
from .pose_solver import REST

STANCE = dict(REST)
STANCE.update(
    hips=(0.0, -0.42, 0.0), hips_rot=(-25, 0, 0), spine=(-6, 9, 0), head=(29, 5, 0),
    l_clav=(6, 4), r_clav=(4, 4),
    l_fist=(0.42, 1.12, 1.12), r_fist=(-0.2, 1.02, 0.78),
    l_elbow=(0.5, -1, -0.3), r_elbow=(-0.6, -1, -0.4),
    l_foot=(0.55, 0.32, 0.95), r_foot=(-0.5, 0.4, -0.9),
    l_knee=(0.35, 0, 1), r_knee=(-0.6, 0, 0.7),
    l_foot_rot=(-12, 0, 0), r_foot_rot=(-48, 14, 0), l_toe=0, r_toe=-14,
)
UPRIGHT = dict(REST)
UPRIGHT.update(hips=(0, -0.05, 0), head=(0, 0, 0), l_fist=(1.0, -1.45, 0.2), r_fist=(-1.0, -1.45, 0.2),
               l_elbow=(0.3, 0, -1), r_elbow=(-0.3, 0, -1), l_foot=(0.5, 0.32, 0.05),
               r_foot=(-0.5, 0.32, -0.05), l_foot_rot=(8, 0, 0), r_foot_rot=(-8, 0, 0))

# The crouch ducks head-high strikes: they pass over its capsule.
CROUCH_HEIGHT, CROUCH_CENTRE = 4.3, 2.15
STAND_HEIGHT, STAND_CENTRE = 7.5, 3.75


def idle():
    c = Clip("Idle", 2.0, STANCE, loop=True, codes=[1], note="breathing guard")
    c.key(0.0)
    c.key(0.5, hips=(0.0, -0.46, -0.02), spine=(-6, 10, 0), l_fist=(0.42, 1.09, 1.1), r_fist=(-0.2, 0.99, 0.76))
    c.key(1.0, hips=(0.0, -0.5, -0.03), spine=(-7, 11.5, 0), head=(29, 7, 0), l_fist=(0.43, 1.05, 1.08),
          r_fist=(-0.21, 0.96, 0.75))
    c.key(1.5, hips=(0.0, -0.45, -0.01), spine=(-6, 9.5, 0), head=(29, 5, 0), l_fist=(0.42, 1.1, 1.12),
          r_fist=(-0.2, 1.01, 0.78))
    return c


def look_around():
    c = Clip("LookAround", 3.0, STANCE, loop=True, codes=[2], note="guard lowered, glances about")
    low = dict(l_fist=(0.5, 0.8, 0.95), r_fist=(-0.3, 0.75, 0.65), spine=(-6, 5, 0))
    c.key(0.0)
    c.key(0.6, head=(60, 0, -4), **low)
    c.key(1.3, head=(58, -6, -4), spine=(-2, 4, 0))
    c.key(1.9, head=(-5, 0, 5), spine=(-12, 6, 0))
    c.key(2.5, head=(10, 4, 3), hips=(0, -0.45, 0))
    return c


def punch():
    c = Clip("Attack2", 0.5, STANCE, hit_time=0.17, codes=[7], limb="R_Hand",
             note="rear straight punch")
    c.key(0.0)
    c.key(0.07, hips=(0.0, -0.46, -0.05), hips_rot=(-38, 0, 0), spine=(-10, 9, 0),
          r_fist=(-0.28, 1.0, 0.55))
    c.key(0.17, stop=True, hips=(0.05, -0.5, 0.3), hips_rot=(8, 0, 0), spine=(18, 12, 0), head=(5, 6, 0),
          r_clav=(18, 2), r_fist_at=(0.15, 5.5, 3.7), r_elbow=(-1, -0.6, 0), l_fist=(0.34, 1.12, 0.55),
          r_foot_rot=(-20, 26, 0), r_toe=-26, r_knee=(-0.2, 0, 1))
    c.key(0.24, stop=True, hips=(0.05, -0.5, 0.3))
    c.key(0.5, **{k: STANCE[k] for k in ("hips", "hips_rot", "spine", "head", "r_clav", "r_fist",
                                           "r_elbow", "l_fist", "r_foot_rot", "r_toe", "r_knee")})
    return c



def _back(c, t, keys):
    """Return the named pose parts to the stance at time t."""
    c.key(t, **{k: STANCE[k] for k in keys})


ARMS = ("l_fist", "r_fist", "l_elbow", "r_elbow", "l_clav", "r_clav", "l_wrist", "r_wrist")
BODY = ("hips", "hips_rot", "spine", "head")
LEGS = ("l_foot", "r_foot", "l_knee", "r_knee", "l_foot_rot", "r_foot_rot", "l_toe", "r_toe")
ALLPARTS = ARMS + BODY + LEGS


def simple_punch():
    c = Clip("SimplePunch", 0.5, STANCE, hit_time=0.18, codes=[8], limb="L_Hand",
             note="lead hook (the opponent's simple punch)")
    c.key(0.0)
    c.key(0.08, hips_rot=(-12, 0, 0), spine=(6, 9, 0), l_fist=(0.75, 1.0, 0.75), l_elbow=(1, -0.3, -0.2))
    c.key(0.18, stop=True, hips=(0.0, -0.5, 0.15), hips_rot=(-48, 0, 0), spine=(-22, 10, -4), head=(40, 8, 0),
          l_clav=(12, 10), l_fist_at=(-0.1, 5.7, 3.0), l_elbow=(0.8, 0.6, -0.2), r_fist=(-0.15, 1.12, 0.75))
    c.key(0.25, stop=True)
    _back(c, 0.5, ALLPARTS)
    return c


def front_kick():
    c = Clip("Attack3", 0.58, STANCE, hit_time=0.24, codes=[8], limb="L_Foot",
             note="lead front snap kick (the player's kick)")
    c.key(0.0)
    c.key(0.1, hips=(0.0, -0.36, 0.0), spine=(-6, 0, 0), l_foot=(0.45, 2.0, 1.15), l_knee=(0.1, 0.4, 1),
          l_foot_rot=(-10, 30, 0), r_foot_rot=(-40, 6, 0), r_toe=-6)
    c.key(0.24, stop=True, hips=(0.0, -0.2, 0.3), hips_rot=(-15, 0, 0), spine=(-4, -16, 0), head=(22, 14, 0),
          l_foot=(0.3, 4.0, 4.4), l_knee=(0, 1, 0.3), l_foot_rot=(-10, -62, 0), l_toe=30,
          l_fist=(0.55, 0.95, 0.95), r_fist=(-0.35, 1.0, 0.75))
    c.key(0.31, stop=True, l_foot=(0.3, 3.95, 4.3))
    c.key(0.42, l_foot=(0.45, 2.0, 1.3), l_knee=(0.1, 0.4, 1), l_foot_rot=(-10, 30, 0), l_toe=0,
          hips=(0.0, -0.36, 0.1), spine=(-6, 4, 0))
    _back(c, 0.58, ALLPARTS)
    return c


def body_kick():
    c = Clip("Attack1", 0.7, STANCE, hit_time=0.32, codes=[6], limb="R_Foot",
             note="rear roundhouse kick to the body")
    c.key(0.0)
    c.key(0.1, hips=(0.05, -0.5, 0.1), hips_rot=(-40, 0, 0), l_foot_rot=(-45, 0, 0),
          r_foot_rot=(-40, 30, 0), r_toe=-20)
    c.key(0.2, hips=(0.1, -0.3, 0.2), hips_rot=(20, 0, 8), spine=(10, 0, 0), r_foot=(-0.6, 2.6, 0.5),
          r_knee=(-1, 0.6, 0.8), r_foot_rot=(30, 40, 0), r_toe=0, l_foot_rot=(-70, 0, 0))
    c.key(0.32, stop=True, hips=(0.2, -0.25, 0.25), hips_rot=(75, 0, 16), spine=(5, -6, -12), head=(-38, 6, 8),
          r_foot=(0.2, 4.5, 4.4), r_knee=(-0.3, 1, 0), r_foot_rot=(90, 60, 80), l_foot_rot=(-95, 0, 0),
          l_fist=(0.6, 1.25, 0.9), r_fist=(-1.2, 0.4, 0.2), r_elbow=(-0.5, -1, -0.5))
    c.key(0.4, stop=True, r_foot=(0.2, 4.45, 4.3))
    c.key(0.54, hips=(0.1, -0.35, 0.15), hips_rot=(10, 0, 6), spine=(0, 4, 0), head=(20, 5, 0),
          r_foot=(-0.6, 2.4, 0.2), r_knee=(-1, 0.4, 0.8), r_foot_rot=(0, 30, 0), l_foot_rot=(-50, 0, 0),
          r_fist=(-0.3, 0.9, 0.7))
    _back(c, 0.7, ALLPARTS)
    return c


TIGHT_GUARD = (0.3, 1.35, 0.0)


def down_punch():
    c = Clip("DownPunch", 0.6, STANCE, hit_time=0.25, codes=[14, 13], limb="R_Hand",
             note="crouching low punch (player 14, the opponent's 13)",
             curves={"ColliderHeight": [[0.0, STAND_HEIGHT], [0.1, 6.0], [0.2, CROUCH_HEIGHT], [0.42, CROUCH_HEIGHT],
                                        [0.6, STAND_HEIGHT]],
                     "ColliderCenter": [[0.0, STAND_CENTRE], [0.1, 3.0], [0.2, CROUCH_CENTRE], [0.42, CROUCH_CENTRE],
                                        [0.6, STAND_CENTRE]]})
    # The lead fist stays tight at the face, inside the body: the strike is the low rear fist, and a
    # fighter jumping in over it meets no guard.
    low_feet = dict(l_foot=(0.7, 0.32, 1.05), r_foot=(-0.6, 0.4, -1.0), l_knee=(0.6, 0, 1), r_knee=(-0.9, 0, 0.6))
    c.key(0.0, l_fist=TIGHT_GUARD)
    # Sink straight down, the rear fist drawn back to the hip.
    c.key(0.12, hips=(0.0, -1.75, -0.1), hips_rot=(-35, 0, 0), spine=(-8, 16, 0), head=(32, -6, 0),
          r_fist=(-0.35, 0.6, 0.35), r_elbow=(-1, -1, -0.3), l_fist=TIGHT_GUARD, **low_feet)
    # Still low: the hips turn square and the fist drives out at belly height.
    c.key(0.25, stop=True, hips=(0.02, -1.85, 0.3), hips_rot=(2, 0, 0), spine=(10, 16, 0), head=(4, -8, 0),
          r_clav=(16, -2), r_fist_at=(0.1, 3.1, 3.55), r_elbow=(-1, -0.4, 0), l_fist=TIGHT_GUARD,
          r_foot_rot=(-20, 18, 0), r_toe=-18)
    c.key(0.33, stop=True)
    # Fist back to the guard while still crouched, then stand.
    c.key(0.44, hips=(0.0, -1.7, -0.05), hips_rot=(-25, 0, 0), spine=(-6, 16, 0), head=(28, -6, 0),
          r_clav=(4, 4), r_fist=(-0.2, 1.0, 0.75), r_elbow=(-0.6, -1, -0.4), l_fist=TIGHT_GUARD,
          r_foot_rot=(-40, 14, 0), r_toe=-10)
    _back(c, 0.6, [p for p in ALLPARTS if p != "l_fist"])
    return c


def down_punch_end():
    c = Clip("DownPunchEnd", 0.2, STANCE, codes=[], note="the lead fist leaves the face for the guard (after the down punch)")
    c.key(0.0, l_fist=TIGHT_GUARD)
    _back(c, 0.2, ["l_fist"])
    return c


def forward_punch():
    c = Clip("ForwardPunch", 0.65, STANCE, hit_time=0.28, codes=[15], limb="R_Hand",
             note="lunging straight punch with a step")
    c.key(0.0)
    c.key(0.12, hips=(0.0, -0.6, -0.15), hips_rot=(-40, 0, 0), spine=(-10, 12, 0), r_fist=(-0.3, 0.95, 0.45),
          l_foot=(0.55, 0.55, 1.3), l_knee=(0.3, 0.3, 1))
    c.key(0.28, stop=True, hips=(0.05, -0.75, 0.8), hips_rot=(10, 0, 0), spine=(18, 16, 0), head=(4, 0, 0),
          r_clav=(20, 2), r_fist_at=(0.15, 5.3, 4.6), r_elbow=(-1, -0.5, 0), l_fist=(0.5, 0.85, 0.2),
          l_elbow=(1, -0.5, -0.5), l_foot=(0.6, 0.32, 2.1), l_knee=(0.3, 0, 1), r_foot=(-0.45, 0.45, -1.0),
          r_foot_rot=(-15, 30, 0), r_toe=-30, r_knee=(-0.2, 0, 1))
    c.key(0.34, stop=True)
    # The arm comes home first; the weight then rolls back over the rear leg while the lead foot
    # slides back along the floor.
    c.key(0.44, hips=(0.04, -0.68, 0.62), hips_rot=(-18, 0, 0), spine=(4, 12, 0), head=(18, 3, 0),
          r_clav=(8, 3), r_fist=(-0.22, 1.0, 0.8), r_elbow=(-0.6, -1, -0.4), l_fist=(0.42, 1.05, 1.0),
          l_elbow=(0.5, -1, -0.3), r_foot_rot=(-35, 20, 0), r_toe=-18)
    c.key(0.55, hips=(0.02, -0.52, 0.28), hips_rot=(-23, 0, 0), spine=(-4, 10, 0), head=(26, 5, 0),
          l_foot=(0.57, 0.34, 1.4), r_foot_rot=(-45, 15, 0), r_toe=-15, r_knee=(-0.5, 0, 0.8))
    _back(c, 0.65, ALLPARTS)
    return c


def back_kick():
    c = Clip("BackKick", 0.82, STANCE, hit_time=0.4, codes=[16], limb="R_Foot",
             note="spinning back kick, heel first")
    c.key(0.0)
    c.key(0.14, hips=(0.05, -0.5, 0.0), hips_rot=(-100, 0, 0), spine=(-20, 6, 0), head=(90, 0, 0),
          l_foot_rot=(-120, 0, 0), r_foot_rot=(-90, 20, 0), r_toe=-20)
    c.key(0.26, hips=(0.05, -0.4, 0.0), hips_rot=(-170, 0, 0), spine=(-10, 24, 0), head=(150, -8, 0),
          r_foot=(-0.4, 2.4, 0.6), r_knee=(0, -0.3, -1), r_foot_rot=(-180, 70, 0), l_foot_rot=(-170, 0, 0))
    c.key(0.4, stop=True, hips=(0.05, -0.3, 0.15), hips_rot=(-185, 0, 0), spine=(-5, 42, 0), head=(160, -30, 0),
          r_foot=(-0.1, 4.2, 4.6), r_knee=(0, -1, 0), r_foot_rot=(-180, 85, 0),
          l_fist=(0.6, 0.9, 0.9), r_fist=(-0.5, 0.9, 0.9))
    c.key(0.48, stop=True, r_foot=(-0.1, 4.15, 4.5))
    c.key(0.62, hips=(0.05, -0.45, 0.0), hips_rot=(-120, 0, 0), spine=(-10, 10, 0), head=(90, 0, 0),
          r_foot=(-0.5, 1.6, -0.2), r_knee=(-0.4, 0, 1), r_foot_rot=(-100, 20, 0), l_foot_rot=(-110, 0, 0))
    _back(c, 0.82, ALLPARTS)
    return c


def high_kick():
    c = Clip("ForwardKick", 0.76, STANCE, hit_time=0.34, codes=[17], limb="R_Foot",
             note="rear front kick to the chest, ball of the foot")
    c.key(0.0)
    # Weight onto the lead leg, rear heel up.
    c.key(0.1, hips=(0.05, -0.5, 0.15), hips_rot=(-32, 0, 0), spine=(-6, 12, 0), l_foot_rot=(-20, 0, 0),
          r_foot_rot=(-40, 30, 0), r_toe=-20, l_fist=(0.45, 1.2, 1.05))
    # Knee chambered high in front, toes down.
    c.key(0.22, hips=(0.02, -0.32, 0.35), hips_rot=(-10, -6, 0), spine=(-4, 0, 0), head=(14, 6, 0),
          r_foot=(-0.3, 2.9, 1.0), r_knee=(-0.1, 0.7, 1), r_foot_rot=(-10, 45, 0), r_toe=0,
          l_foot_rot=(-25, 0, 0), l_knee=(0.35, 0, 1))
    # The leg snaps straight at chest height; the body leans back behind it.
    c.key(0.34, stop=True, hips=(0.0, -0.22, 0.7), hips_rot=(2, -16, 0), spine=(-2, -14, 0), head=(8, 18, 0),
          r_foot=(-0.12, 4.95, 4.25), r_knee=(0, 1, 0.15), r_foot_rot=(-4, -58, 0), r_toe=32,
          l_foot_rot=(-30, 0, 0), l_fist=(0.5, 1.05, 0.95), r_fist=(-0.45, 0.95, 0.6), r_elbow=(-1, -1, -0.3))
    c.key(0.42, stop=True, r_foot=(-0.12, 4.9, 4.15))
    # Re-chamber, then set the foot down behind.
    c.key(0.56, hips=(0.02, -0.35, 0.3), hips_rot=(-14, -4, 0), spine=(-6, 4, 0), head=(22, 5, 0),
          r_foot=(-0.35, 2.7, 0.9), r_knee=(-0.1, 0.7, 1), r_foot_rot=(-10, 40, 0), r_toe=0,
          l_fist=(0.42, 1.12, 1.1), r_fist=(-0.22, 1.0, 0.76))
    _back(c, 0.76, ALLPARTS)
    return c


def push_kick():
    c = Clip("KickForward", 0.7, STANCE, hit_time=0.32, codes=[21], limb="R_Foot",
             note="stepping rear push kick, sole first")
    c.key(0.0)
    c.key(0.12, hips=(0.0, -0.35, 0.35), hips_rot=(-10, 0, 0), spine=(-4, 2, 0), r_foot=(-0.35, 2.3, 0.5),
          r_knee=(-0.1, 0.5, 1), r_foot_rot=(-10, 30, 0), r_toe=0, l_foot_rot=(-25, 0, 0))
    c.key(0.32, stop=True, hips=(0.0, -0.25, 0.75), hips_rot=(5, 0, 0), spine=(0, -20, 0), head=(0, 16, 0),
          r_foot=(-0.1, 4.3, 4.7), r_knee=(0, 1, 0.2), r_foot_rot=(0, -70, 0), r_toe=25,
          l_fist=(0.45, 1.0, 0.9), r_fist=(-0.5, 1.0, 0.6))
    c.key(0.4, stop=True, r_foot=(-0.1, 4.25, 4.6))
    c.key(0.54, hips=(0.0, -0.35, 0.4), r_foot=(-0.4, 2.0, 0.4), r_knee=(-0.1, 0.5, 1), r_foot_rot=(-20, 30, 0),
          r_toe=0, spine=(-4, 4, 0), head=(25, 5, 0))
    _back(c, 0.7, ALLPARTS)
    return c


def combo():
    # Slower than the single strikes: three blows for a long commitment, which the opponent can cut.
    c = Clip("Combo", 1.61, STANCE, hit_time=1.12, hits=[0.196, 0.56, 1.12], codes=[22], limb="R_Foot",
             hit_limbs=["L_Hand", "R_Hand", "R_Foot"], note="jab, cross, rear roundhouse")
    c.key(0)
    c.key(0.196, stop=True, hips=(0.0, -0.45, 0.15), hips_rot=(-35, 0, 0), spine=(-14, 10, 0), head=(35, 6, 0),
          l_clav=(18, 2), l_fist_at=(0.2, 5.6, 3.6), l_elbow=(1, -0.6, 0))
    c.key(0.336, l_fist=(0.42, 1.12, 1.0), l_clav=(6, 4), l_elbow=(0.5, -1, -0.3), hips_rot=(-30, 0, 0),
          r_fist=(-0.28, 1.0, 0.55))
    c.key(0.56, stop=True, hips=(0.05, -0.5, 0.35), hips_rot=(10, 0, 0), spine=(18, 12, 0), head=(4, 6, 0),
          r_clav=(18, 2), r_fist_at=(0.15, 5.5, 3.8), r_elbow=(-1, -0.6, 0), l_fist=(0.34, 1.12, 0.55),
          r_foot_rot=(-20, 26, 0), r_toe=-26, r_knee=(-0.2, 0, 1))
    c.key(0.728, hips=(0.05, -0.5, 0.2), hips_rot=(-40, 0, 0), spine=(-6, 9, 0), head=(30, 5, 0),
          r_clav=(4, 4), r_fist=(-0.2, 1.0, 0.78), r_elbow=(-0.6, -1, -0.4), r_foot_rot=(-40, 30, 0), r_toe=-20,
          l_foot_rot=(-45, 0, 0))
    c.key(0.924, hips=(0.1, -0.3, 0.25), hips_rot=(20, 0, 8), spine=(10, 0, 0), r_foot=(-0.6, 2.6, 0.5),
          r_knee=(-1, 0.6, 0.8), r_foot_rot=(30, 40, 0), r_toe=0, l_foot_rot=(-70, 0, 0))
    c.key(1.12, stop=True, hips=(0.2, -0.25, 0.3), hips_rot=(75, 0, 16), spine=(5, -6, -12), head=(-38, 6, 8),
          r_foot=(0.2, 4.6, 4.4), r_knee=(-0.3, 1, 0), r_foot_rot=(90, 60, 80), l_foot_rot=(-95, 0, 0),
          l_fist=(0.6, 1.25, 0.9), r_fist=(-1.2, 0.4, 0.2), r_elbow=(-0.5, -1, -0.5))
    c.key(1.232, stop=True, r_foot=(0.2, 4.55, 4.3))
    c.key(1.4, hips=(0.1, -0.35, 0.15), hips_rot=(10, 0, 6), spine=(0, 4, 0), head=(20, 5, 0),
          r_foot=(-0.6, 2.4, 0.2), r_knee=(-1, 0.4, 0.8), r_foot_rot=(0, 30, 0), l_foot_rot=(-50, 0, 0),
          r_fist=(-0.3, 0.9, 0.7))
    _back(c, 1.61, ALLPARTS)
    return c


def special():
    c = Clip("SpecialAttack1", 1.3, STANCE, hit_time=0.62, codes=[18], limb="L_Foot",
             note="flying side kick (the opponent's special)")
    c.key(0.0)
    c.key(0.22, hips=(0.0, -1.3, -0.2), hips_rot=(-60, 0, 0), spine=(-10, 26, 0), head=(55, -10, 0),
          l_fist=(0.7, 0.5, 0.8), r_fist=(-0.7, 0.4, 0.6), l_foot=(0.6, 0.32, 1.0), r_foot=(-0.5, 0.45, -1.0))
    c.key(0.42, hips=(0.0, 1.1, 0.8), hips_rot=(-80, 0, 0), spine=(-5, 0, 0), head=(80, 0, 0),
          l_foot=(0.5, 3.4, 1.4), l_knee=(0.2, 1, 0.5), r_foot=(-0.6, 3.0, -0.3), r_knee=(-0.2, 0, 1),
          l_foot_rot=(-40, 40, 0), r_foot_rot=(-60, 60, 0), r_toe=0)
    c.key(0.62, stop=True, hips=(0.1, 1.5, 1.3), hips_rot=(-88, 0, -24), spine=(-5, -8, -10), head=(80, 8, 0),
          l_foot=(0.35, 6.0, 4.6), l_knee=(0, 1, 0), l_foot_rot=(-90, 0, 90), r_foot=(-0.6, 3.2, 0.3),
          r_knee=(0, 1, 0.3), l_fist=(0.3, 1.1, 0.9), r_fist=(-1.0, 0.6, -0.4), r_elbow=(-0.3, -1, 0))
    c.key(0.74, stop=True, l_foot=(0.35, 5.9, 4.5))
    c.key(0.95, hips=(0.0, -1.0, 0.9), hips_rot=(-40, 0, 0), spine=(-6, 18, 0), head=(35, 0, 0),
          l_foot=(0.6, 0.32, 1.8), l_knee=(0.35, 0, 1), l_foot_rot=(-20, 0, 0), r_foot=(-0.5, 0.4, -0.4),
          r_knee=(-0.6, 0, 0.7), r_foot_rot=(-48, 14, 0), l_fist=(0.5, 1.0, 1.0), r_fist=(-0.3, 0.9, 0.7),
          r_elbow=(-0.6, -1, -0.4))
    _back(c, 1.3, ALLPARTS)
    return c


def _hold(name, pose, codes, note, length=0.8):
    c = Clip(name, length, STANCE, loop=True, codes=codes, note=note)
    c.key(0.0, **pose)
    wobble = dict(pose)
    wobble["hips"] = (pose["hips"][0], pose["hips"][1] - 0.04, pose["hips"][2])
    c.key(length / 2, **wobble)
    return c


def block():
    return _hold("Block", dict(hips=(0, -0.5, -0.05), spine=(-6, 14, 0), head=(28, 16, 0),
                               l_fist=(0.2, 1.62, 0.85), r_fist=(-0.26, 1.58, 0.78),
                               l_elbow=(0.2, -1, 0.4), r_elbow=(-0.2, -1, 0.4), l_clav=(10, 8), r_clav=(10, 8)),
                 [18], "high guard: forearms cover the head")


def low_block():
    return _hold("LowBlock", dict(hips=(0, -1.45, -0.1), hips_rot=(-20, 0, 0), spine=(-6, 26, 0), head=(25, -10, 0),
                                  l_fist=(0.25, 0.15, 1.35), r_fist=(-0.3, 0.2, 1.2), l_elbow=(1, -0.3, 0),
                                  r_elbow=(-1, -0.3, 0), l_foot=(0.6, 0.32, 1.05), r_foot=(-0.5, 0.45, -1.0)),
                 [19], "crouched block, forearms low")


def back_block():
    return _hold("BackBlock", dict(hips=(0, -0.55, -0.45), hips_rot=(-30, 0, 0), spine=(-8, -10, 0), head=(30, 12, 0),
                                   l_fist=(-0.15, 1.35, 1.0), r_fist=(0.25, 1.3, 1.05), l_elbow=(1, -1, 0),
                                   r_elbow=(-1, -1, 0), r_foot=(-0.5, 0.32, -1.1), r_foot_rot=(-50, 0, 0), r_toe=0),
                 [20], "leaning away, arms crossed")


def crouch():
    c = Clip("Crouch", 1.2, STANCE, loop=True, codes=[13], note="crouch with guard",
             curves={"ColliderHeight": [[0.0, CROUCH_HEIGHT], [1.2, CROUCH_HEIGHT]],
                     "ColliderCenter": [[0.0, CROUCH_CENTRE], [1.2, CROUCH_CENTRE]]})
    pose = dict(hips=(0, -2.5, -0.3), hips_rot=(-25, 0, 0), spine=(-6, 34, 0), head=(40, -8, 0),
                l_fist=(0.4, 1.1, 1.0), r_fist=(-0.2, 1.0, 0.7), l_foot=(0.7, 0.32, 1.1),
                r_foot=(-0.6, 0.42, -1.05), l_knee=(0.5, 0, 1), r_knee=(-0.8, 0, 0.6))
    c.key(0.0, **pose)
    c.key(0.6, hips=(0, -2.55, -0.32), spine=(-6, 36, 0))
    return c


def hit_face():
    c = Clip("Hit1", 0.35, STANCE, codes=[3], note="head snaps back (struck by a punch)")
    c.key(0.0)
    c.key(0.09, stop=True, hips=(0.0, -0.36, -0.4), spine=(-10, -22, 8), head=(48, -40, 14),
          l_fist=(0.7, 1.3, 0.9), r_fist=(-0.5, 1.2, 0.5), l_elbow=(1, -0.5, -0.5))
    c.key(0.16, hips=(0.0, -0.45, -0.3), spine=(-8, -4, 2), head=(35, -10, 4))
    _back(c, 0.35, ALLPARTS)
    return c


def hit_body():
    c = Clip("Hit2", 0.45, STANCE, codes=[4], note="doubles over (struck by a hard punch)")
    c.key(0.0)
    c.key(0.11, stop=True, hips=(0.0, -0.85, -0.55), hips_rot=(-20, 0, 0), spine=(-4, 46, 0), head=(20, 24, 0),
          l_fist=(0.3, 0.1, 0.85), r_fist=(-0.3, 0.05, 0.8), l_elbow=(1, -0.4, -0.3), r_elbow=(-1, -0.4, -0.3),
          l_foot=(0.55, 0.32, 0.75))
    c.key(0.22, hips=(0.0, -0.7, -0.45), spine=(-4, 30, 0), head=(22, 10, 0))
    _back(c, 0.45, ALLPARTS)
    return c


def hit_kick():
    c = Clip("Hit3", 0.55, STANCE, codes=[5], note="big stagger (struck by a kick)")
    c.key(0.0)
    c.key(0.13, stop=True, hips=(0.1, -0.4, -0.9), hips_rot=(-50, 0, -16), spine=(-24, -26, -18), head=(58, -32, -14),
          l_fist=(1.1, 0.8, 0.6), r_fist=(-1.0, 1.0, 0.3),
          l_foot=(0.6, 0.55, 0.7), l_knee=(0.3, 0.4, 1))
    c.key(0.22, hips=(0.05, -0.7, -0.75), hips_rot=(-35, 0, -6), spine=(-10, 10, -6), head=(35, 4, -4),
          l_fist=(0.8, 0.8, 0.9), r_fist=(-0.6, 0.8, 0.5), l_foot=(0.55, 0.32, 0.5), l_knee=(0.35, 0, 1),
          r_foot=(-0.5, 0.4, -1.2))
    _back(c, 0.55, ALLPARTS)
    return c


def shake_off():
    c = Clip("ShakeOff", 0.7, STANCE, note="shakes the blow off and raises the guard again (after a hit)")
    low = dict(l_fist=(0.55, 0.85, 0.95), r_fist=(-0.3, 0.8, 0.65), l_elbow=(0.6, -1, -0.4), r_elbow=(-0.7, -1, -0.4))
    c.key(0.0, hips=(0.0, -0.5, -0.1), spine=(-6, 14, 0), head=(29, 12, 0), **low)
    c.key(0.18, head=(44, 10, 6))
    c.key(0.34, head=(14, 10, -6), spine=(-8, 12, 0))
    c.key(0.48, head=(32, 6, 2), hips=(0.0, -0.45, -0.05))
    _back(c, 0.7, ALLPARTS)
    return c


def _gait(name, length, codes, note, stride, lift, forward=True):
    """A stance shuffle in place: each foot slides back while planted and swings forward
    lifted, so the engine's move of the capsule matches the feet."""
    c = Clip(name, length, STANCE, loop=True, codes=codes, note=note)
    n = 8
    sign = 1 if forward else -1
    for k in range(n):
        ph = k / n
        pose = {}
        for side, base, offset in (("l", STANCE["l_foot"], 0.0), ("r", STANCE["r_foot"], 0.5)):
            p = (ph + offset) % 1.0
            if p < 0.6:
                dz = stride * (0.5 - p / 0.6) * sign
                dy = 0.0
            else:
                q = (p - 0.6) / 0.4
                dz = stride * (-0.5 + q) * sign
                dy = lift * (1 - (2 * q - 1) ** 2)
            pose[side + "_foot"] = (base[0], base[1] + dy, base[2] + dz)
        bob = 0.05 * (1 - abs(((ph * 2) % 1.0) - 0.5) * 2)
        pose["hips"] = (0.0, STANCE["hips"][1] - bob, 0.1 * sign * 0)
        c.key(length * ph, **pose)
    return c


def walk():
    return _gait("Walk", 0.6, [9], "forward shuffle in guard (the engine moves the body)", 1.3, 0.35)


def walk_backward():
    return _gait("walkBackward", 1.0, [12], "backward shuffle in guard", 0.8, 0.28, forward=False)


def jump():
    # The fighter's jump routine launches the body half a second in and the mover carries it up
    # and down (about 1.05 s in the air); the clip winds up for the launch and tucks in flight.
    c = Clip("Jump", 1.75, STANCE, codes=[10], note="jump: wind-up, launch at 0.5 s, tuck in the air, landing")
    c.key(0.0)
    # Dip to load the legs, arms low, held until the launch.
    c.key(0.3, hips=(0.0, -1.2, -0.05), spine=(-6, 22, 0), l_fist=(0.6, 0.5, 0.9), r_fist=(-0.5, 0.45, 0.6),
          l_knee=(0.4, 0, 1), r_knee=(-0.4, 0, 1))
    c.key(0.45, hips=(0.0, -1.3, -0.05), spine=(-6, 24, 0), l_fist=(0.6, 0.45, 0.9), r_fist=(-0.5, 0.4, 0.6),
          l_knee=(0.4, 0, 1), r_knee=(-0.4, 0, 1))
    # Spring: legs long, toes pointed, arms swing up.
    c.key(0.58, hips=(0.0, 0.3, 0.05), spine=(-6, 0, 0), head=(29, -4, 0), l_fist=(0.5, 1.6, 1.0),
          r_fist=(-0.35, 1.5, 0.8), l_foot=(0.48, 0.6, 0.4), r_foot=(-0.48, 0.5, -0.4), l_foot_rot=(-12, 45, 0),
          r_foot_rot=(-20, 45, 0), r_toe=0)
    # Tuck: knees pulled up toward the chest, heels under the seat, guard kept.
    tuck = dict(hips=(0.0, 0.6, -0.2), hips_rot=(-25, -12, 0), spine=(-6, 34, 0), head=(29, -20, 0),
                l_foot=(0.62, 3.2, 0.75), r_foot=(-0.55, 3.1, 0.45), l_knee=(0.2, 0.9, 1), r_knee=(-0.2, 0.9, 1),
                l_foot_rot=(-12, 30, 0), r_foot_rot=(-20, 30, 0), l_fist=(0.45, 1.0, 1.15), r_fist=(-0.25, 0.9, 0.85))
    c.key(0.85, **tuck)
    c.key(1.1, hips=(0.0, 0.5, -0.1), l_foot=(0.62, 2.9, 0.75), r_foot=(-0.55, 2.8, 0.45))
    # Legs open again under the body for the landing.
    c.key(1.38, hips=(0.0, 0.0, 0.0), hips_rot=(-25, -6, 0), spine=(-6, 8, 0), head=(29, 2, 0),
          l_foot=(0.55, 0.5, 0.85), r_foot=(-0.5, 0.5, -0.8), l_knee=(0.35, 0.1, 1), r_knee=(-0.5, 0.1, 0.8),
          l_foot_rot=(-12, 15, 0), r_foot_rot=(-40, 20, 0), l_fist=(0.42, 1.15, 1.1), r_fist=(-0.2, 1.05, 0.78))
    c.key(1.58, stop=True, hips=(0.0, -1.05, 0.0), spine=(-6, 18, 0), head=(29, 0, 0), l_foot=(0.55, 0.32, 0.95),
          r_foot=(-0.5, 0.4, -0.9), l_foot_rot=(-12, 0, 0), r_foot_rot=(-48, 14, 0), r_toe=-14,
          l_knee=(0.35, 0, 1), r_knee=(-0.6, 0, 0.7))
    _back(c, 1.75, ALLPARTS)
    return c


LYING_BACK = dict(hips=(0.0, -3.3, -1.8), hips_rot=(-20, -88, 0), spine=(0, -6, 0), head=(-20, -10, 0),
                  l_fist=(1.7, 0.6, 0.3), r_fist=(-1.6, 1.1, 0.1), l_elbow=(0, -1, 0), r_elbow=(0, -1, 0),
                  l_foot=(0.7, 0.3, 1.3), r_foot=(-0.6, 0.3, 1.6), l_knee=(0.3, 1, 0), r_knee=(-0.2, 1, 0),
                  l_foot_rot=(20, -70, 0), r_foot_rot=(-20, -80, 0), r_toe=0)


def fall():
    c = Clip("Fall", 1.3, STANCE, codes=[11], note="knocked down onto the back")
    c.key(0.0)
    c.key(0.15, hips=(0.0, -0.5, -0.5), spine=(-10, -20, 0), head=(40, -30, 0), l_fist=(1.1, 1.4, 0.6),
          r_fist=(-1.0, 1.5, 0.4))
    c.key(0.45, hips=(0.0, -1.8, -1.2), hips_rot=(-20, -40, 0), spine=(-4, -20, 0), head=(20, -20, 0),
          l_foot=(0.6, 0.8, 1.2), l_knee=(0.3, 0.6, 1))
    c.key(0.7, stop=True, **LYING_BACK)
    c.key(0.85, hips=(0.0, -3.15, -1.8), head=(-20, 10, 0))
    c.key(1.3, **LYING_BACK)
    return c


def die():
    c = Clip("Die", 1.6, STANCE, codes=[], note="knocked out: rocked back, knees buckle, falls onto the back away from the winner")
    c.key(0.0)
    c.key(0.18, hips=(0.0, -0.45, -0.45), spine=(-10, -22, 6), head=(40, -35, 8), l_fist=(1.0, 1.3, 0.6),
          r_fist=(-0.9, 1.4, 0.5))
    c.key(0.55, hips=(0.0, -1.9, -1.1), hips_rot=(-20, -40, 0), spine=(-4, -20, 0), head=(20, -20, 0),
          l_fist=(1.2, 1.2, 0.4), r_fist=(-1.1, 1.3, 0.3), l_foot=(0.6, 0.8, 1.2), l_knee=(0.3, 0.6, 1))
    c.key(0.95, stop=True, **LYING_BACK)
    c.key(1.1, hips=(0.0, -3.2, -1.8), head=(-22, -8, 0))
    c.key(1.6, **LYING_BACK)
    return c


def win():
    c = Clip("Win", 2.0, STANCE, codes=[], note="victory: arms up, then a fist pump")
    c.key(0.0)
    up = dict(hips=(0, -0.05, 0), hips_rot=(-10, 0, 0), spine=(0, -8, 0), head=(10, -18, 0),
              l_fist=(0.8, 2.7, 0.4), r_fist=(-0.8, 2.7, 0.4), l_elbow=(1, 0, -0.5), r_elbow=(-1, 0, -0.5),
              l_clav=(0, 25), r_clav=(0, 25), l_foot=(0.55, 0.32, 0.4), r_foot=(-0.5, 0.32, -0.4),
              r_foot_rot=(-30, 0, 0), r_toe=0)
    c.key(0.35, **up)
    c.key(0.6, hips=(0, 0.05, 0), l_fist=(0.85, 2.85, 0.5), r_fist=(-0.85, 2.85, 0.5))
    c.key(0.9, hips=(0, -0.1, 0), l_fist=(0.8, 2.6, 0.4), r_fist=(-0.8, 2.6, 0.4))
    c.key(1.3, hips=(0, -0.3, 0), spine=(-20, 14, 0), head=(20, 0, 0), r_fist=(-0.5, 1.4, 0.6),
          r_elbow=(-1, -1, 0), r_clav=(0, 0), l_fist=(0.9, 2.7, 0.3))
    c.key(1.55, stop=True, hips=(0, -0.35, 0), spine=(-24, 18, 0), r_fist=(-0.35, 0.7, 0.6))
    c.key(2.0, hips=(0, -0.2, 0), spine=(-10, 4, 0), head=(15, -10, 0), r_fist=(-0.7, 2.4, 0.5),
          r_elbow=(-1, 0, -0.5), r_clav=(0, 20))
    return c


def greet():
    c = Clip("Greet", 2.0, UPRIGHT, codes=[], note="fist-in-palm salute and bow (menu hero)")
    c.key(0.0)
    salute = dict(l_fist=(0.12, 0.85, 0.82), r_fist=(-0.08, 0.88, 0.72), l_elbow=(1, -0.6, 0),
                  r_elbow=(-1, -0.6, 0))
    c.key(0.4, **salute)
    c.key(0.8, spine=(0, 36, 0), head=(0, 18, 0), hips=(0, -0.05, -0.15))
    c.key(1.2, spine=(0, 38, 0))
    c.key(1.6, spine=(0, 0, 0), head=(0, 0, 0), hips=(0, -0.05, 0))
    c.key(2.0, **{k: STANCE[k] for k in ALLPARTS})
    return c


ALL = [idle, look_around, hit_face, hit_body, hit_kick, body_kick, punch, front_kick, simple_punch,
       walk, jump, fall, walk_backward, crouch, down_punch, down_punch_end, forward_punch, back_kick, high_kick,
       block, low_block, back_block, push_kick, combo, special, die, win, greet, shake_off]


def clips():
    return [f() for f in ALL]
