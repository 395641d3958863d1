"""Turns a readable pose (hip offset, spine and head turns, fist targets in the chest's frame,
ankle targets on the ground) into local joint rotations of the shared skeleton."""
import math
import numpy as np
from .mathutil import euler, frame_from, normalize, matrix_to_quat, rot_x, rot_y, rot_z
from .skeleton import SKELETON, FOREARM, FIST

# Every pose parameter with its size; a pose is a dict of these, unknown keys are refused.
PARAMS = [
    ("hips", 3), ("hips_rot", 3), ("spine", 3), ("head", 3),
    ("l_clav", 2), ("r_clav", 2),
    ("l_fist", 3), ("r_fist", 3), ("l_elbow", 3), ("r_elbow", 3), ("l_wrist", 3), ("r_wrist", 3),
    ("l_foot", 3), ("r_foot", 3), ("l_knee", 3), ("r_knee", 3),
    ("l_foot_rot", 3), ("r_foot_rot", 3), ("l_toe", 1), ("r_toe", 1),
]
SIZES = dict(PARAMS)

# The rest pose written in these terms (arms hanging in the A-pose, feet under the hips).
REST = {
    "hips": (0, 0, 0), "hips_rot": (0, 0, 0), "spine": (0, 0, 0), "head": (0, 0, 0),
    "l_clav": (0, 0), "r_clav": (0, 0),
    "l_fist": (2.51, -1.51, -0.15), "r_fist": (-2.51, -1.51, -0.15),
    "l_elbow": (0, 0, -1), "r_elbow": (0, 0, -1), "l_wrist": (0, 0, 0), "r_wrist": (0, 0, 0),
    "l_foot": (0.45, 0.32, -0.04), "r_foot": (-0.45, 0.32, -0.04),
    "l_knee": (0, 0, 1), "r_knee": (0, 0, 1),
    "l_foot_rot": (0, 0, 0), "r_foot_rot": (0, 0, 0), "l_toe": (0,), "r_toe": (0,),
}


def to_vector(pose):
    out = []
    for name, size in PARAMS:
        v = pose[name]
        v = (v,) if isinstance(v, (int, float)) else tuple(v)
        assert len(v) == size, (name, v)
        out.extend(float(x) for x in v)
    return np.array(out)


def from_vector(vec):
    pose, i = {}, 0
    for name, size in PARAMS:
        pose[name] = vec[i:i + size]
        i += size
    return pose


def mirror(pose):
    """The same pose with left and right swapped (x negated), for the other lead."""
    out = {}
    for key, v in pose.items():
        v = tuple(v) if not isinstance(v, (int, float)) else (v,)
        if key.startswith("l_") or key.startswith("r_"):
            key2 = ("r_" if key.startswith("l_") else "l_") + key[2:]
        else:
            key2 = key
        base = key[2:] if key[:2] in ("l_", "r_") else key
        if base in ("fist", "elbow", "foot", "knee", "hips"):
            v = (-v[0], v[1], v[2])
        elif base in ("hips_rot", "spine", "head", "wrist", "foot_rot"):
            v = (-v[0], v[1], -v[2])
        out[key2] = v if len(v) > 1 else v[0]
    return out


class PoseSolver:
    def __init__(self, skeleton=SKELETON):
        self.sk = skeleton
        sk = skeleton
        self.upper = {s: sk.length(s + "_UpperArm", s + "_LowerArm") for s in "LR"}
        self.lower = {s: sk.length(s + "_LowerArm", s + "_HandJoint") + FIST for s in "LR"}
        self.thigh = {s: sk.length(s + "_UpLeg", s + "_LowLeg") for s in "LR"}
        self.shin = {s: sk.length(s + "_LowLeg", s + "_FootJoint") for s in "LR"}

    def solve(self, pose):
        """Returns (local rotation matrices by joint name, hips local translation, world positions)."""
        sk = self.sk
        P = {k: np.asarray(v, dtype=np.float64).reshape(-1) for k, v in pose.items()}
        world_r, world_p, local = {}, {}, {}

        def place(name, rot_world):
            parent = sk.parent[name]
            pr = world_r[parent]
            world_p[name] = world_p[parent] + pr @ sk.rest_local(name)
            world_r[name] = rot_world
            local[name] = pr.T @ rot_world

        def place_local(name, rot_local):
            place(name, world_r[sk.parent[name]] @ rot_local)

        world_r["Root"], world_p["Root"] = np.eye(3), np.zeros(3)
        hips_t = sk.rest_local("Hips") + P["hips"]
        world_r["Hips"] = euler(*P["hips_rot"])
        world_p["Hips"] = hips_t
        local["Hips"] = world_r["Hips"]
        sy, sp, sr = P["spine"]
        for name, share in (("Spine", 0.3), ("Spine1", 0.3), ("Chest", 0.4)):
            place_local(name, euler(sy * share, sp * share, sr * share))
        hy, hp, hr = P["head"]
        place_local("Neck", euler(hy * 0.4, hp * 0.4, hr * 0.4))
        place_local("Head", euler(hy * 0.6, hp * 0.6, hr * 0.6))
        place_local("HeadEnd", np.eye(3))

        chest_r, chest_p = world_r["Chest"], world_p["Chest"]
        for s, sign in (("L", 1.0), ("R", -1.0)):
            p = s.lower() + "_"
            fwd, up = P[p + "clav"]
            place_local(s + "_Shoulder", rot_y(-fwd * sign) @ rot_z(up * sign))
            place_local(s + "_UpperArm", np.eye(3))  # provisional, to know the shoulder point
            a = world_p[s + "_UpperArm"]
            target = chest_p + chest_r @ P[p + "fist"]
            pole = chest_r @ normalize(P[p + "elbow"])
            d_rest = normalize(sk.rest_world[s + "_HandJoint"] - sk.rest_world[s + "_UpperArm"])
            r1, r2 = self._two_bone(a, target, pole, self.upper[s], self.lower[s], d_rest, d_rest,
                                    np.array([0, 0, -1.0]))
            place(s + "_UpperArm", r1)
            place(s + "_LowerArm", r2)
            place(s + "_HandJoint", r2 @ euler(*P[p + "wrist"]))
            place_local(s + "_Fingers", np.eye(3))
            place_local(s + "_Thumb", np.eye(3))
            place_local(s + "_Hand", np.eye(3))

        for s in "LR":
            p = s.lower() + "_"
            place_local(s + "_UpLeg", np.eye(3))
            a = world_p[s + "_UpLeg"]
            d_up = normalize(sk.rest_world[s + "_LowLeg"] - sk.rest_world[s + "_UpLeg"])
            d_lo = normalize(sk.rest_world[s + "_FootJoint"] - sk.rest_world[s + "_LowLeg"])
            r1, r2 = self._two_bone(a, P[p + "foot"], normalize(P[p + "knee"]), self.thigh[s],
                                    self.shin[s], d_up, d_lo, np.array([0, 0, 1.0]))
            place(s + "_UpLeg", r1)
            place(s + "_LowLeg", r2)
            place(s + "_FootJoint", euler(*P[p + "foot_rot"]))
            place_local(s + "_ToeJoint", rot_x(float(P[p + "toe"][0])))
            place_local(s + "_ToeEnd", np.eye(3))
            place_local(s + "_Foot", np.eye(3))
        self.last_world_r = world_r
        return local, hips_t, world_p

    @staticmethod
    def _two_bone(a, target, pole, l1, l2, d_rest_up, d_rest_lo, pole_rest):
        to = target - a
        dist = float(np.linalg.norm(to))
        u = to / dist if dist > 1e-6 else d_rest_up
        dist = min(max(dist, abs(l1 - l2) + 1e-3), l1 + l2 - 1e-4)
        v = pole - u * np.dot(pole, u)
        if np.linalg.norm(v) < 1e-6:
            v = np.cross(u, [1.0, 0, 0])
        v = normalize(v)
        cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
        sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
        elbow = a + l1 * (cos_a * u + sin_a * v)
        end = a + u * dist
        n = normalize(np.cross(u, v))
        d_chain = normalize(d_rest_up + d_rest_lo)
        n_rest = normalize(np.cross(d_chain, pole_rest - d_chain * np.dot(pole_rest, d_chain)))
        r1 = frame_from(elbow - a, n) @ frame_from(d_rest_up, n_rest).T
        r2 = frame_from(end - elbow, n) @ frame_from(d_rest_lo, n_rest).T
        return r1, r2


def chest_local(solver, pose, target_world):
    """The chest-frame point of a world-space target, for the chest of this pose."""
    _, _, world_p = solver.solve(pose)
    r = solver.last_world_r["Chest"]
    return tuple(r.T @ (np.asarray(target_world, dtype=np.float64) - world_p["Chest"]))


def local_quats(local):
    return {k: matrix_to_quat(v) for k, v in local.items()}
