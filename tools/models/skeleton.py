"""The one humanoid skeleton that every fighter shares (fighter about 7.5 units tall, facing +z,
its left side on +x). Every joint has an identity rotation in the rest pose (arms hang in an
A-pose), so a clip's rotation is simply the turn away from that rest pose."""
import math
import numpy as np

_ARM_DOWN = math.radians(52.0)          # A-pose: upper arm this far below horizontal
_ARM_DIR = np.array([math.cos(_ARM_DOWN), -math.sin(_ARM_DOWN), -0.05])
_ARM_DIR /= np.linalg.norm(_ARM_DIR)
UPPER_ARM, FOREARM, FIST = 1.32, 1.12, 0.34


def _side(x, sign):
    return (x[0] * sign, x[1], x[2])


def _joint_table():
    rows = [
        ("Root", None, (0.0, 0.0, 0.0)),
        ("Hips", "Root", (0.0, 3.85, 0.0)),
        ("Spine", "Hips", (0.0, 4.3, -0.03)),
        ("Spine1", "Spine", (0.0, 4.8, -0.04)),
        ("Chest", "Spine1", (0.0, 5.3, -0.03)),
        ("Neck", "Chest", (0.0, 6.25, -0.04)),
        ("Head", "Neck", (0.0, 6.62, 0.0)),
        ("HeadEnd", "Head", (0.0, 7.5, 0.02)),
    ]
    shoulder = np.array([0.80, 5.98, -0.04])
    elbow = shoulder + _ARM_DIR * UPPER_ARM
    wrist = elbow + _ARM_DIR * FOREARM
    for prefix, sign in (("L_", 1), ("R_", -1)):
        rows += [
            (prefix + "Shoulder", "Chest", _side((0.16, 6.02, -0.03), sign)),
            (prefix + "UpperArm", prefix + "Shoulder", _side(tuple(shoulder), sign)),
            (prefix + "LowerArm", prefix + "UpperArm", _side(tuple(elbow), sign)),
            (prefix + "HandJoint", prefix + "LowerArm", _side(tuple(wrist), sign)),
            (prefix + "Fingers", prefix + "HandJoint", _side(tuple(wrist + _ARM_DIR * 0.22 + [0, 0, 0.05]), sign)),
            (prefix + "Thumb", prefix + "HandJoint", _side(tuple(wrist + _ARM_DIR * 0.08 + [0, 0, 0.12]), sign)),
        ]
    for prefix, sign in (("L_", 1), ("R_", -1)):
        rows += [
            (prefix + "UpLeg", "Hips", _side((0.42, 3.72, 0.0), sign)),
            (prefix + "LowLeg", prefix + "UpLeg", _side((0.44, 1.98, 0.04), sign)),
            (prefix + "FootJoint", prefix + "LowLeg", _side((0.45, 0.32, -0.04), sign)),
            (prefix + "ToeJoint", prefix + "FootJoint", _side((0.47, 0.09, 0.56), sign)),
            (prefix + "ToeEnd", prefix + "ToeJoint", _side((0.47, 0.07, 0.86), sign)),
        ]
    return rows


def _limb_table():
    """The four limb objects that carry the strike colliders and tags: plain nodes below the hand and foot joints,
    at the fist and at the striking part of the foot."""
    rows = []
    shoulder = np.array([0.80, 5.98, -0.04])
    fist = shoulder + _ARM_DIR * (UPPER_ARM + FOREARM + FIST)
    for prefix, sign in (("L_", 1), ("R_", -1)):
        rows.append((prefix + "Hand", prefix + "HandJoint", _side(tuple(fist), sign)))
        rows.append((prefix + "Foot", prefix + "FootJoint", _side((0.46, 0.14, 0.36), sign)))
    return rows


class Skeleton:
    def __init__(self):
        table = _joint_table()
        self.names = [r[0] for r in table]
        self.parent = {r[0]: r[1] for r in table}
        self.rest_world = {r[0]: np.array(r[2], dtype=np.float64) for r in table}
        limbs = _limb_table()
        self.limb_names = [r[0] for r in limbs]
        for name, parent, pos in limbs:
            self.parent[name] = parent
            self.rest_world[name] = np.array(pos, dtype=np.float64)
        self.index = {n: i for i, n in enumerate(self.names)}

    def rest_local(self, name):
        p = self.parent[name]
        if p is None:
            return self.rest_world[name].copy()
        return self.rest_world[name] - self.rest_world[p]

    def children(self, name):
        return [n for n in self.names + self.limb_names if self.parent[n] == name]

    def all_nodes(self):
        return self.names + self.limb_names

    def length(self, a, b):
        return float(np.linalg.norm(self.rest_world[b] - self.rest_world[a]))


SKELETON = Skeleton()
