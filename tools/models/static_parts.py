"""Rigid shapes for props, equipment pieces, arenas and effects: boxes, cylinders, quads."""
import math
import numpy as np
from .mesh_builder import MeshBuilder


def box(mb, lo, hi, uv, weights=None, faces="xyzXYZ", uv_scale=None):
    """An axis-aligned box; faces lists which sides to emit (x/X = -x/+x side ...).
    uv is a fixed swatch, or a function (face, corner positions) -> 4 uvs."""
    lo, hi = np.asarray(lo, float), np.asarray(hi, float)
    w = weights or {}
    x0, y0, z0 = lo
    x1, y1, z1 = hi
    quads = {
        "z": [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)],
        "Z": [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
        "x": [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],
        "X": [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)],
        "y": [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)],
        "Y": [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)],
    }
    for f in faces:
        corners = quads[f]
        uvs = uv(f, corners) if callable(uv) else [uv] * 4
        g = mb.new_group()
        mb.quad(corners, uvs, w, group=g)


def cylinder(mb, a, b, r, uv, sides=10, weights=None, caps=True, r2=None):
    a, b = np.asarray(a, float), np.asarray(b, float)
    d = b - a
    d /= np.linalg.norm(d)
    ref = np.array([0, 1.0, 0]) if abs(d[1]) < 0.9 else np.array([1.0, 0, 0])
    s = np.cross(d, ref)
    s /= np.linalg.norm(s)
    f = np.cross(s, d)
    rings = []
    for c, rr in ((a, r), (b, r if r2 is None else r2)):
        pts = [(rr * math.cos(2 * math.pi * i / sides), rr * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
        rings.append((c, s, f, pts, 0.0))
    w = weights or {}
    mb.tube(rings, lambda p, t: uv, lambda p, t: w, cap_start=caps, cap_end=caps)


def quad_xy(mb, x0, y0, x1, y1, z, uv_rect, facing=-1, weights=None):
    """A vertical quad in the plane z, facing -z (toward the fight camera) or +z.
    uv_rect: (u0, v0, u1, v1) with v0 at the top."""
    u0, v0, u1, v1 = uv_rect
    if facing < 0:
        corners = [(x1, y0, z), (x0, y0, z), (x0, y1, z), (x1, y1, z)]
        uvs = [(u0, v1), (u1, v1), (u1, v0), (u0, v0)]
    else:
        corners = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
        uvs = [(u0, v1), (u1, v1), (u1, v0), (u0, v0)]
    mb.quad(corners, uvs, weights or {})


def new():
    return MeshBuilder()
