"""The temple court: pagoda roofs against a low sun, stone paving, steps down to stone lanterns."""
import numpy as np
from .static_parts import box, cylinder, quad_xy
from .arena_kit import (Arena, END_WALLS, NEAR_Z, _noise, halo, near_edge, near_shade, pool, strip, tiled_floor, tiled_wall, world_y)


def temple():
    sw = {"stone": (150, 140, 128), "stone_dark": (96, 90, 84), "red": (196, 44, 34), "red_dark": (128, 26, 22),
          "black": (30, 26, 26), "roof": (26, 34, 36), "eave": (226, 176, 80), "mountain": (170, 120, 150),
          "mountain_far": (214, 160, 170), "blossom": (246, 170, 200), "trunk": (80, 52, 40), "lantern": (255, 200, 120),
          "sun": (255, 240, 190), "gold": (224, 170, 60), "moss": (96, 120, 70), "shadow": (36, 30, 30),
          "plaster": (226, 214, 190), "nosing": (112, 105, 96), "lantern_stone": (72, 68, 64)}
    a = Arena("Temple", sw, {"ambient": [0.46, 0.38, 0.40], "sun_direction": [0.45, -0.5, 0.74],
                             "sun_color": [1.0, 0.8, 0.58], "sun_intensity": 1.0, "sky": [0.55, 0.3, 0.35]},
              END_WALLS(19.5, 7.0, 0.0, 2.0, 14.0, 8.0), "temple courtyard at sunset")

    def flags(u, v):
        n = _noise(21, cells=8)
        c = np.array([156, 146, 132.0]) * (0.86 + 0.2 * n)[..., None]
        seam = (np.abs((u * 2) % 1 - 0.5) > 0.47) | (np.abs((v * 2) % 1 - 0.5) > 0.47)
        c[seam] = (96, 90, 84)
        return c
    a.atlas.paint("A", flags)

    def wall(u, v):
        row = np.floor(v * 4)
        seam = (np.abs((v * 4) % 1 - 0.5) > 0.45) | (np.abs(((u * 2) + row * 0.5) % 1 - 0.5) > 0.47)
        c = np.array([136, 126, 116.0]) * (0.85 + 0.22 * _noise(22, cells=16))[..., None]
        c[seam] = (84, 78, 74)
        return c
    a.atlas.paint("B", wall)

    def sunset(u, v):
        top = np.array([96, 60, 120.0])
        mid = np.array([236, 120, 90.0])
        low = np.array([255, 206, 130.0])
        t = v[..., None]
        return np.where(t < 0.55, top * (1 - t / 0.55) + mid * (t / 0.55),
                        mid * (1 - (t - 0.55) / 0.45) + low * ((t - 0.55) / 0.45))
    a.atlas.paint("C", sunset)
    L, G, at = a.lit, a.glow, a.atlas
    tiled_floor(L, at, "A", -44, 44, NEAR_Z, 34, 4)
    near_edge(L, at.uv("shadow"), -44, 44)
    near_shade(a, -44, 44)
    temple_foreground(a)
    # a low stone balustrade closes the courtyard; the temple grounds go on behind it
    bz = 14.0
    tiled_wall(L, at, "B", -50, 50, 0, 1.3, bz, 5, 1.3)
    box(L, (-50, 1.3, bz - 0.3), (50, 1.6, bz + 0.5), at.uv("stone_dark"), faces="zY")
    for x in range(-48, 49, 6):
        box(L, (x - 0.3, 0, bz - 0.35), (x + 0.3, 1.9, bz + 0.25), at.uv("stone_dark"), faces="zxXY")
    # the pagoda (on the opponent's side of the screen): red storeys, near-black roofs with gold eaves,
    # standing dark against the pale hazy mountains
    pxc, pz = -13.0, 24.0
    box(L, (pxc - 4.2, 0, pz - 2.4), (pxc + 4.2, 1.0, pz + 2.4), at.uv("stone_dark"), faces="zxXY")
    tiers = ((3.0, 2.0, 4.8), (2.5, 1.7, 4.0), (2.0, 1.5, 3.3), (1.5, 1.3, 2.6))
    y0 = 1.0
    for w, h, eave in tiers:
        box(L, (pxc - w, y0, pz - 1.6), (pxc + w, y0 + h, pz + 1.6), at.uv("red_dark"), faces="zxX")
        box(L, (pxc - w * 0.55, y0 + 0.2, pz - 1.62), (pxc + w * 0.55, y0 + h - 0.3, pz - 1.6), at.uv("plaster"),
            faces="z")
        ry = y0 + h
        L.quad([(pxc + eave, ry - 0.1, pz - 2.6), (pxc - eave, ry - 0.1, pz - 2.6), (pxc - w * 0.6, ry + 1.0, pz),
                (pxc + w * 0.6, ry + 1.0, pz)], [at.uv("roof")] * 4, {})
        box(L, (pxc - eave - 0.3, ry - 0.35, pz - 2.75), (pxc + eave + 0.3, ry - 0.05, pz - 2.55), at.uv("eave"),
            faces="zY")
        for s in (-1, 1):   # upturned eave tips
            tip = [(pxc + s * (eave + 0.3), ry - 0.35, pz - 2.7), (pxc + s * (eave + 0.9), ry + 0.35, pz - 2.7),
                   (pxc + s * (eave + 0.5), ry + 0.35, pz - 2.7), (pxc + s * eave, ry - 0.05, pz - 2.7)]
            L.quad(tip, [at.uv("roof")] * 4, {}, two_sided=True)
        y0 = ry + 0.6
    cylinder(L, (pxc, y0 + 0.4, pz), (pxc, y0 + 2.6, pz), 0.14, at.uv("gold"), 6)
    # mountains in the haze (paler the farther) and the sunset
    for x0, x1, s_top, z, col in ((-90, -40, 6.4, 62, "mountain_far"), (-55, -5, 7.0, 62, "mountain_far"),
                                   (-15, 35, 6.2, 61, "mountain_far"), (25, 85, 7.2, 63, "mountain_far"),
                                   (-70, -25, 5.0, 46, "mountain"), (-35, 10, 4.5, 47, "mountain"),
                                   (15, 60, 5.4, 48, "mountain")):
        mid = (x0 + x1) / 2
        base, peak = world_y(-4, z), world_y(s_top, z)
        G.quad([(x1, base, z), (x0, base, z), (mid - 2, peak, z), (mid + 2, peak, z)], [at.uv(col)] * 4, {})
    quad_xy(G, -120, world_y(-6, 80), 120, world_y(11, 80), 80, at.tile_rect("C"))
    sun = world_y(4.9, 78)   # low behind the pagoda, which stands out dark against it
    cylinder(G, (-9.5, sun, 77.5), (-9.5, sun, 78), 2.4, at.uv("sun"), 18)
    # blossom trees beyond the balustrade
    for x, h in ((-26, 4.6), (8, 4.2), (28, 4.8)):
        cylinder(L, (x, 0, bz + 3), (x, h - 1.0, bz + 3), 0.4, at.uv("trunk"), 8)
        for dx, dy, r in ((0, 0, 2.4), (-1.8, -0.7, 1.7), (1.9, -0.5, 1.8)):
            L.blob((x + dx, h + dy, bz + 3), ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (r, r * 0.6, r * 0.8), 10, 6,
                   lambda p, l: at.uv("blossom"), lambda p, l: {})
    # red gate pillars at both ends of the fight line, stone lanterns beside them
    for sgn in (1, -1):
        x = sgn * 19.5
        cylinder(L, (x, 0, -0.8), (x, 12.5, -0.8), 0.75, at.uv("red"), 12)
        box(L, (x - 0.9, 0, -1.7), (x + 0.9, 0.8, 0.1), at.uv("black"), faces="zxXY")
        box(L, (x - 3.2 if sgn > 0 else x - 1.2, 11.2, -1.4), (x + 1.2 if sgn > 0 else x + 3.2, 12.2, -0.2),
            at.uv("red_dark"), faces="zxXYy")
        box(L, (x - 3.8 if sgn > 0 else x - 1.8, 12.6, -1.6), (x + 1.8 if sgn > 0 else x + 3.8, 13.4, 0.0),
            at.uv("black"), faces="zxXYy")
        lx = x + sgn * 3.2
        box(L, (lx - 0.7, 0, -2.6), (lx + 0.7, 2.2, -1.2), at.uv("stone_dark"), faces="zxXY")
        box(G, (lx - 0.6, 2.2, -2.5), (lx + 0.6, 3.3, -1.3), at.uv("lantern"), faces="zxX")
        halo(a, lx, 2.75, -2.5, 2.2)
        pool(a, lx, 0.03, -2.0, 3.0, 2.5)
        box(L, (lx - 1.0, 3.3, -2.8), (lx + 1.0, 3.8, -1.0), at.uv("stone_dark"), faces="zxXY")
    return a


def temple_foreground(a):
    """Under the fighters: the courtyard's stone steps going down toward the camera, each a shade
    darker, and a low row of stone lanterns lit at the foot of the steps."""
    def riser(u, v):
        c = np.array([80, 75, 70.0]) * (0.88 + 0.16 * _noise(61, n=256, cells=64, h=64))[..., None]
        c[np.abs((u * 3) % 1 - 0.5) > 0.494] = (50, 46, 44)        # joints between the blocks
        c[v < 0.12] = (118, 110, 100)                             # the worn front of the tread
        c *= (0.7 + 0.3 * np.clip((1 - v) / 0.5, 0, 1))[..., None]  # shade under the next step down
        c[(v > 0.12) & (v < 0.2)] *= 0.7
        return c

    def gravel(u, v):
        n = _noise(62, n=256, cells=128, h=64)
        c = np.array([58, 54, 52.0]) * (0.8 + 0.3 * n)[..., None]
        c[np.abs(np.sin(v * 30 + np.sin(u * 12) * 0.6)) > 0.93] *= 0.75   # raked lines
        c[v < 0.1] = (40, 46, 32)                                         # moss at the foot of the steps
        return c
    at = a.atlas
    at.paint("E", riser)
    at.paint("F", gravel)
    L, G = a.lit, a.glow
    rise, run = 0.8, 0.22
    for k in range(6):
        z, top = NEAR_Z - run * k, -rise * k
        box(L, (-48, top - 0.06, z - run), (48, top, z), at.uv("nosing"), faces="Y")
        strip(L, at, "E", -48 - 1.7 * k, 48, top - rise, top, z - run, 6)
    foot = -rise * 6
    strip(L, at, "F", -48, 48, -9.0, foot, NEAR_Z - run * 6 - 0.02, 10)
    lz = NEAR_Z - run * 6 - 0.3
    for x in range(-44, 45, 11):   # low stone lanterns at the foot of the steps
        box(L, (x - 0.8, foot - 3, lz - 0.5), (x + 0.8, foot + 0.5, lz), at.uv("lantern_stone"), faces="zxXY")
        box(L, (x - 0.35, foot + 0.5, lz - 0.35), (x + 0.35, foot + 1.2, lz), at.uv("lantern_stone"), faces="zxX")
        box(G, (x - 0.55, foot + 1.2, lz - 0.45), (x + 0.55, foot + 1.9, lz), at.uv("lantern"), faces="zxX")
        box(L, (x - 0.2, foot + 1.3, lz - 0.47), (x + 0.2, foot + 1.8, lz - 0.46), at.uv("black"), faces="z")
        box(L, (x - 0.95, foot + 1.9, lz - 0.6), (x + 0.95, foot + 2.25, lz), at.uv("lantern_stone"), faces="zxXY")
        box(L, (x - 0.25, foot + 2.25, lz - 0.3), (x + 0.25, foot + 2.5, lz), at.uv("lantern_stone"), faces="zxXY")
        halo(a, x, foot + 1.55, lz - 0.5, 1.8)
