"""Generates a fighter's skinned body around the shared skeleton from a build description:
lofted torso, tubes for neck, arms and legs, rounded gloves and shoes, a head with a face."""
import math
import numpy as np
from .mathutil import normalize
from .mesh_builder import MeshBuilder, chain_weights, ring_ellipse, smoothstep
from .skeleton import SKELETON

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
# A fighting-game head: big, with a full jaw, on a short thick neck. Its top stays near HeadEnd.
HEAD_C = np.array([0.0, 6.95, 0.1])
HEAD_R = np.array([0.46, 0.56, 0.52])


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

    def neck_radius(self):
        # thick, but never wider than the jaw it runs into
        return min(0.37 * self.b["neck"] ** 0.8, 0.43 * self.b["head"])

    def neck(self):
        r = self.neck_radius()
        # (height, radius factor): a trapezius flare at the base, tucked inside the skull at the top
        rows = [(6.1, 1.3), (6.3, 1.08), (6.5, 1.0), (6.66, 0.97), (6.8, 0.82)]
        rings = []
        for y, k in rows:
            z = -0.03 + 0.1 * (y - 6.1) / 0.7
            rings.append((np.array([0, y, z]), np.array([1.0, 0, 0]), np.array([0, 0, 1.0]),
                          ring_ellipse(12, r * k, r * k * 0.95), y))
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
        if y < 0:  # a full, rounded jaw; the chin sits forward and a little square
            k = -y
            px *= 1 - 0.16 * k ** 2
            pz = pz * (1 - 0.1 * k) + 0.07 * k * max(z, 0)
            py *= 1 - 0.08 * k * max(z, 0)
            if self.b["neck"] > 1.2:
                px *= 1 + 0.1 * k
        front = max(z, 0.0)
        # nose, brow ridge
        pz += 0.09 * s * math.exp(-((x / 0.11) ** 2 + ((y + 0.18) / 0.16) ** 2)) * front
        pz += 0.035 * s * math.exp(-((y - 0.25) / 0.08) ** 2) * front ** 4
        if y > 0:  # flatter skull sides
            px *= 1 - 0.06 * y
        return np.array([px, py, pz])

    def head(self):
        atlas = self.atlas
        s = self.b["head"]

        def uv(p, loc):
            x, y, z = loc
            if z > -0.02:
                return atlas.face_uv(x / s, y / s)
            return atlas.face_uv(math.copysign(0.45, x), -0.35)
        wfn = lambda p, loc: {"Head": 1.0}
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 20, 14, uv, wfn,
                       shape=lambda lat, lon: self.head_local(lat, lon))
        self.ears()

    def ears(self):
        s = self.b["head"]
        wfn = lambda p, l: {"Head": 1.0}
        for side in (-1, 1):
            rim = self.head_local(-0.06, side * math.pi / 2)
            centre = HEAD_C + rim + np.array([side * 0.03, 0, -0.05]) * s
            # turned a little forward and tilted back, standing off the skull so they show
            yaw, tilt = math.radians(25) * side, math.radians(10)
            out = np.array([side * math.cos(yaw), 0, math.sin(abs(yaw))])
            up = np.array([0, math.cos(tilt), -math.sin(tilt)])
            fwd = normalize(np.cross(out, up))  # keeps the frame right-handed on both sides
            self.mesh.blob(centre, (out, up, fwd), (0.07 * s, 0.15 * s, 0.1 * s), 8, 5, self.uv("skin"), wfn)
            self.mesh.blob(centre + out * 0.035 * s, (out, up, fwd), (0.04 * s, 0.09 * s, 0.055 * s), 6, 4,
                           self.uv("skin_shade"), wfn)

    def _nape_hug(self, loc):
        """Pulls a low point at the back of the hair out over the neck, so no skin shows between."""
        q = HEAD_C + loc
        if loc[2] > 0 or q[1] > HEAD_C[1] - 0.05:
            return loc
        r_neck = self.neck_radius() * 1.08 + 0.03
        d = np.array([q[0], 0.0, q[2] - 0.0])
        r = float(np.linalg.norm(d))
        if r < r_neck and r > 1e-6:
            q = q + d / r * (r_neck - r)
        return q - HEAD_C

    def hair(self):
        style = self.h["hair_style"]
        wfn = lambda p, loc: {"Head": 1.0}
        axes = ((1, 0, 0), (0, 1, 0), (0, 0, 1))
        hair_uv = self.uv("hair")

        def cap(hairline, grow, spikes=0.0, segments=20, rings=8, back_volume=0.06):
            def shape(t, lon):
                lat0 = hairline(lon)
                lat = lat0 + (math.pi / 2 - lat0) * (t / (math.pi / 2))
                back = max(0.0, -math.cos(lon))
                g = grow + back_volume * back * math.cos(lat) + 0.03 * math.sin(lat)
                loc = self.head_local(lat, lon, g)
                if spikes and 0.1 < t < 1.45:
                    k = 0.5 + 0.5 * math.cos(lon * 9) * math.cos(t * 7)
                    loc = loc * (1 + spikes * k)
                return self._nape_hug(loc)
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
            cap(hairline(0.6, 0.12, -0.85), 1.07, spikes=0.11, segments=22, rings=9)
        elif style == "ponytail":
            cap(hairline(0.5, 0.02, -0.8), 1.05)
            self._ponytail()
        elif style == "braid":
            cap(hairline(0.48, -0.12, -0.8), 1.07)
            self._braid()
        elif style == "flattop":
            self._flattop()
        if self.h.get("beard"):
            self._beard()
        gear = self.h.get("headgear")
        if gear in ("headband", "circlet"):
            self._band(gear)

    def _flattop(self):
        """A high flat-top: faded short sides, straight walls, a level top well above the skull."""
        s = self.b["head"]
        top = HEAD_R[1] * s + 0.16 * s
        wall = 0.62  # lat where the walls leave the skull and rise straight
        line = lambda lon: _lerp(0.12, 0.55, max(0.0, math.cos(lon))) if math.cos(lon) >= 0 else \
            _lerp(0.12, -0.7, -math.cos(lon))

        def shape(t, lon):
            u = t / (math.pi / 2)
            if u < 0.999:
                lat0 = line(lon)
                rim = self.head_local(wall, lon, 1.08)
                if u < 0.4:  # over the skull, from the hairline up to the wall
                    lat = lat0 + (wall - lat0) * u / 0.4
                    g = 1.03 + 0.07 * u / 0.4
                    return self._nape_hug(self.head_local(max(lat, lat0), lon, g))
                if u < 0.8:  # the straight wall, flaring a little
                    k = (u - 0.4) / 0.4
                    loc = rim * (1 + 0.05 * k)
                    loc[1] = _lerp(rim[1], top, k)
                    return loc
                k = (u - 0.8) / 0.2  # the flat top, rounding in at the edge
                loc = rim * 1.05 * (1 - 0.92 * k)
                loc[1] = top + 0.02 * s * k
                return loc
            return np.array([0.0, top + 0.02 * s, HEAD_R[2] * s * 0.0])
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 20, 10, self.uv("hair"),
                       lambda p, l: {"Head": 1.0}, shape=shape, lat_range=(0, math.pi / 2))

    def _hair_tube(self, path, radii, sides=10, weights=None, bulge=None, offsets=None):
        rings = []
        for i, c in enumerate(path):
            d = normalize(path[min(i + 1, len(path) - 1)] - path[max(i - 1, 0)])
            side = np.array([1.0, 0, 0])
            front = normalize(np.cross(side, d))
            centre = c + (offsets[i] if offsets is not None else 0)
            rings.append((centre, side, front, ring_ellipse(sides, radii[i], radii[i] * 0.9), i))
        wfn = weights or (lambda p, i: {"Head": 1.0})
        self.mesh.tube(rings, self.uv("hair"), wfn, cap_start=True, cap_end=True)

    def _ponytail(self):
        """A high ponytail tied at the back of the crown, falling close over the nape."""
        s = self.b["head"]
        base = HEAD_C + self.head_local(0.55, math.pi, 1.04)
        back = np.array([0, 0, -1.0])
        path = [base - back * 0.12 * s, base + back * 0.06 * s, base + np.array([0, -0.18, -0.2]) * s,
                base + np.array([0, -0.5, -0.3]) * s, base + np.array([0, -0.85, -0.3]) * s,
                base + np.array([0, -1.15, -0.24]) * s, base + np.array([0, -1.35, -0.18]) * s]
        radii = [0.13, 0.13, 0.17, 0.17, 0.14, 0.1, 0.03]
        wfn = lambda p, i: chain_weights(i, [("Head", 0), ("Neck", 3.5)], 1.2)
        self._hair_tube(path, [r * s for r in radii], weights=wfn)
        tie = base + back * 0.03 * s
        self.mesh.blob(tie, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.15 * s, 0.15 * s, 0.06 * s), 10, 4,
                       self.uv("gear"), lambda p, l: {"Head": 1.0})

    def _braid(self):
        """A thick braid from the nape down the back: plaited lobes that sway left and right,
        tied off at the end with a tuft."""
        s = self.b["head"]
        base = HEAD_C + self.head_local(-0.15, math.pi, 1.02)
        knots = [base + np.array([0, 0.05, 0.14]) * s, base, base + np.array([0, -0.35, -0.1]),
                 base + np.array([0, -0.8, -0.14]), base + np.array([0, -1.3, -0.16]),
                 base + np.array([0, -1.8, -0.15]), base + np.array([0, -2.05, -0.14])]
        # resample the path finely so each plait lobe gets its own swelling
        path, radii, offsets = [], [], []
        n = 30
        for i in range(n + 1):
            t = i / n * (len(knots) - 1)
            j = min(int(t), len(knots) - 2)
            f = t - j
            path.append(knots[j] * (1 - f) + knots[j + 1] * f)
            taper = 0.17 - 0.06 * i / n
            lobe = abs(math.sin(math.pi * i / 3.0))
            r = taper * (0.7 + 0.3 * lobe) * s
            if i >= n - 3:  # the tie, then a tuft
                r = (0.08, 0.1, 0.09, 0.03)[i - (n - 3)] * s
            radii.append(r)
            sway = 0.035 * s * (1 if (i // 3) % 2 else -1) * (i < n - 3)
            offsets.append(np.array([sway, 0, 0]))
        wfn = lambda p, i: chain_weights(i, [("Head", 0), ("Neck", 4), ("Chest", 12)], 3)
        self._hair_tube(path, radii, sides=10, weights=wfn, offsets=offsets)
        tie = path[n - 3]
        self.mesh.blob(tie, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.1 * s, 0.06 * s, 0.1 * s), 8, 4,
                       self.uv("gear"), lambda p, l: {"Chest": 1.0})

    def _beard(self):
        """A full beard from the sideburns round the jaw, heavy at the chin, clear of the mouth."""
        s = self.b["head"]

        def shape(t, lon):
            u = t / (math.pi / 2)
            side = min(1.0, abs(lon) / 1.55)
            top = _lerp(-0.6, 0.02, smoothstep(side))
            lat = _lerp(-1.42, top, u)
            front = max(0.0, math.cos(lon))
            chin = front ** 2 * (1 - u) ** 0.7
            loc = self.head_local(lat, lon, 1.04 + 0.05 * (1 - u))
            loc[2] += 0.1 * s * chin
            loc[1] -= 0.12 * s * chin
            return loc
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 14, 5, self.uv("hair"),
                       lambda p, l: {"Head": 1.0}, shape=shape, lat_range=(0, math.pi / 2),
                       lon_range=(-1.75, 1.75), poles=(False, False))
        # moustache: a thick bar over the mouth that joins the beard at the corners
        for side in (-1, 1):
            a = HEAD_C + self.head_local(-0.4, side * 0.05, 1.03)
            b = HEAD_C + self.head_local(-0.62, side * 0.62, 1.03)
            rings = [(a + (b - a) * i / 2, np.array([1.0, 0, 0]) * side, np.array([0, 0, 1.0]),
                      ring_ellipse(6, 0.06 * s, 0.05 * s), i) for i in range(3)]
            self.mesh.tube(rings, self.uv("hair"), lambda p, i: {"Head": 1.0}, True, True)

    def _band(self, kind):
        s = self.b["head"]
        lat0, lat1 = (0.28, 0.5) if kind == "headband" else (0.4, 0.5)
        grow = 1.1 if kind == "headband" else 1.085

        def shape(t, lon):
            lat = lat0 + (lat1 - lat0) * t / (math.pi / 2)
            return self.head_local(lat, lon, grow)
        self.mesh.blob(HEAD_C, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (1, 1, 1), 20, 1, self.uv("gear"),
                       lambda p, l: {"Head": 1.0}, shape=shape, lat_range=(0, math.pi / 2), poles=(False, False))
        if kind == "headband":
            knot = HEAD_C + self.head_local(0.4, math.pi, 1.14)
            self.mesh.blob(knot, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.1 * s, 0.09 * s, 0.07 * s), 8, 4,
                           self.uv("gear"), lambda p, l: {"Head": 1.0})
            for side in (-1, 1):
                # ribbon tails, broad side-on so they show in the fight view
                path = [knot, knot + np.array([0.06 * side, -0.22, -0.22]) * s,
                        knot + np.array([0.12 * side, -0.5, -0.36]) * s,
                        knot + np.array([0.16 * side, -0.78, -0.4]) * s]
                widths = [0.07, 0.1, 0.1, 0.08]
                rings = []
                for i, c in enumerate(path):
                    d = normalize(path[min(i + 1, 3)] - path[max(i - 1, 0)])
                    x = np.array([1.0, 0, 0])
                    f = normalize(np.cross(x, d))
                    rings.append((c, x, f, ring_ellipse(6, 0.025 * s, widths[i] * s), i))
                self.mesh.tube(rings, self.uv("gear"), lambda p, i: {"Head": 1.0}, True, True)
        else:
            lat = 0.5 * (lat0 + lat1)
            gem = HEAD_C + self.head_local(lat, 0.0, grow) + np.array([0, 0, 0.015]) * s
            self.mesh.blob(gem, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.075 * s, 0.1 * s, 0.05 * s), 8, 4,
                           self.uv("shorts"), lambda p, l: {"Head": 1.0})
            for side in (-1, 1):  # the gold setting either side of the stone
                c = HEAD_C + self.head_local(lat, side * 0.2, grow + 0.01)
                self.mesh.blob(c, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.05 * s, 0.05 * s, 0.03 * s), 6, 3,
                               self.uv("gear"), lambda p, l: {"Head": 1.0})

    def build(self):
        self.torso()
        self.neck()
        self.arms()
        self.legs()
        self.head()
        self.hair()
        return self.mesh
