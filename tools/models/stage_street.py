"""The street at night: brick shop fronts, neon signs, lamps, and a curb toward the camera."""
import numpy as np
from static_parts import box, cylinder, quad_xy
from arena_kit import (Arena, END_WALLS, NEAR_Z, _noise, halo, near_edge, near_shade, pool, strip, tiled_floor, tiled_wall, world_y)


def street():
    sw = {"asphalt": (48, 50, 56), "curb": (120, 120, 124), "walk": (78, 78, 86), "brick": (96, 48, 42),
          "brick_dark": (52, 30, 28), "metal": (70, 74, 82), "lamp": (255, 230, 170), "neon_pink": (255, 70, 170),
          "neon_cyan": (60, 230, 255), "yellow": (230, 190, 40), "window": (255, 214, 120), "dark": (22, 24, 32),
          "sky": (22, 26, 52), "bin": (40, 90, 60), "white": (92, 92, 96), "shutter": (64, 68, 78),
          "shadow": (14, 14, 20), "alley": (30, 30, 38), "puddle": (40, 60, 110), "curb_top": (96, 96, 102),
          "bollard": (44, 46, 52), "hazard": (150, 124, 40)}
    # Warm sodium light from the lamps over the street; the night lives in the backdrop, which is unlit.
    a = Arena("Street", sw, {"ambient": [0.38, 0.35, 0.42], "sun_direction": [-0.3, -0.75, 0.6],
                             "sun_color": [1.0, 0.86, 0.68], "sun_intensity": 1.05, "sky": [0.05, 0.06, 0.14]},
              END_WALLS(21.0, 7.0, 4.0, 5.0, 14.0, 16.0), "back street at night with neon signs")

    def road(u, v):
        n = _noise(5, cells=64)
        return np.array([50, 52, 58.0]) * (0.85 + 0.3 * n)[..., None]
    a.atlas.paint("A", road)

    def bricks(u, v):
        row = np.floor(v * 8)
        seam = (np.abs((v * 8) % 1 - 0.5) > 0.42) | (np.abs(((u * 4) + row * 0.5) % 1 - 0.5) > 0.46)
        c = np.array([104, 52, 44.0]) * (0.85 + 0.25 * _noise(6, cells=32))[..., None]
        c[seam] = (46, 42, 44)
        return c
    a.atlas.paint("B", bricks)

    def windows(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (30, 32, 44)
        rng = np.random.RandomState(11)
        lit = rng.rand(8, 4) > 0.45
        for i in range(8):
            for j in range(4):
                x0, y0 = j * 32 + 6, i * 16 + 4
                c[y0:y0 + 9, x0:x0 + 20] = (255, 210, 120) if lit[i, j] else (50, 56, 76)
        return c
    a.atlas.paint("C", windows)

    def night_sky(u, v):
        c = np.array([10, 12, 34.0]) * (1 - v[..., None]) + np.array([60, 40, 90.0]) * v[..., None]
        rng = np.random.RandomState(23)
        c[(rng.rand(*u.shape) > 0.985) & (v < 0.6)] = (230, 230, 255)
        return c
    a.atlas.paint("D", night_sky)
    L, G, at = a.lit, a.glow, a.atlas
    tiled_floor(L, at, "A", -44, 44, NEAR_Z, 8, 4)
    near_edge(L, at.uv("shadow"), -44, 44)
    near_shade(a, -44, 44)
    street_foreground(a)
    for x in range(-40, 41, 8):  # lane dashes along the fight line
        box(L, (x, 0, -0.15), (x + 4, 0.02, 0.15), at.uv("yellow"), faces="Y")
    for zz in np.arange(-38, -16, 2.2):  # a zebra crossing over the near road: bars along the traffic
        box(L, (-9, 0, zz), (1, 0.02, zz + 1.1), at.uv("white"), faces="Y")
    for x, z, w in ((-24, -12, 5), (20, -24, 7)):  # puddles holding the neon
        box(G, (x, 0, z), (x + w, 0.025, z + 3), at.uv("puddle"), faces="Y")
    box(L, (-44, 0, 8), (44, 0.45, 8.5), at.uv("curb"), faces="zY")
    box(L, (-44, 0.4, 8.5), (44, 0.4, 15), at.uv("walk"), faces="Y")
    # shop fronts: bricks, lit windows, shutters; an alley opens on the night city at gap
    face = 15.0
    gap = (-15.0, -8.0)
    for x0, x1 in ((-48, gap[0]), (gap[1], 48)):
        tiled_wall(L, at, "B", x0, x1, 0.4, 16, face, 6, 4)
    for wx in (-40, -31, -22, -3, 6, 15, 24, 33, 42):
        quad_xy(G, wx - 2.6, 1.2, wx + 2.6, 4.0, face - 0.05, at.tile_rect("C", 40))
        box(L, (wx - 3.0, 4.0, face - 0.4), (wx + 3.0, 4.3, face), at.uv("brick_dark"), faces="zy")
    for wx in (-35.5, -26.5, 1.5, 10.5, 19.5, 28.5, 37.5):
        box(L, (wx - 1.2, 0.4, face - 0.12), (wx + 1.2, 3.6, face), at.uv("shutter"), faces="z")
    # the alley: side walls, a dark floor, and far off the skyline under the night sky
    for x in gap:
        box(L, (x - 0.01, 0.4, face), (x + 0.01, 16, 40), at.uv("brick_dark"), faces="xX")
    box(L, (gap[0], 0.4, face), (gap[1], 0.4, 40), at.uv("alley"), faces="Y")
    quad_xy(G, gap[0] - 1, world_y(-2, 40), gap[1] + 1, world_y(4.8, 40), 39.9, at.tile_rect("C"))
    quad_xy(G, gap[0] - 1, world_y(4.8, 40), gap[1] + 1, world_y(11, 40), 39.95, at.tile_rect("D"))
    # neon signs and street lamps
    box(G, (-22, 4.6, face - 0.3), (-14.5, 5.4, face - 0.1), at.uv("neon_pink"), faces="z")
    box(G, (9, 4.6, face - 0.3), (17, 5.4, face - 0.1), at.uv("neon_cyan"), faces="z")
    halo(a, -18.2, 5.0, face - 0.3, 4.6, "pink")
    halo(a, 13, 5.0, face - 0.3, 4.8, "cyan")
    for x in (-26, -4, 20):
        cylinder(L, (x, 0.4, 11), (x, 7.4, 11), 0.16, at.uv("metal"), 8)
        box(L, (x - 1.4, 6.4, 10.6), (x + 0.2, 6.7, 11.4), at.uv("metal"), faces="zyY")
        box(G, (x - 1.3, 6.1, 10.7), (x - 0.3, 6.4, 11.3), at.uv("lamp"), faces="zy")
        halo(a, x - 0.8, 6.1, 10.6, 3.6)
        pool(a, x - 0.8, 0.42, 11.5, 4.5, 3.0)
    # end walls: brick blocks closing the alley, facing the camera
    for s in (1, -1):
        lo, hi = (18.5, 23.5) if s > 0 else (-23.5, -18.5)
        box(L, (lo, 0, -4), (hi, 14, 12), at.uv("brick"), faces="zxXY")
        tiled_wall(L, at, "B", lo, hi, 0, 14, -4.02, 5, 3.5)
        box(L, (lo - 0.2, 14, -4.3), (hi + 0.2, 14.6, 12), at.uv("brick_dark"), faces="zxXY")
        box(L, ((lo + hi) / 2 - 1.2, 0, -6), ((lo + hi) / 2 + 1.2, 3.2, -4), at.uv("bin"), faces="zxXY")
    return a


def street_foreground(a):
    """Under the fighters: the near curb with a drain grate, the wet gutter and paving below it,
    neon caught in puddles on the road, and a few bollards, all dark."""
    def curb(u, v):
        c = np.array([78, 78, 84.0]) * (0.85 + 0.2 * _noise(41, n=256, cells=64, h=64))[..., None]
        c[v < 0.08] = (104, 104, 110)                          # the worn top edge
        c[np.abs((u * 4) % 1 - 0.5) > 0.494] = (36, 36, 42)    # joints between curb stones
        inlet = (u > 0.56) & (u < 0.7) & (v > 0.3) & (v < 0.78)
        c[inlet] = (10, 10, 14)                                # the drain opening with its bars
        c[inlet & (np.abs((u * 90) % 1 - 0.5) < 0.22)] = (58, 60, 66)
        c[v > 0.85] = (26, 26, 32)
        return c

    def gutter(u, v):
        c = np.array([34, 34, 42.0]) * (0.9 + 0.14 * _noise(42, n=256, cells=64, h=64))[..., None]
        c[np.abs((u * 5 + np.floor(v * 3) * 0.5) % 1 - 0.5) > 0.49] = (18, 18, 24)   # paving slabs
        c[np.abs((v * 3) % 1 - 0.5) > 0.48] = (18, 18, 24)
        wet = np.exp(-((v - 0.12) / 0.06) ** 2)[..., None] * (0.5 + 0.5 * np.sin(u * 40)[..., None] ** 2)
        c += wet * np.array([26, 14, 34.0])                    # neon caught in the wet gutter
        c *= (0.55 + 0.45 * np.clip(1 - v, 0, 1))[..., None]   # falls into shade toward the screen edge
        return c
    at = a.atlas
    at.paint("E", curb)
    at.paint("F", gutter)
    L = a.lit
    z = NEAR_Z
    box(L, (-48, 0.0, z - 0.5), (48, 0.3, z), at.uv("curb_top"), faces="Y")
    strip(L, at, "E", -48, 48, -1.2, 0.3, z - 0.5, 8)
    strip(L, at, "F", -48, 48, -6.0, -1.2, z - 0.45, 12)
    for x, zz, w, tint in ((-30, -40, 3.5, "pink"), (-9, -36, 2.4, "cyan"), (12, -42, 4.0, "pink"),
                           (33, -38, 3.0, "cyan"), (-44, -40, 3.0, "cyan")):
        pool(a, x, 0.03, zz, w, 3.2, tint)
    for x in range(-40, 41, 16):   # bollards on the near pavement
        bz = z - 1.1
        cylinder(L, (x, -6.0, bz), (x, -2.6, bz), 0.32, at.uv("bollard"), 8)
        cylinder(L, (x, -3.2, bz), (x, -2.95, bz), 0.33, at.uv("hazard"), 8, caps=False)
