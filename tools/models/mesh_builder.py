"""Builds smooth skinned surfaces: lofted tubes along the bones, shaped blobs, flat panels.
Every part carries one palette swatch (or the face tile), so no triangle blends two colours."""
import math
import numpy as np
from .mathutil import normalize


def smoothstep(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def chain_weights(s, bones, blend):
    """Weights along a chain. bones: [(joint, s_start)] in order; the last bone runs on to the end.
    Around each bone start the weight crosses over smoothly within +-blend."""
    idx = 0
    for i, (_, s0) in enumerate(bones):
        if s >= s0:
            idx = i
    w = {bones[idx][0]: 1.0}
    if idx > 0 and s - bones[idx][1] < blend:
        a = smoothstep(0.5 + (s - bones[idx][1]) / (2 * blend))
        w = {bones[idx][0]: a, bones[idx - 1][0]: 1 - a}
    elif idx + 1 < len(bones) and bones[idx + 1][1] - s < blend:
        a = smoothstep(0.5 + (bones[idx + 1][1] - s) / (2 * blend))
        w = {bones[idx][0]: a, bones[idx + 1][0]: 1 - a}
    return w


class MeshBuilder:
    def __init__(self):
        self.pos, self.uv, self.wts, self.groups = [], [], [], []
        self.tris = []
        self.group_id = 0

    def new_group(self):
        self.group_id += 1
        return self.group_id

    def vertex(self, p, uv, weights, group):
        self.pos.append(np.asarray(p, dtype=np.float64))
        self.uv.append(uv)
        self.wts.append(weights)
        self.groups.append(group)
        return len(self.pos) - 1

    def tri(self, a, b, c):
        self.tris.append((a, b, c))

    # --- tubes ------------------------------------------------------------
    def tube(self, rings, uv_fn, weight_fn, cap_start=True, cap_end=True, group=None):
        """rings: list of (centre, side_axis, front_axis, offsets[(a, b), ...], s) where each
        offset is side*a + front*b. All rings have the same number of points; the points run
        counter-clockwise seen from the end of the tube, so the outside faces outward."""
        group = group or self.new_group()
        grid = []
        for centre, side, front, offsets, s in rings:
            row = []
            for a, b in offsets:
                p = np.asarray(centre) + np.asarray(side) * a + np.asarray(front) * b
                row.append(self.vertex(p, uv_fn(p, s), weight_fn(p, s), group))
            grid.append(row)
        n = len(grid[0])
        c0, s0, f0 = (np.asarray(v) for v in rings[0][:3])
        along = np.asarray(rings[1][0]) - c0
        inward = np.dot(np.cross(s0, f0), along) < 0
        tri = (lambda a, b, c: self.tri(a, c, b)) if inward else self.tri
        for r in range(len(grid) - 1):
            for i in range(n):
                j = (i + 1) % n
                a, b, c, d = grid[r][i], grid[r][j], grid[r + 1][j], grid[r + 1][i]
                tri(a, b, c)
                tri(a, c, d)
        for ring_i, flip, on in ((0, True, cap_start), (len(grid) - 1, False, cap_end)):
            if not on:
                continue
            centre, _, _, _, s = rings[ring_i]
            cpos = np.mean([self.pos[k] for k in grid[ring_i]], axis=0)
            c = self.vertex(cpos, uv_fn(cpos, s), weight_fn(cpos, s), group)
            for i in range(n):
                j = (i + 1) % n
                if flip:
                    tri(c, grid[ring_i][j], grid[ring_i][i])
                else:
                    tri(c, grid[ring_i][i], grid[ring_i][j])
        return group

    def blob(self, centre, axes, radii, segments, rings, uv_fn, weight_fn, shape=None,
             lat_range=(-math.pi / 2, math.pi / 2), lon_range=None, group=None, poles=None):
        """An ellipsoid-like surface. axes: (x, y, z) unit vectors of the blob's frame.
        shape(lat, lon) -> the point in the blob's frame, for heads, skulls and caps."""
        group = group or self.new_group()
        ax = [np.asarray(a, dtype=np.float64) for a in axes]
        lat0, lat1 = lat_range
        closed_lon = lon_range is None
        lon0, lon1 = lon_range or (0.0, 2 * math.pi)
        ncols = segments if closed_lon else segments + 1
        grid = []
        full_bottom = lat0 <= -math.pi / 2 + 1e-9
        full_top = lat1 >= math.pi / 2 - 1e-9
        if poles is not None:
            full_bottom, full_top = poles
        for r in range(rings + 1):
            lat = lat0 + (lat1 - lat0) * r / rings
            row = []
            for k in range(ncols):
                lon = lon0 + (lon1 - lon0) * k / segments
                d = np.array([math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon)])
                local = d * np.asarray(radii) if shape is None else np.asarray(shape(lat, lon))
                p = np.asarray(centre) + ax[0] * local[0] + ax[1] * local[1] + ax[2] * local[2]
                row.append(self.vertex(p, uv_fn(p, local), weight_fn(p, local), group))
            grid.append(row)
        for r in range(rings):
            for k in range(segments):
                k2 = (k + 1) % ncols if closed_lon else k + 1
                a, b, c, d = grid[r][k], grid[r][k2], grid[r + 1][k2], grid[r + 1][k]
                if r == 0 and full_bottom:
                    self.tri(a, c, d)
                elif r == rings - 1 and full_top:
                    self.tri(a, b, c)
                else:
                    self.tri(a, b, c)
                    self.tri(a, c, d)
        return group

    def quad(self, corners, uvs, weights, group=None, two_sided=False):
        group = group or self.new_group()
        ids = [self.vertex(p, uv, weights, group) for p, uv in zip(corners, uvs)]
        self.tri(ids[0], ids[1], ids[2])
        self.tri(ids[0], ids[2], ids[3])
        if two_sided:
            g2 = self.new_group()
            ids2 = [self.vertex(p, uv, weights, g2) for p, uv in zip(corners, uvs)]
            self.tri(ids2[0], ids2[2], ids2[1])
            self.tri(ids2[0], ids2[3], ids2[2])

    # --- output -----------------------------------------------------------
    def normals(self):
        pos = np.array(self.pos)
        tris = np.array(self.tris)
        fn = np.cross(pos[tris[:, 1]] - pos[tris[:, 0]], pos[tris[:, 2]] - pos[tris[:, 0]])
        acc = {}
        keys = [(g, tuple(np.round(p, 4))) for g, p in zip(self.groups, pos)]
        for t, n in zip(tris, fn):
            for v in t:
                acc[keys[v]] = acc.get(keys[v], 0) + n
        out = np.array([normalize(acc.get(k, np.array([0, 1.0, 0]))) for k in keys])
        bad = np.linalg.norm(out, axis=1) < 0.5
        out[bad] = [0, 1, 0]
        return out

    def skin_arrays(self, joint_index):
        joints = np.zeros((len(self.wts), 4), dtype=np.uint8)
        weights = np.zeros((len(self.wts), 4), dtype=np.float32)
        for i, w in enumerate(self.wts):
            items = sorted(((v, k) for k, v in w.items() if v > 1e-4), reverse=True)[:4]
            total = sum(v for v, _ in items)
            for j, (v, k) in enumerate(items):
                joints[i, j] = joint_index[k]
                weights[i, j] = v / total
            weights[i, 0] += 1.0 - float(weights[i].sum())
        return joints, weights

    def primitive(self, material, joint_index=None, scale=1.0):
        prim = {"positions": np.array(self.pos) * scale, "normals": self.normals(),
                "uvs": np.array(self.uv, dtype=np.float64), "indices": np.array(self.tris),
                "material": material}
        if joint_index is not None:
            prim["joints"], prim["weights"] = self.skin_arrays(joint_index)
        return prim

    def triangle_count(self):
        return len(self.tris)


def ring_ellipse(n, rx, rz, power=2.0, bulge=None, start=0.0):
    """n points of a superellipse of half-sizes rx (side) and rz (front); bulge(theta) scales the
    radius to shape muscles. theta 0 is the side axis, pi/2 the front."""
    pts = []
    for i in range(n):
        th = start + 2 * math.pi * i / n
        c, s = math.cos(th), math.sin(th)
        e = 2.0 / power
        a = math.copysign(abs(c) ** e, c) * rx
        b = math.copysign(abs(s) ** e, s) * rz
        k = bulge(th) if bulge else 1.0
        pts.append((a * k, b * k))
    return pts
