"""Prints where the striking limb is at each clip's hit frame: forward reach and height in
model space (the fighter faces +z), and how straight the limb is."""
import sys
import numpy as np
from . import fight_moves

LIMB_CHAIN = {"R_Hand": ("R_UpperArm", "R_LowerArm"), "L_Hand": ("L_UpperArm", "L_LowerArm"),
              "R_Foot": ("R_UpLeg", "R_LowLeg"), "L_Foot": ("L_UpLeg", "L_LowLeg")}


def report(clips):
    for c in clips:
        for t, limb in c.strikes():
            w = c.world_at(t)
            p = w[limb]
            a, b = LIMB_CHAIN[limb]
            end = w[limb.replace("Hand", "HandJoint").replace("Foot", "FootJoint")]
            straight = np.linalg.norm(end - w[a]) / (np.linalg.norm(w[b] - w[a]) + np.linalg.norm(end - w[b]))
            print("%-15s %-6s t=%.2f reach z=%5.2f height=%5.2f x=%5.2f straight=%.2f" % (
                c.name, limb, t, p[2], p[1], p[0], straight))


if __name__ == "__main__":
    report(fight_moves.clips())
