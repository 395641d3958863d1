"""The bot's body: a robot on the shared skeleton. A dark metal frame (spine core, rods, ball
joints, neck pistons, visor) under coloured armour plates (helmet, chest, abdomen segments, pelvis,
limb plates, pauldrons, fists, boots). Every plate is rigid on one joint, so the armour never
stretches; the gaps between plates show the frame and read as mechanical joints."""
import math
import numpy as np
from .mathutil import normalize
from .mesh_builder import MeshBuilder, chain_weights, ring_ellipse
from .skeleton import SKELETON

W = SKELETON.rest_world
X, Y, Z = np.array([1.0, 0, 0]), np.array([0, 1.0, 0]), np.array([0, 0, 1.0])


def _superellipsoid(half, power):
    e = 2.0 / power

    def shape(lat, lon):
        cl, sl = math.cos(lat), math.sin(lat)
        co, so = math.cos(lon), math.sin(lon)
        f = lambda v: math.copysign(abs(v) ** e, v)
        return np.array([f(cl) * f(so) * half[0], f(sl) * half[1], f(cl) * f(co) * half[2]])
    return shape


class RobotBuilder:
    def __init__(self, atlas):
        self.atlas = atlas
        self.mesh = MeshBuilder()

    def uv(self, name):
        u = self.atlas.uv(name)
        return lambda p, s: u

    # --- shapes -------------------------------------------------------------
    def block(self, centre, half, swatch, joint, power=4.0, axes=(X, Y, Z), segments=10, rings=6):
        """A rounded box: flat faces with soft edges, the look of a pressed plate."""
        self.mesh.blob(centre, axes, (1, 1, 1), segments, rings, self.uv(swatch),
                       lambda p, l: {joint: 1.0}, shape=_superellipsoid(half, power))

    def ball(self, centre, r, swatch, joint, segments=8, rings=5):
        self.mesh.blob(centre, (X, Y, Z), (r, r, r), segments, rings, self.uv(swatch),
                       lambda p, l: {joint: 1.0})

    def sleeve(self, a, b, profile, swatch, joint, power=2.0, sides=12, front=Z, caps=(True, True)):
        """A tube from a toward b; profile rows are (fraction along, side radius, front radius)."""
        a, b = np.asarray(a, float), np.asarray(b, float)
        d = normalize(b - a)
        f = normalize(front - d * np.dot(front, d))
        s = normalize(np.cross(d, f))
        length = np.linalg.norm(b - a)
        rings = [(a + d * length * t, s, f, ring_ellipse(sides, rs, rf, power=power), t) for t, rs, rf in profile]
        self.mesh.tube(rings, self.uv(swatch), lambda p, t: {joint: 1.0}, cap_start=caps[0], cap_end=caps[1])

    # --- body ---------------------------------------------------------------
    def core(self):
        """The dark spine column: visible between the abdomen plates and the pelvis."""
        rings = []
        for y in (3.5, 4.0, 4.5, 5.0, 5.6, 6.2):
            rings.append((np.array([0, y, -0.03]), X, Z, ring_ellipse(12, 0.36, 0.28), y))
        wfn = lambda p, y: chain_weights(y, [("Hips", 0), ("Spine", 4.3), ("Spine1", 4.8), ("Chest", 5.3)], 0.15)
        self.mesh.tube(rings, self.uv("skin"), wfn, cap_start=True, cap_end=True)

    def torso(self):
        # chest: a broad shell with a raised breastplate and a glowing core
        self.block((0, 5.55, -0.02), (0.82, 0.62, 0.5), "top", "Chest", power=3.2, segments=14, rings=8)
        self.block((0, 5.62, 0.22), (0.6, 0.42, 0.34), "gear", "Chest", power=3.5)
        self.block((0, 6.08, -0.04), (0.56, 0.14, 0.36), "trim", "Chest", power=4.0)  # collar
        self.ball((0, 5.66, 0.55), 0.12, "glow", "Chest", 8, 4)
        self.block((0, 5.66, 0.5), (0.2, 0.2, 0.06), "skin", "Chest", power=6.0, segments=8, rings=4)
        # abdomen: two stacked segments with the frame showing between them
        self.block((0, 4.75, 0.02), (0.5, 0.13, 0.37), "trim", "Spine1", power=4.5)
        self.block((0, 4.43, 0.02), (0.47, 0.13, 0.35), "trim", "Spine", power=4.5)
        # pelvis with a belt and a front plate
        self.block((0, 3.78, -0.02), (0.64, 0.36, 0.45), "shorts", "Hips", power=3.4, segments=14)
        self.block((0, 4.1, -0.02), (0.62, 0.08, 0.44), "skin", "Hips", power=5.0, rings=4)
        self.block((0, 3.66, 0.4), (0.26, 0.3, 0.08), "gear", "Hips", power=4.0, rings=6)

    def head(self):
        hc = np.array([0, 7.0, 0.06])
        self.sleeve((0, 6.1, -0.04), (0, 6.75, 0.0), [(0, 0.22, 0.22), (1, 0.2, 0.2)], "skin", "Neck",
                    sides=10)
        for y in (6.32, 6.5):  # neck pistons
            self.sleeve((0, y, -0.03), (0, y + 0.06, -0.02), [(0, 0.27, 0.27), (1, 0.27, 0.27)], "hair",
                        "Neck", sides=10)
        # helmet, a visor across the face, a jaw guard, crest and ear pods
        self.block(hc, (0.44, 0.48, 0.48), "top", "Head", power=3.0, segments=14, rings=8)
        self.block(hc + [0, 0.03, 0.3], (0.42, 0.19, 0.3), "skin", "Head", power=4.0, segments=12)
        self.block(hc + [0, 0.04, 0.58], (0.32, 0.05, 0.04), "glow", "Head", power=6.0, segments=8, rings=4)
        self.block(hc + [0, -0.3, 0.18], (0.3, 0.14, 0.32), "trim", "Head", power=4.0)
        for x in (-0.1, 0.0, 0.1):  # grille slots
            self.block(hc + [x, -0.32, 0.48], (0.025, 0.08, 0.03), "skin", "Head", power=6.0, segments=6, rings=3)
        self.block(hc + [0, 0.42, -0.02], (0.09, 0.16, 0.42), "gear", "Head", power=4.0)
        for side in (-1, 1):
            self.sleeve(hc + [side * 0.4, 0, -0.02], hc + [side * 0.54, 0, -0.02],
                        [(0, 0.17, 0.17), (1, 0.15, 0.15)], "hair", "Head", sides=12, front=Y)
            self.sleeve(hc + [side * 0.54, 0, -0.02], hc + [side * 0.56, 0, -0.02],
                        [(0, 0.09, 0.09), (1, 0.08, 0.08)], "glow", "Head", sides=10, front=Y)
        self.sleeve(hc + [0.5, 0.1, -0.1], hc + [0.56, 0.8, -0.2], [(0, 0.03, 0.03), (1, 0.02, 0.02)],
                    "hair", "Head", sides=6)
        self.ball(hc + [0.56, 0.8, -0.2], 0.05, "glow", "Head", 8, 4)

    def arm(self, p):
        sh, el, wr = W[p + "UpperArm"], W[p + "LowerArm"], W[p + "HandJoint"]
        side = 1 if p == "L_" else -1
        d_up, d_lo = normalize(el - sh), normalize(wr - el)
        # frame: shoulder socket, rods, elbow and wrist balls
        self.ball(sh, 0.27, "hair", p + "UpperArm")
        self.sleeve(sh, el, [(0, 0.13, 0.13), (1, 0.12, 0.12)], "skin", p + "UpperArm", sides=8)
        self.ball(el, 0.2, "hair", p + "LowerArm")
        self.sleeve(el, wr, [(0, 0.11, 0.11), (1, 0.1, 0.1)], "skin", p + "LowerArm", sides=8)
        self.ball(wr, 0.14, "hair", p + "HandJoint", 8, 5)
        # armour: pauldron, upper-arm plate, gauntlet
        pd = sh + np.array([0.06 * side, 0.14, -0.02])
        slope = normalize(np.array([0.85, -0.5 * side, 0]))  # runs down and out over the shoulder
        self.block(pd, (0.42, 0.24, 0.4), "gear", p + "UpperArm", power=2.6,
                   axes=(slope, normalize(np.cross(Z, slope)), Z))
        self.sleeve(sh + d_up * 0.36, el - d_up * 0.2, [(0, 0.24, 0.24), (0.5, 0.26, 0.26), (1, 0.22, 0.22)],
                    "shorts", p + "UpperArm", power=3.0)
        self.sleeve(el + d_lo * 0.2, wr - d_lo * 0.1,
                    [(0, 0.22, 0.22), (0.45, 0.27, 0.27), (1, 0.24, 0.23)], "top", p + "LowerArm", power=3.2)
        self.sleeve(wr - d_lo * 0.22, wr - d_lo * 0.1, [(0, 0.26, 0.25), (1, 0.26, 0.25)], "glove_trim",
                    p + "LowerArm", power=3.2)
        # fist: a heavy block with a knuckle ridge
        f = normalize(Z - d_lo * np.dot(Z, d_lo))
        s = normalize(np.cross(d_lo, f))
        axes = (s, d_lo, f)
        fist = wr + d_lo * 0.26
        self.block(fist, (0.22, 0.22, 0.24), "gloves", p + "HandJoint", power=3.2, axes=axes)
        self.block(fist + d_lo * 0.16, (0.21, 0.08, 0.22), "glove_trim", p + "HandJoint", power=4.0, axes=axes)

    def leg(self, p):
        hip, knee, ank = W[p + "UpLeg"], W[p + "LowLeg"], W[p + "FootJoint"]
        d_up, d_lo = normalize(knee - hip), normalize(ank - knee)
        self.ball(hip, 0.3, "hair", p + "UpLeg")
        self.sleeve(hip, knee, [(0, 0.18, 0.18), (1, 0.16, 0.16)], "skin", p + "UpLeg", sides=8)
        self.ball(knee, 0.25, "hair", p + "LowLeg")
        self.sleeve(knee, ank, [(0, 0.14, 0.14), (1, 0.13, 0.13)], "skin", p + "LowLeg", sides=8)
        self.ball(ank, 0.18, "hair", p + "FootJoint", 8, 5)
        # thigh plate, knee cap, shin guard
        self.sleeve(hip + d_up * 0.3, knee - d_up * 0.25,
                    [(0, 0.36, 0.36), (0.4, 0.38, 0.4), (1, 0.3, 0.32)], "shorts", p + "UpLeg", power=3.0, sides=14)
        self.block(knee + np.array([0, 0.04, 0.2]), (0.2, 0.24, 0.12), "gear", p + "LowLeg", power=2.6)
        self.sleeve(knee + d_lo * 0.28, ank - d_lo * 0.22,
                    [(0, 0.27, 0.3), (0.35, 0.29, 0.33), (1, 0.22, 0.25)], "top", p + "LowLeg", power=3.0)
        self.boot(p)

    def boot(self, p):
        ank = W[p + "FootJoint"]
        x = ank[0]
        secs = [(-0.32, 0.18, 0.02, 0.5), (-0.2, 0.23, 0.0, 0.62), (0.05, 0.25, 0.0, 0.6),
                (0.3, 0.25, 0.0, 0.42), (0.6, 0.25, 0.0, 0.3), (0.86, 0.22, 0.0, 0.24), (0.98, 0.16, 0.02, 0.16)]
        wfn = lambda q, z: chain_weights(z, [(p + "FootJoint", -10), (p + "ToeJoint", 0.56)], 0.08)
        rings = [(np.array([x, (y0 + y1) / 2, z]), X, Y, ring_ellipse(12, hw, (y1 - y0) / 2, power=4.0), z)
                 for z, hw, y0, y1 in secs]
        self.mesh.tube(rings, self.uv("shoes"), wfn, cap_start=True, cap_end=True)
        sole = [(np.array([x, 0.06, z]), X, Y, ring_ellipse(12, hw + 0.03, 0.06, power=4.0), z)
                for z, hw, y0, y1 in secs[:-1]]
        self.mesh.tube(sole, self.uv("sole"), wfn, cap_start=True, cap_end=True)

    def build(self):
        self.core()
        self.torso()
        self.head()
        for p in ("L_", "R_"):
            self.arm(p)
            self.leg(p)
        return self.mesh
