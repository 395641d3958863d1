"""Generates a fighter's skinned body around the shared skeleton from a build description:
lofted torso, tubes for neck, arms and legs, rounded gloves and shoes, a head with a face."""
import math
import numpy as np
from mathutil import normalize
from mesh_builder import MeshBuilder, chain_weights, ring_ellipse, smoothstep
from skeleton import SKELETON

SK = SKELETON
W = SK.rest_world

# Torso sections of the lean male: height, half width, half depth, centre z.
TORSO = [
    (3.30, 0.34, 0.30, -0.03), (3.48, 0.64, 0.46, -0.05), (3.78, 0.76, 0.52, -0.06),
    (4.08, 0.71, 0.50, -0.04), (4.40, 0.63, 0.46, -0.01), (4.80, 0.67, 0.49, 0.01),
    (5.20, 0.77, 0.54, 0.03), (5.55, 0.85, 0.57, 0.04), (5.84, 0.86, 0.52, 0.0),
    (6.04, 0.80, 0.45, -0.03), (6.16, 0.64, 0.39, -0.04), (6.27, 0.46, 0.33, -0.04),
    (6.36, 0.32, 0.29, -0.03),
]
WAIST_Y = 4.36
HEAD_C = np.array([0.0, 7.0, 0.08])
HEAD_R = np.array([0.40, 0.50, 0.46])


def _lerp(a, b, t):
    return a + (b - a) * t


class BodyBuilder:
    def __init__(self, hero, atlas):
        self.h = hero
        self.b = hero["build"]
        self.atlas = atlas
        self.mesh = MeshBuilder()

    def uv(self, name):
        u = self.atlas.uv(name)
        return lambda p, s: u

    # --- torso ------------------------------------------------------------
    def _torso_section(self, y):
        b = self.b
        rows = TORSO
        for i in range(len(rows) - 1):
            if rows[i][0] <= y <= rows[i + 1][0]:
                t = (y - rows[i][0]) / (rows[i + 1][0] - rows[i][0])
                hw = _lerp(rows[i][1], rows[i + 1][1], t)
                hd = _lerp(rows[i][2], rows[i + 1][2], t)
                zc = _lerp(rows[i][3], rows[i + 1][3], t)
                break
        # build multipliers by region
        chest_w = smoothstep((y - 4.7) / 0.6) * (1 - smoothstep((y - 6.1) / 0.2))
        waist_w = math.exp(-((y - 4.45) / 0.45) ** 2)
        hip_w = math.exp(-((y - 3.75) / 0.35) ** 2)
        shoulder_w = math.exp(-((y - 5.95) / 0.22) ** 2)
        k = 1.0
        k += (b["chest"] - 1) * chest_w + (b["waist"] - 1) * waist_w + (b["hip"] - 1) * hip_w
        k += (b["shoulder"] - 1) * shoulder_w
        hw *= k
        hd *= 1 + (b["chest_depth"] - 1) * chest_w + (b["waist"] - 1) * 0.5 * waist_w
        belly = b["belly"] * math.exp(-((y - 4.55) / 0.4) ** 2)
        hd += 0.22 * belly
        zc += 0.18 * belly
        return hw, hd, zc

    def _torso_ring(self, y, n=20, grow=1.0):
        hw, hd, zc = self._torso_section(y)
        bust = self.b["bust"] * math.exp(-((y - 5.42) / 0.2) ** 2)
        pecs = (1 - self.b["bust"]) * math.exp(-((y - 5.5) / 0.28) ** 2) * 0.05
        shoulder = y > 5.75

        def bulge(th):
            front = max(0.0, math.sin(th))
            side = abs(math.cos(th))
            k = 1.0
            # two bumps at the front for the bust, a flatter chest plate for men
            k += bust * 0.22 * math.exp(-((abs(math.cos(th)) - 0.5) / 0.22) ** 2) * front
            k += pecs * front
            if shoulder:
                k *= 1 - 0.08 * front * (1 - side)
            return k
        pts = ring_ellipse(n, hw * grow, hd * grow, power=2.4, bulge=bulge)
        return (np.array([0.0, y, zc]), np.array([1.0, 0, 0]), np.array([0, 0, 1.0]), pts, y)

    def _torso_weights(self, p, y):
        w = chain_weights(y, [("Hips", 0), ("Spine", 4.3), ("Spine1", 4.8), ("Chest", 5.3),
                              ("Neck", 6.3)], 0.22)
        ax = abs(p[0])
        side = "L_" if p[0] > 0 else "R_"
        sh = smoothstep((ax - 0.48) / 0.4) * smoothstep((y - 5.55) / 0.35)
        if sh > 0:
            w = {k: v * (1 - sh) for k, v in w.items()}
            arm = smoothstep((ax - 0.7) / 0.2) * 0.5
            w[side + "Shoulder"] = w.get(side + "Shoulder", 0) + sh * (1 - arm)
            w[side + "UpperArm"] = w.get(side + "UpperArm", 0) + sh * arm
        # the pelvis skin near the legs follows the thighs a little
        lg = smoothstep((ax - 0.45) / 0.3) * (1 - smoothstep((y - 3.45) / 0.4)) * 0.4
        if lg > 0:
            w = {k: v * (1 - lg) for k, v in w.items()}
            w[side + "UpLeg"] = w.get(side + "UpLeg", 0) + lg
        return w

    def torso(self):
        c = self.h["colours"]
        top = c.get("top")
        bands = [(3.30, WAIST_Y - 0.06, "shorts"), (WAIST_Y - 0.06, WAIST_Y + 0.1, "trim")]
        if top:
            bands += [(WAIST_Y + 0.1, 5.02, "skin"), (5.02, 6.0, "top"), (6.0, 6.36, "skin")]
        else:
            bands += [(WAIST_Y + 0.1, 6.36, "skin")]
        group = self.mesh.new_group()
        for y0, y1, colour in bands:
            steps = max(2, int(math.ceil((y1 - y0) / 0.16)))
            grow = 1.025 if colour == "trim" else (1.012 if colour == "top" else 1.0)
            rings = [self._torso_ring(y0 + (y1 - y0) * i / steps, grow=grow) for i in range(steps + 1)]
            self.mesh.tube(rings, self.uv(colour), self._torso_weights, cap_start=(y0 <= 3.3),
                           cap_end=(y1 >= 6.36), group=None if colour in ("trim", "top") else group)

    def neck(self):
        r = 0.29 * self.b["neck"]
        rings = []
        for i in range(5):
            y = 6.12 + 0.72 * i / 4
            z = -0.04 + 0.07 * i / 4
            rr = r * (1.12 - 0.12 * i / 4)
            rings.append((np.array([0, y, z]), np.array([1.0, 0, 0]), np.array([0, 0, 1.0]),
                          ring_ellipse(12, rr, rr * 0.95), y))
        wfn = lambda p, y: chain_weights(y, [("Chest", 0), ("Neck", 6.3), ("Head", 6.66)], 0.12)
        self.mesh.tube(rings, self.uv("skin"), wfn, cap_start=False, cap_end=False)

    # --- limbs --------------------------------------------------------------
    def _limb(self, start, end_dir, profile, bones, blend, colour, sides=12, origin=None,
              front=(0, 0, 1.0), cap_start=False, cap_end=False, bends=None):
        """A tube along a straight chain from `origin` in direction `end_dir`; profile rows are
        (s, side radius, front radius, front offset)."""
        d = normalize(end_dir)
        f = np.asarray(front, dtype=np.float64)
        f = normalize(f - d * np.dot(f, d))
        side = normalize(np.cross(d, f))
        rings = []
        for s, rs, rf, off in profile:
            centre = np.asarray(origin) + d * s + f * off
            rings.append((centre, side, f, ring_ellipse(sides, rs, rf), s))
        wfn = lambda p, s: chain_weights(s, bones, blend)
        self.mesh.tube(rings, self.uv(colour), wfn, cap_start=cap_start, cap_end=cap_end)

    def arms(self):
        b = self.b
        a, fa = b["arm"] * 1.12, b["forearm"] * 1.1
        for p in ("L_", "R_"):
            sh = W[p + "UpperArm"]
            wr = W[p + "HandJoint"]
            d = normalize(wr - sh)
            prof = [(-0.12, 0.2 * a, 0.22 * a, 0.0), (0.03, 0.31 * a, 0.32 * a, 0.0),
                    (0.3, 0.3 * a, 0.3 * a, 0.0), (0.62, 0.26 * a, 0.3 * a, 0.03 * a),
                    (1.02, 0.22 * a, 0.23 * a, 0.0), (1.32, 0.2 * fa, 0.19 * fa, -0.01),
                    (1.56, 0.23 * fa, 0.22 * fa, 0.01), (1.92, 0.2 * fa, 0.17 * fa, 0.0),
                    (2.24, 0.16 * fa, 0.14 * fa, 0.0), (2.42, 0.15 * fa, 0.13 * fa, 0.0)]
            bones = [(p + "Shoulder", -10), (p + "UpperArm", -0.08), (p + "LowerArm", 1.32),
                     (p + "HandJoint", 2.44)]
            self._limb(sh, d, prof, bones, 0.2, "skin", sides=12, origin=sh, cap_start=True)
            self.glove(p, d)

    def glove(self, p, d):
        g = self.b["glove"] * 1.18
        wr = W[p + "HandJoint"]
        f = normalize(np.array([0, 0, 1.0]) - d * d[2])
        side = normalize(np.cross(d, f))
        # cuff over the wrist
        prof = [(-0.26, 0.19 * g, 0.18 * g, 0.0), (-0.05, 0.235 * g, 0.225 * g, 0.0),
                (0.12, 0.24 * g, 0.23 * g, 0.0)]
        bones = [(p + "LowerArm", -10), (p + "HandJoint", -0.12)]
        self._limb(wr, d, prof, bones, 0.1, "glove_trim", sides=12, origin=wr, cap_start=True,
                   cap_end=True)
        centre = wr + d * 0.3 * g + f * 0.03

        def shape(lat, lon):
            # lat runs along the arm: the knuckle end is fuller and rounder than the cuff end
            x = math.cos(lat) * math.sin(lon)
            y = math.sin(lat)
            z = math.cos(lat) * math.cos(lon)
            full = 1.0 + 0.12 * y
            return np.array([x * 0.26 * g * full, y * 0.34 * g, z * (0.29 * g * full) + 0.03 * y * g])
        wfn = lambda q, loc: {p + "HandJoint": 1.0}
        axes = (side, d, f) if np.dot(np.cross(side, d), f) > 0 else (-side, d, f)
        self.mesh.blob(centre, axes, (1, 1, 1), 14, 9, self.uv("gloves"), wfn, shape=shape)
        thumb_side = 1 if p == "L_" else -1
        tc = wr + d * 0.2 * g + f * 0.2 * g - side * 0.0 + np.cross(d, f) * 0.0
        tc = tc + (-side if thumb_side > 0 else side) * 0.0
        self.mesh.blob(tc, axes, (0.11 * g, 0.16 * g, 0.11 * g), 8, 5, self.uv("gloves"), wfn)

    def legs(self):
        b = self.b
        t, c = b["thigh"], b["calf"]
        for p in ("L_", "R_"):
            hip = W[p + "UpLeg"]
            ank = W[p + "FootJoint"]
            d = normalize(ank - hip)
            bones = [("Hips", -10), (p + "UpLeg", -0.12), (p + "LowLeg", 1.74), (p + "FootJoint", 3.4)]
            # shorts leg: roomy, with a hem at mid thigh
            ks = 1.0 + 0.08 * (t - 1)
            shorts = [(-0.32, 0.44 * t * ks, 0.44 * t, 0.0), (0.1, 0.5 * t * ks, 0.5 * t, 0.0),
                      (0.55, 0.5 * t * ks, 0.49 * t, 0.0), (0.98, 0.48 * t, 0.47 * t, 0.0),
                      (1.0, 0.4 * t, 0.39 * t, 0.0)]
            self._limb(hip, d, shorts, bones, 0.22, "shorts", sides=14, origin=hip,
                       front=(0, 0, 1.0))
            skin = [(0.8, 0.41 * t, 0.41 * t, 0.0), (1.2, 0.36 * t, 0.36 * t, 0.0),
                    (1.55, 0.29 * t, 0.3 * t, 0.02), (1.75, 0.26 * c, 0.27 * c, 0.03),
                    (2.0, 0.28 * c, 0.29 * c, -0.02), (2.35, 0.28 * c, 0.3 * c, -0.05),
                    (2.75, 0.22 * c, 0.22 * c, -0.02), (3.1, 0.18 * c, 0.18 * c, 0.0),
                    (3.3, 0.17 * c, 0.17 * c, 0.0)]
            self._limb(hip, d, skin, bones, 0.2, "skin", sides=12, origin=hip, front=(0, 0, 1.0))
            self.shoe(p)

    def shoe(self, p):
        ank = W[p + "FootJoint"]
        x = ank[0]
        # (z, half width, bottom, top)
        secs = [(-0.3, 0.14, 0.02, 0.34), (-0.22, 0.19, 0.0, 0.56), (0.0, 0.21, 0.0, 0.6),
                (0.2, 0.22, 0.0, 0.44), (0.42, 0.23, 0.0, 0.3), (0.62, 0.23, 0.0, 0.22),
                (0.8, 0.2, 0.0, 0.17), (0.93, 0.12, 0.02, 0.12)]
        k = 1.0 + 0.06 * (self.b["calf"] - 1)
        wfn = lambda q, z: chain_weights(z, [(p + "FootJoint", -10), (p + "ToeJoint", 0.56)], 0.1)
        rings = []
        for z, hw, y0, y1 in secs:
            rings.append((np.array([x, (y0 + y1) / 2, z]), np.array([1.0, 0, 0]), np.array([0, 1.0, 0]),
                          ring_ellipse(12, hw * k, (y1 - y0) / 2, power=3.0), z))
        self.mesh.tube(rings, self.uv("shoes"), wfn, cap_start=True, cap_end=True)
        sole = []
        for z, hw, y0, y1 in secs[1:]:
            sole.append((np.array([x, 0.05, z]), np.array([1.0, 0, 0]), np.array([0, 1.0, 0]),
                         ring_ellipse(12, hw * k + 0.02, 0.05, power=4.0), z))
        self.mesh.tube(sole, self.uv("sole"), wfn, cap_start=True, cap_end=True)

    # --- head ---------------------------------------------------------------
    def head_local(self, lat, lon, grow=1.0):
        s = self.b["head"]
        x = math.cos(lat) * math.sin(lon)
        y = math.sin(lat)
        z = math.cos(lat) * math.cos(lon)
        r = HEAD_R * s * grow
        px, py, pz = x * r[0], y * r[1], z * r[2]
        if y < 0:  # jaw narrows toward the chin, chin sits forward
            k = -y
            px *= 1 - 0.32 * k ** 1.5
            pz = pz * (1 - 0.18 * k) + 0.06 * k * max(z, 0)
            if self.b["neck"] > 1.2:
                px *= 1 + 0.12 * k
        front = max(z, 0.0)
        # nose, brow ridge, cheekbones, ears
        pz += 0.09 * s * math.exp(-((x / 0.11) ** 2 + ((y + 0.18) / 0.16) ** 2)) * front
        pz += 0.035 * s * math.exp(-((y - 0.25) / 0.08) ** 2) * front ** 4
        ear = math.exp(-(((abs(x) - 1) / 0.08) ** 2 + ((y + 0.02) / 0.2) ** 2 + (z / 0.25) ** 2))
        px += math.copysign(0.06 * s * ear, x)
        if y > 0:  # flatter skull sides
            px *= 1 - 0.06 * y
        return np.array([px, py, pz])

    def head(self):
        atlas = self.atlas
        s = self.b["head"]
        skin_uv = atlas.face_uv(0.44 * s, -0.3)

        def uv(p, loc):
            x, y, z = loc
            if z > -0.02:
                return atlas.face_uv(x / s, (y - 0.0) / s)
            return atlas.face_uv(math.copysign(0.45, x), -0.35)
        wfn = lambda p, loc: {"Head": 1.0}
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 20, 14, uv, wfn,
                       shape=lambda lat, lon: self.head_local(lat, lon))

    def hair(self):
        style = self.h["hair_style"]
        wfn = lambda p, loc: {"Head": 1.0}
        axes = ((1, 0, 0), (0, 1, 0), (0, 0, 1))
        hair_uv = self.uv("hair")

        def cap(hairline, grow, top_flat=0.0, spikes=0.0, segments=20, rings=7):
            def shape(t, lon):
                lat0 = hairline(lon)
                lat = lat0 + (math.pi / 2 - lat0) * (t / (math.pi / 2))
                loc = self.head_local(lat, lon, grow)
                if top_flat:
                    top = HEAD_R[1] * self.b["head"] * grow
                    loc[1] = min(loc[1] * (1 + top_flat), top + top_flat * 0.5)
                if spikes and 0.1 < t < 1.45:
                    k = 0.5 + 0.5 * math.cos(lon * 9) * math.cos(t * 7)
                    loc = loc * (1 + spikes * k)
                return loc
            self.mesh.blob(HEAD_C, axes, (1, 1, 1), segments, rings, hair_uv, wfn, shape=shape,
                           lat_range=(0, math.pi / 2))

        def hairline(front_lat, side_lat, back_lat):
            def f(lon):
                c = math.cos(lon)
                if c >= 0:
                    return _lerp(side_lat, front_lat, c)
                return _lerp(side_lat, back_lat, -c)
            return f

        if style == "spiky":
            cap(hairline(0.62, 0.15, -0.5), 1.07, spikes=0.1, segments=22, rings=8)
        elif style == "ponytail":
            cap(hairline(0.5, 0.05, -0.45), 1.06)
            self._ponytail(high=True)
        elif style == "braid":
            cap(hairline(0.48, -0.1, -0.55), 1.08)
            self._ponytail(high=False)
        elif style == "flattop":
            cap(hairline(0.6, 0.2, -0.25), 1.04, top_flat=0.35)
        if self.h.get("beard"):
            self._beard()
        gear = self.h.get("headgear")
        if gear in ("headband", "circlet"):
            self._band(gear)

    def _ponytail(self, high):
        s = self.b["head"]
        start = HEAD_C + np.array([0, 0.32 if high else 0.05, -0.4]) * s
        if high:
            path = [start, start + [0, 0.15, -0.22], start + [0, -0.25, -0.42], start + [0, -0.8, -0.46],
                    start + [0, -1.15, -0.4]]
            radii = [0.12, 0.15, 0.15, 0.12, 0.04]
        else:
            path = [start, start + [0, -0.3, -0.12], start + [0, -0.8, -0.2], start + [0, -1.4, -0.22],
                    start + [0, -1.9, -0.2], start + [0, -2.1, -0.18]]
            radii = [0.15, 0.14, 0.13, 0.11, 0.09, 0.03]
        rings = []
        for i, c in enumerate(path):
            d = normalize(path[min(i + 1, len(path) - 1)] - path[max(i - 1, 0)])
            side = np.array([1.0, 0, 0])
            front = normalize(np.cross(side, d))
            r = radii[i] * s
            if not high:  # braid: a wavy rope
                r *= 1 + 0.15 * math.sin(i * 2.8)
            rings.append((c, side, front, ring_ellipse(8, r, r * 0.9), i))
        wfn = lambda p, i: {"Head": 1.0} if i < 2.5 else {"Head": 0.6, "Neck": 0.4}
        self.mesh.tube(rings, self.uv("hair"), wfn, cap_start=True, cap_end=True)
        tie = path[1] * 0.6 + path[0] * 0.4
        self.mesh.blob(tie, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.13 * s, 0.09 * s, 0.13 * s), 8, 4,
                       self.uv("gear"), lambda p, l: {"Head": 1.0})

    def _beard(self):
        def shape(t, lon):
            lat = -1.35 + (t / (math.pi / 2)) * 1.05
            loc = self.head_local(lat, lon, 1.05)
            return loc
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 12, 4, self.uv("hair"),
                       lambda p, l: {"Head": 1.0}, shape=shape, lat_range=(0, math.pi / 2),
                       lon_range=(-1.75, 1.75), poles=(False, False))

    def _band(self, kind):
        s = self.b["head"]
        lat0, lat1 = (0.28, 0.48) if kind == "headband" else (0.4, 0.5)
        grow = 1.1 if kind == "headband" else 1.075

        def shape(t, lon):
            lat = lat0 + (lat1 - lat0) * t / (math.pi / 2)
            return self.head_local(lat, lon, grow)
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 20, 1, self.uv("gear"),
                       lambda p, l: {"Head": 1.0}, shape=shape, lat_range=(0, math.pi / 2), poles=(False, False))
        if kind == "headband":
            knot = HEAD_C + np.array([0, 0.2, -0.5]) * s
            for side in (-1, 1):
                a = knot + np.array([0.05 * side, 0, 0])
                b = knot + np.array([0.22 * side, -0.55, -0.25])
                rings = []
                for i in range(3):
                    c = a + (b - a) * i / 2
                    rings.append((c, np.array([1.0, 0, 0]), np.array([0, 0, 1.0]),
                                  ring_ellipse(6, 0.09 - 0.02 * i, 0.03), i))
                self.mesh.tube(rings, self.uv("gear"), lambda p, i: {"Head": 1.0}, True, True)
        else:
            gem = HEAD_C + np.array([0, 0.3, 0.47]) * s
            self.mesh.blob(gem, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.06, 0.08, 0.04), 8, 4,
                           self.uv("shorts"), lambda p, l: {"Head": 1.0})

    def build(self):
        self.torso()
        self.neck()
        self.arms()
        self.legs()
        self.head()
        self.hair()
        return self.mesh
