"""The dojo: a wooden hall with shoji walls, lanterns and a raised floor of long boards."""
import numpy as np
from .static_parts import box, cylinder, quad_xy
from .arena_kit import (Arena, END_WALLS, NEAR_Z, _noise, halo, near_edge, near_shade, soft_noise, strip, tiled_floor,
                       tiled_wall)


def dojo():
    sw = {"wood": (150, 100, 60), "wood_dark": (86, 54, 32), "wood_light": (190, 146, 100), "paper": (238, 228, 200),
          "red": (160, 32, 28), "black": (24, 20, 18), "gold": (220, 170, 60), "lantern": (255, 200, 120),
          "shadow": (46, 30, 20), "alcove": (60, 40, 26), "white": (240, 236, 226), "nosing": (150, 108, 70),
          "rail": (74, 48, 30), "towel": (96, 92, 86), "bucket": (112, 78, 48), "band": (40, 34, 30),
          "mat": (112, 104, 66)}
    a = Arena("Dojo", sw, {"ambient": [0.44, 0.40, 0.36], "sun_direction": [0.35, -0.8, 0.45],
                           "sun_color": [1.0, 0.93, 0.8], "sun_intensity": 1.0, "sky": [0.20, 0.16, 0.12]},
              END_WALLS(19.5, 6.0, 3.0, 2.0, 12.0, 14.0), "wooden dojo hall with shoji walls")

    def planks(u, v):
        """Six boards across (along x), running away from the camera; each board its own tone,
        fine grain along it, dark gaps between, ends staggered."""
        boards = 6
        k = np.floor(u * boards)
        rng = np.random.RandomState(3)
        tone = rng.uniform(0.86, 1.1, boards + 1)[k.astype(int)]
        offset = rng.uniform(0, 1, boards + 1)[k.astype(int)]
        grain = 0.93 + 0.05 * np.sin((u * boards * 9 + 3 * np.sin(v * 9 + k)) * 2.1) + 0.04 * _noise(3, cells=64)
        c = np.array([148, 110, 78.0]) * (tone * grain)[..., None]
        gap = np.abs((u * boards) % 1 - 0.5) > 0.46
        end = np.abs((v + offset) % 1 - 0.5) > 0.49
        c[gap] = (62, 42, 28)
        c[end] = (96, 68, 46)
        return c
    a.atlas.paint("A", planks)

    def shoji(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (236, 226, 196)
        c *= (0.94 + 0.06 * _noise(4, cells=16))[..., None]
        grid = (np.abs((u * 4) % 1 - 0.5) > 0.45) | (np.abs((v * 5) % 1 - 0.5) > 0.44)
        c[grid] = (96, 60, 34)
        frame = (u < 0.04) | (u > 0.96) | (v < 0.03) | (v > 0.97)
        c[frame] = (70, 42, 24)
        return c
    a.atlas.paint("B", shoji)

    def scroll(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (236, 230, 210)
        ink = (np.abs(u - 0.5) < 0.06 + 0.04 * np.sin(v * 20)) & (v > 0.15) & (v < 0.85) & (np.sin(v * 31) > -0.3)
        c[ink] = (20, 16, 14)
        c[(np.abs(u - 0.5) < 0.12) & (np.abs(v - 0.78) < 0.05)] = (180, 30, 30)
        return c
    a.atlas.paint("C", scroll)
    L, G, at = a.lit, a.glow, a.atlas
    back = 14.0
    tiled_floor(L, at, "A", -36, 36, NEAR_Z, back, 4, 12)
    near_edge(L, at.uv("shadow"), -36, 36)
    near_shade(a, -36, 36)
    dojo_foreground(a)
    # the fighting ground is laid with tatami, a little proud of the boards
    def tatami(u, v):
        """Two mats side by side, each running the whole depth of the ground: woven rush, a dark
        cloth border at the near and far ends, each mat its own shade of dried straw."""
        mat = np.floor(u * 2)
        fu = (u * 2) % 1
        tone = np.where(mat > 0, 0.94, 1.04)
        weave = 0.92 + 0.05 * np.sin(u * 96 * np.pi) ** 2 + 0.06 * soft_noise(61, 256, 64, 24, 6, fine=0.4)
        c = np.array([158, 150, 92.0]) * (tone * weave)[..., None]
        c[(fu < 0.012) | (fu > 0.988)] = (70, 62, 40)
        border = (v < 0.06) | (v > 0.94)
        c[border] = (32, 30, 36)
        c[border & (np.abs((u * 48) % 1 - 0.5) < 0.1)] = (58, 52, 40)
        return c
    at.paint("G", tatami)
    lift = 0.05
    tiled_floor(L, at, "G", -18.0, 18.0, -10.0, 5.0, 12.0, 15.0, y=lift)
    box(L, (-18.0, 0, -10.0), (18.0, lift, 5.0), at.uv("wood_dark"), faces="zxX")
    # back wall: shoji bays between dark posts, a beam over them, plain boards above
    top = 5.4
    tiled_wall(L, at, "B", -44, -3.5, 0, top, back, 4, top)
    tiled_wall(L, at, "B", 3.5, 44, 0, top, back, 4, top)
    for x in list(range(-43, -3, 8)) + list(range(11, 44, 8)) + [-3.5, 3.5]:
        box(L, (x - 0.35, 0, back - 0.6), (x + 0.35, 16, back), at.uv("wood_dark"), faces="zxX")
    box(L, (-44, top, back - 0.5), (44, top + 0.8, back), at.uv("wood_dark"), faces="zy")
    box(L, (-44, top + 0.8, back - 0.1), (44, 16, back), at.uv("wood_light"), faces="z")
    # the alcove in the middle with its hanging scroll
    box(L, (-3.5, 0, back - 0.05), (3.5, top, back), at.uv("alcove"), faces="z")
    box(L, (-3.5, 0, back - 1.2), (3.5, 0.6, back), at.uv("wood_dark"), faces="zY")
    quad_xy(L, -1.3, 1.1, 1.3, 5.0, back - 0.12, at.tile_rect("C"))
    box(L, (-1.5, 4.95, back - 0.2), (1.5, 5.15, back - 0.1), at.uv("black"), faces="zY")
    for x in (-12, 12):  # weapon racks with staffs
        box(L, (x - 2, 0, back - 1.0), (x + 2, 3.6, back - 0.4), at.uv("wood_dark"), faces="zxXY")
        for k in range(5):
            cylinder(L, (x - 1.6 + k * 0.8, 0.3, back - 1.3), (x - 1.6 + k * 0.8, 4.8, back - 1.3), 0.09,
                     at.uv("wood_light"), 6)
    for x in (0, -15, 15, -28, 28):  # paper lanterns hanging over the hall, glowing
        cylinder(G, (x, 5.0, 7), (x, 6.2, 7), 0.55, at.uv("lantern"), 10)
        for y, h in ((4.92, 0.14), (6.14, 0.14), (5.38, 0.03), (5.78, 0.03)):
            cylinder(L, (x, y, 7), (x, y + h, 7), 0.58, at.uv("black"), 10, caps=False)
        cylinder(L, (x, 6.2, 7), (x, 16, 7), 0.04, at.uv("black"), 4, caps=False)
        halo(a, x, 5.6, 6.4, 2.4)
    # end walls: thick wooden pillars with a panel, facing the camera
    for s in (1, -1):
        lo, hi = (18.6, 22.5) if s > 0 else (-22.5, -18.6)
        box(L, (lo, 0, -4), (hi, 14, 10), at.uv("wood"), faces="zxXY")
        box(L, (s * 18.4 - 0.6, 0, -4.3), (s * 18.4 + 0.6, 16, -3.7), at.uv("wood_dark"), faces="zxX")
        tiled_wall(L, at, "B", min(s * 19.2, s * 22.2), max(s * 19.2, s * 22.2), 1.0, 13, -4.05, 3.0, 4.0)
    # a drum and a bench in the back corners add depth
    cylinder(L, (-28, 0, 11), (-28, 2.6, 11), 1.4, at.uv("red"), 14)
    cylinder(L, (-28, 2.6, 11), (-28, 2.7, 11), 1.45, at.uv("paper"), 14)
    box(L, (25, 0, 11), (32, 1.4, 13), at.uv("wood_dark"), faces="zxXY")
    return a


def dojo_foreground(a):
    """Under the fighters: the lit edge of the raised floor, its lacquered fascia, the dark skirt
    below, a tatami strip on the lower floor and a low rail with a few props, all kept dark."""
    def fascia(u, v):
        grain = 0.9 + 0.08 * np.sin(v * 60 + 4 * np.sin(u * 7)) + 0.06 * _noise(31, n=256, cells=64, h=64)
        c = np.array([70, 44, 28.0]) * grain[..., None]
        c[(v > 0.1) & (v < 0.17)] = (110, 30, 24)            # red lacquer line under the nosing
        c[v > 0.9] = (34, 22, 16)
        c[(u < 0.006) | (u > 0.994)] = (30, 20, 14)         # joints between the boards
        return c

    def skirt(u, v):
        c = np.array([44, 30, 22.0]) * (0.85 + 0.15 * _noise(32, n=256, cells=32, h=64))[..., None]
        c[np.abs((u * 16) % 1 - 0.5) > 0.44] = (26, 18, 14)   # battens
        c *= (0.6 + 0.4 * np.clip(v / 0.4, 0, 1))[..., None]  # deep shadow under the raised floor
        mat = v > 0.5
        weave = 0.9 + 0.1 * np.sin(v * 400) * (0.8 + 0.2 * _noise(33, n=256, cells=64, h=64))
        c[mat] = (np.array([80, 76, 46.0]) * weave[..., None])[mat]
        c[(v > 0.5) & (v < 0.58)] = (24, 26, 36)           # the mat's dark cloth border
        c[mat & (np.abs((u * 2) % 1 - 0.5) > 0.49)] = (52, 48, 30)
        return c
    at = a.atlas
    at.paint("E", fascia)
    at.paint("F", skirt)
    L = a.lit
    z = NEAR_Z
    box(L, (-40, -0.22, z - 0.25), (40, 0.0, z), at.uv("nosing"), faces="zY")
    strip(L, at, "E", -40, 40, -1.5, -0.22, z - 0.25, 8)
    strip(L, at, "F", -40, 40, -5.6, -1.5, z - 0.2, 10)
    rz = z - 1.25
    box(L, (-40, -2.75, rz - 0.2), (40, -2.45, rz), at.uv("rail"), faces="zY")
    for x in range(-36, 37, 9):
        box(L, (x - 0.18, -6.0, rz - 0.18), (x + 0.18, -2.45, rz), at.uv("rail"), faces="zxX")
    # props on the lower floor, behind the rail: a bucket, a towel over the rail, rolled mats, a stool
    cylinder(L, (-13, -6.0, z - 0.8), (-13, -4.5, z - 0.8), 0.6, at.uv("bucket"), 10)
    for y in (-5.6, -4.8):
        cylinder(L, (-13, y, z - 0.8), (-13, y + 0.12, z - 0.8), 0.63, at.uv("band"), 10, caps=False)
    box(L, (4.2, -3.7, rz - 0.26), (5.8, -2.4, rz - 0.21), at.uv("towel"), faces="zY")
    box(L, (4.2, -3.4, rz - 0.27), (5.8, -3.25, rz - 0.26), at.uv("band"), faces="z")
    for k, (dx, y) in enumerate(((0, -5.6), (0.9, -5.6), (0.45, -4.85))):
        cylinder(L, (21 + dx - 2.2, y, z - 0.7), (21 + dx + 1.4, y, z - 0.7), 0.4, at.uv("mat"), 8)
    box(L, (-27, -6.0, z - 0.9), (-24.5, -4.6, z - 0.4), at.uv("bucket"), faces="zxXY")
