"""A clip is a list of key poses at times; each key names only what changes from the key before.
Sampling runs a smooth spline through the keys and solves every frame with the pose solver."""
import numpy as np
from .mathutil import matrix_to_quat
from .pose_solver import PoseSolver, SIZES, to_vector, from_vector, chest_local
from .skeleton import SKELETON

FPS = 30
_SOLVER = PoseSolver()


class Key:
    def __init__(self, t, pose, stop=False):
        self.t = float(t)
        self.pose = pose
        self.stop = stop        # zero velocity at this key (a held strike, a landing)


class Clip:
    def __init__(self, name, length, base, loop=False, hit_time=None, codes=None, limb=None,
                 curves=None, hits=None, hit_limbs=None, note=""):
        self.name, self.length, self.loop = name, float(length), loop
        self.base = dict(base)
        self.keys = []
        self.hit_time, self.hits, self.limb = hit_time, hits, limb
        # One striking limb per hit of a multi-hit clip; `limb` stays the one of the main hit.
        self.hit_limbs = hit_limbs
        assert not hit_limbs or (hits and len(hits) == len(hit_limbs)), "one limb per hit in %s" % name
        self.codes = codes or []
        self.curves = curves
        self.note = note

    def key(self, t, stop=False, **changes):
        """Adds a key pose. l_fist_at / r_fist_at give a fist target in model space instead
        of the chest's frame (for strikes that must land on the fight line)."""
        world = {k: changes.pop(k) for k in ("l_fist_at", "r_fist_at") if k in changes}
        for k in changes:
            assert k in SIZES, "unknown pose part %s in %s" % (k, self.name)
        prev = self.keys[-1].pose if self.keys else self.base
        pose = dict(prev)
        pose.update(changes)
        for k, target in world.items():
            pose[k[:6]] = chest_local(_SOLVER, pose, target)
        self.keys.append(Key(t, pose, stop))
        return self

    # --- sampling --------------------------------------------------------
    def _spline(self):
        keys = list(self.keys)
        if self.loop and keys[-1].t < self.length - 1e-6:
            keys.append(Key(self.length, keys[0].pose, keys[0].stop))
        times = np.array([k.t for k in keys])
        values = np.array([to_vector(k.pose) for k in keys])
        n = len(keys)
        tangents = np.zeros_like(values)
        for i in range(n):
            if keys[i].stop:
                continue
            if self.loop and n > 2 and (i == 0 or i == n - 1):
                dt = (times[1] - times[0]) + (times[-1] - times[-2])
                tangents[i] = (values[1] - values[-2]) / dt
            elif self.loop and 0 < i < n - 1:
                tangents[i] = (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1])
            elif 0 < i < n - 1:
                tangents[i] = (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1])
        return times, values, tangents

    def pose_at(self, t, spline=None):
        times, values, tangents = spline or self._spline()
        if t <= times[0]:
            return from_vector(values[0])
        if t >= times[-1]:
            return from_vector(values[-1])
        i = int(np.searchsorted(times, t, side="right")) - 1
        h = times[i + 1] - times[i]
        s = (t - times[i]) / h
        h00, h10 = 2 * s ** 3 - 3 * s ** 2 + 1, s ** 3 - 2 * s ** 2 + s
        h01, h11 = -2 * s ** 3 + 3 * s ** 2, s ** 3 - s ** 2
        v = h00 * values[i] + h10 * h * tangents[i] + h01 * values[i + 1] + h11 * h * tangents[i + 1]
        return from_vector(v)

    def sample_times(self):
        n = max(1, int(round(self.length * FPS)))
        return np.array([self.length * k / n for k in range(n + 1)])

    def sample(self):
        """Local rotations (quaternions) per joint and hips translations, one row per frame."""
        spline = self._spline()
        times = self.sample_times()
        rots = {n: [] for n in SKELETON.names if n != "Root"}
        hips = []
        for t in times:
            local, hips_t, _ = _SOLVER.solve(self.pose_at(t, spline))
            hips.append(hips_t)
            for n in rots:
                q = matrix_to_quat(local[n])
                if rots[n] and np.dot(rots[n][-1], q) < 0:
                    q = -q
                rots[n].append(q)
        return times, {n: np.array(v) for n, v in rots.items()}, np.array(hips)

    def strikes(self):
        """(time, limb) of every hit: each hit's own limb where the clip names them."""
        if self.hit_time is None:
            return []
        if self.hits and self.hit_limbs:
            return list(zip(self.hits, self.hit_limbs))
        return [(self.hit_time, self.limb)]

    def world_at(self, t):
        return _SOLVER.solve(self.pose_at(t))[2]

    def extras(self):
        e = {"loop": bool(self.loop), "hit_time": self.hit_time}
        if self.hits:
            e["hits"] = list(self.hits)
        if self.limb:
            e["strike_limb"] = self.limb
        if self.hit_limbs:
            e["hit_limbs"] = list(self.hit_limbs)
        if self.codes:
            e["move_codes"] = list(self.codes)
        if self.curves:
            e["curves"] = self.curves
        return e
