"""The fight stages: dojo, street at night, rooftop ring. Floor top at y = 0, fight line at z = 0,
the fight camera on the -z side. Each stage has solid walls at both ends of the fight line
(x about +-18.5), a backdrop with depth, lighting hints on the scene, and the spawn nodes."""
import math
import numpy as np
from gltf_builder import GltfBuilder
from mesh_builder import MeshBuilder
from png_io import encode_png
from static_parts import box, cylinder, quad_xy

SIZE = 256


class ArenaAtlas:
    """256 x 256: 32 swatches of 16 px in the top-left 128 x 64, a painted 128 x 64 tile D below
    them and three painted 128 x 128 tiles A, B, C."""

    def __init__(self, swatches):
        self.img = np.zeros((SIZE, SIZE, 3))
        self.slots = {}
        assert len(swatches) <= 32
        for i, (name, c) in enumerate(swatches.items()):
            cx, cy = (i % 8) * 16, (i // 8) * 16
            self.img[cy:cy + 16, cx:cx + 16] = c
            self.slots[name] = ((cx + 8) / SIZE, (cy + 8) / SIZE)
        self.tiles = {"A": (128, 0, 128, 128), "B": (0, 128, 128, 128), "C": (128, 128, 128, 128),
                      "D": (0, 64, 128, 64)}

    def uv(self, name):
        return self.slots[name]

    def tile_rect(self, tile, inset=2):
        x, y, w, h = self.tiles[tile]
        return ((x + inset) / SIZE, (y + inset) / SIZE, (x + w - inset) / SIZE, (y + h - inset) / SIZE)

    def paint(self, tile, fn):
        x, y, w, h = self.tiles[tile]
        ys, xs = np.mgrid[0:h, 0:w]
        self.img[y:y + h, x:x + w] = fn((xs + 0.5) / w, (ys + 0.5) / h)

    def pixels(self):
        return np.clip(np.round(self.img), 0, 255).astype(np.uint8)


def _noise(seed, n=128, cells=16, h=None):
    rng = np.random.RandomState(seed)
    h = h or n
    return np.kron(rng.rand(cells * h // n, cells), np.ones((n // cells, n // cells)))


def tiled_floor(mb, atlas, tile, x0, x1, z0, z1, step):
    u0, v0, u1, v1 = atlas.tile_rect(tile)
    xs = list(np.arange(x0, x1 - 1e-6, step)) + [x1]
    zs = list(np.arange(z0, z1 - 1e-6, step)) + [z1]
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            a, b = xs[i], xs[i + 1]
            c, d = zs[j], zs[j + 1]
            mb.quad([(b, 0, c), (a, 0, c), (a, 0, d), (b, 0, d)], [(u0, v1), (u1, v1), (u1, v0), (u0, v0)], {})


def sloped_front(mb, atlas, tile, x0, x1, step, z_edge=-2.5, z_far=-18.0, y_far=-8.0, y_edge=0.0):
    """The floor in front of the fight line falls away toward the camera. The fight camera looks
    nearly level, so a flat floor would be seen edge-on; this slope shows it as ground."""
    u0, v0, u1, v1 = atlas.tile_rect(tile)
    rows = 4
    for i, a in enumerate(np.arange(x0, x1 - 1e-6, step)):
        b = a + step
        for r in range(rows):
            t0, t1 = r / rows, (r + 1) / rows
            za, zb = z_edge + (z_far - z_edge) * t0, z_edge + (z_far - z_edge) * t1
            ya, yb = y_edge + (y_far - y_edge) * t0 ** 1.3, y_edge + (y_far - y_edge) * t1 ** 1.3
            # Wound so that the slope's face (and its normal) turns up toward the camera.
            mb.quad([(a, ya, za), (b, ya, za), (b, yb, zb), (a, yb, zb)], [(u0, v0), (u1, v0), (u1, v1), (u0, v1)], {})


def tiled_wall(mb, atlas, tile, x0, x1, y0, y1, z, step_x, step_y):
    rect = atlas.tile_rect(tile)
    for a in np.arange(x0, x1 - 1e-6, step_x):
        for b in np.arange(y0, y1 - 1e-6, step_y):
            quad_xy(mb, a, b, min(a + step_x, x1), min(b + step_y, y1), z, rect)


class Arena:
    def __init__(self, name, swatches, lighting, walls, note):
        self.name = name
        self.atlas = ArenaAtlas(swatches)
        self.lit = MeshBuilder()
        self.glow = MeshBuilder()
        self.lighting = lighting
        self.walls = walls      # list of (name, centre, size)
        self.note = note

    def write(self, path):
        gb = GltfBuilder()
        tex = gb.texture(gb.image_png(encode_png(self.atlas.pixels()), self.name + "_atlas"))
        lit = gb.material(self.name + "_Lit", texture=tex, roughness=0.9)
        glow = gb.material(self.name + "_Glow", texture=tex, unlit=True)
        prims = [self.lit.primitive(lit)]
        if self.glow.tris:
            prims.append(self.glow.primitive(glow))
        mesh = gb.mesh(self.name, prims)
        stage = gb.node(self.name + "_Stage", mesh=mesh)
        roots = [stage]
        for wname, centre, size in self.walls:
            roots.append(gb.node(wname, translation=centre,
                                 extras={"collider": {"type": "box", "size": list(size), "solid": True}}))
        roots.append(gb.node("PlayerSpawn", translation=(6.0, 0.0, 0.0), extras={"spawn": "player"}))
        roots.append(gb.node("EnemySpawn", translation=(-6.0, 0.0, 0.0), extras={"spawn": "opponent"}))
        extras = {"lighting": self.lighting,
                  "colliders": [{"name": n, "center": list(c), "size": list(s)} for n, c, s in self.walls],
                  "player_spawn": [6.0, 0.0, 0.0], "enemy_spawn": [-6.0, 0.0, 0.0], "note": self.note}
        gb.scene(self.name, roots, extras=extras)
        tris = self.lit.triangle_count() + self.glow.triangle_count()
        return gb.write(path), tris


def END_WALLS(cx, cy, cz, sx, sy, sz):
    """The floor box (top at y 0) and the two solid walls at the ends of the fight line."""
    return [("Floor", (0.0, -1.0, 0.0), (80.0, 2.0, 16.0)),
            ("Wall_Left", (cx, cy, cz), (sx, sy, sz)), ("Wall_Right", (-cx, cy, cz), (sx, sy, sz))]


def dojo():
    sw = {"wood": (150, 96, 52), "wood_dark": (92, 56, 30), "wood_light": (196, 140, 86), "paper": (238, 228, 200),
          "red": (170, 30, 30), "mat": (196, 178, 110), "black": (24, 20, 18), "gold": (220, 170, 60),
          "lantern": (255, 190, 110), "stone": (120, 116, 110), "green": (70, 110, 60), "white": (240, 236, 226)}
    a = Arena("Dojo", sw, {"ambient": [0.46, 0.40, 0.34], "sun_direction": [0.35, -0.8, 0.45],
                           "sun_color": [1.0, 0.9, 0.75], "sun_intensity": 1.0, "sky": [0.20, 0.16, 0.12]},
              END_WALLS(19.5, 6.0, 3.0, 2.0, 12.0, 14.0), "wooden dojo hall with shoji walls")

    def planks(u, v):
        n = _noise(3, cells=32)
        row = np.floor(v * 8)
        grain = 0.9 + 0.1 * np.sin(u * 40 + row * 3.1) + 0.08 * n
        seam = (np.abs((v * 8) % 1 - 0.5) > 0.46) | (np.abs(((u + row * 0.37) * 2) % 1 - 0.5) > 0.485)
        c = np.array([172, 116, 64.0]) * grain[..., None]
        c[seam] = (88, 52, 28)
        return c
    a.atlas.paint("A", planks)

    def shoji(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (236, 226, 196)
        c *= (0.94 + 0.06 * _noise(4, cells=16))[..., None]
        grid = (np.abs((u * 4) % 1 - 0.5) > 0.45) | (np.abs((v * 6) % 1 - 0.5) > 0.44)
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
    tiled_floor(L, at, "A", -34, 34, -2.5, 18, 4)
    sloped_front(L, at, "A", -34, 34, 4)
    # red mat border along the fight zone
    box(L, (-18, 0, -3.4), (18, 0.04, -2.9), at.uv("red"), faces="Yz")
    box(L, (-18, 0, 2.9), (18, 0.04, 3.4), at.uv("red"), faces="Yz")
    box(L, (-18, 0, -2.9), (18, 0.02, 2.9), at.uv("mat"), faces="Y")
    # back wall: shoji panels between posts, beams above
    tiled_wall(L, at, "B", -40, 40, 0, 9, 18.0, 4, 4.5)
    for x in range(-40, 41, 8):
        box(L, (x - 0.4, 0, 17.3), (x + 0.4, 16, 17.9), at.uv("wood_dark"), faces="zxX")
    box(L, (-40, 9, 17.5), (40, 10.2, 18.1), at.uv("wood"), faces="zy")
    box(L, (-40, 10.2, 17.8), (40, 18, 18.2), at.uv("wood_light"), faces="z")
    box(L, (-40, 15.6, 17.0), (40, 16.6, 17.8), at.uv("wood_dark"), faces="zy")
    quad_xy(L, -2.2, 10.6, 2.2, 15.2, 17.7, at.tile_rect("C"))          # calligraphy scroll
    box(L, (-2.5, 15.1, 17.5), (2.5, 15.35, 17.7), at.uv("black"), faces="zY")
    for x in (-13, 13):  # weapon racks with staffs
        box(L, (x - 2, 0, 15.8), (x + 2, 6.5, 16.6), at.uv("wood_dark"), faces="zxXY")
        for k in range(5):
            cylinder(L, (x - 1.6 + k * 0.8, 0.5, 15.5), (x - 1.6 + k * 0.8, 7.2, 15.5), 0.09, at.uv("wood_light"), 6)
    for x in (-7, 7, -24, 24):  # paper lanterns, glowing
        cylinder(G, (x, 11.5, 12), (x, 13.3, 12), 0.7, at.uv("lantern"), 10)
        cylinder(L, (x, 13.3, 12), (x, 18, 12), 0.05, at.uv("black"), 4, caps=False)
    # end walls: thick wooden pillars with a panel, facing the camera
    for s in (1, -1):
        box(L, (s * 18.6 - 0.0 if s > 0 else -22.5, 0, -4), (22.5 if s > 0 else -18.6, 14, 10),
            at.uv("wood"), faces="zxXY")
        box(L, (s * 18.4 - 0.6, 0, -4.3), (s * 18.4 + 0.6, 16, -3.7), at.uv("wood_dark"), faces="zxX")
        tiled_wall(L, at, "B", min(s * 19.2, s * 22.2), max(s * 19.2, s * 22.2), 1.0, 13, -4.05, 3.0, 4.0)
        cylinder(L, (s * 20.7, 14.6, -4.6), (s * 20.7, 16.0, -4.6), 0.5, at.uv("red"), 8)
    # a drum and a bench in the back corners add depth
    cylinder(L, (-28, 0, 12), (-28, 3.2, 12), 1.6, at.uv("red"), 14)
    cylinder(L, (-28, 3.2, 12), (-28, 3.3, 12), 1.65, at.uv("paper"), 14)
    box(L, (25, 0, 12), (32, 1.6, 14), at.uv("wood_dark"), faces="zxXY")
    return a


def street():
    sw = {"asphalt": (48, 50, 56), "curb": (120, 120, 124), "walk": (86, 86, 92), "brick": (120, 58, 46),
          "brick_dark": (70, 36, 30), "metal": (70, 74, 82), "lamp": (255, 226, 150), "neon_pink": (255, 70, 170),
          "neon_cyan": (60, 230, 255), "yellow": (240, 200, 40), "window": (255, 214, 120), "dark": (26, 28, 36),
          "sky": (22, 26, 52), "bin": (40, 90, 60), "white": (230, 230, 230)}
    a = Arena("Street", sw, {"ambient": [0.26, 0.28, 0.42], "sun_direction": [-0.3, -0.75, 0.6],
                             "sun_color": [0.75, 0.8, 1.0], "sun_intensity": 0.8, "sky": [0.08, 0.09, 0.2]},
              END_WALLS(21.0, 7.0, 4.0, 5.0, 14.0, 16.0), "back street at night with neon signs")

    def road(u, v):
        n = _noise(5, cells=64)
        c = np.array([50, 52, 58.0]) * (0.85 + 0.3 * n)[..., None]
        return c
    a.atlas.paint("A", road)

    def bricks(u, v):
        row = np.floor(v * 8)
        seam = (np.abs((v * 8) % 1 - 0.5) > 0.42) | (np.abs(((u * 4) + row * 0.5) % 1 - 0.5) > 0.46)
        c = np.array([128, 60, 46.0]) * (0.85 + 0.25 * _noise(6, cells=32))[..., None]
        c[seam] = (60, 56, 54)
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
    L, G, at = a.lit, a.glow, a.atlas
    tiled_floor(L, at, "A", -40, 40, -2.5, 8, 4)
    sloped_front(L, at, "A", -40, 40, 4)
    for x in range(-36, 37, 8):  # lane dashes
        box(L, (x, 0, -0.15), (x + 4, 0.02, 0.15), at.uv("yellow"), faces="Y")
    for x in range(-38, 39, 9):  # a crossing painted on the near road
        L.quad([(x, -2.07, -8.0), (x + 4, -2.07, -8.0), (x + 4, -1.37, -6.6), (x, -1.37, -6.6)],
               [at.uv("white")] * 4, {})
    box(L, (-40, 0, 8), (40, 0.45, 8.5), at.uv("curb"), faces="zY")
    box(L, (-40, 0, 8.5), (40, 0.4, 16), at.uv("walk"), faces="Y")
    # nearer buildings: brick faces with windows
    for x0, x1, h, z in ((-44, -26, 20, 16), (-26, -8, 26, 18), (-8, 10, 18, 16), (10, 28, 24, 18), (28, 46, 19, 16)):
        tiled_wall(L, at, "B", x0, x1, 0.4, h, z, 6, 6)
        for wx in np.arange(x0 + 2, x1 - 3, 5.0):
            for wy in np.arange(5.0, h - 3, 5.0):
                quad_xy(G, wx, wy, wx + 3, wy + 3.2, z - 0.05, at.tile_rect("C", 40))
        box(L, (x0, h, z - 0.6), (x1, h + 0.8, z), at.uv("brick_dark"), faces="zY")
    # far skyline and night sky
    for x0, x1, h in ((-60, -40, 34), (-40, -20, 40), (-20, 0, 30), (0, 18, 44), (18, 40, 36), (40, 60, 32)):
        quad_xy(G, x0, 10, x1, h, 40, at.tile_rect("C"))
    quad_xy(G, -80, -10, 80, 70, 60, (at.uv("sky")[0], at.uv("sky")[1], at.uv("sky")[0], at.uv("sky")[1]))
    # neon signs and street lamps
    box(G, (-20, 12, 15.5), (-12, 14.2, 15.8), at.uv("neon_pink"), faces="z")
    box(G, (12, 14, 17.5), (20, 16, 17.8), at.uv("neon_cyan"), faces="z")
    for x in (-10, 10, -30, 30):
        cylinder(L, (x, 0.4, 10), (x, 13, 10), 0.18, at.uv("metal"), 8)
        box(L, (x - 1.4, 12.8, 9.6), (x + 0.2, 13.2, 10.4), at.uv("metal"), faces="zyY")
        box(G, (x - 1.3, 12.4, 9.7), (x - 0.3, 12.8, 10.3), at.uv("lamp"), faces="zy")
    # end walls: brick blocks closing the alley, facing the camera
    for s in (1, -1):
        lo, hi = (18.5, 23.5) if s > 0 else (-23.5, -18.5)
        box(L, (lo, 0, -4), (hi, 14, 12), at.uv("brick"), faces="zxXY")
        tiled_wall(L, at, "B", lo, hi, 0, 14, -4.02, 5, 3.5)
        box(L, (lo - 0.2, 14, -4.3), (hi + 0.2, 14.6, 12), at.uv("brick_dark"), faces="zxXY")
        box(L, ((lo + hi) / 2 - 1.2, 0, -6), ((lo + hi) / 2 + 1.2, 3.2, -4), at.uv("bin"), faces="zxXY")
    return a


def rooftop():
    sw = {"canvas": (200, 200, 196), "apron": (30, 40, 110), "post": (190, 30, 40), "rope": (240, 240, 240),
          "pad": (30, 40, 110), "roof": (80, 82, 88), "metal": (110, 114, 122), "moon": (250, 246, 220),
          "sky": (30, 36, 80), "light": (255, 250, 220), "window": (255, 210, 130), "dark": (22, 24, 34),
          "tank": (100, 70, 50), "red": (220, 40, 40), "yellow": (240, 200, 40)}
    a = Arena("Rooftop", sw, {"ambient": [0.32, 0.34, 0.46], "sun_direction": [0.2, -0.9, 0.35],
                              "sun_color": [1.0, 0.97, 0.9], "sun_intensity": 1.1, "sky": [0.1, 0.12, 0.28]},
              END_WALLS(19.0, 5.0, 0.0, 1.2, 10.0, 14.0), "ring on a city rooftop at night")

    def canvas(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (206, 204, 198)
        c *= (0.93 + 0.07 * _noise(8, cells=32))[..., None]
        logo = np.sqrt((u - 0.5) ** 2 + (v - 0.5) ** 2)
        c[(logo > 0.3) & (logo < 0.36)] = (190, 30, 40)
        return c
    a.atlas.paint("A", canvas)

    def skyline(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (26, 28, 40)
        rng = np.random.RandomState(13)
        lit = rng.rand(16, 8) > 0.55
        for i in range(16):
            for j in range(8):
                if lit[i, j]:
                    c[i * 8 + 2:i * 8 + 6, j * 16 + 4:j * 16 + 12] = (255, 214, 130)
        return c
    a.atlas.paint("B", skyline)

    def sky(u, v):
        top = np.array([12, 14, 40.0])
        bottom = np.array([70, 50, 110.0])
        c = top * (1 - v[..., None]) + bottom * v[..., None]
        rng = np.random.RandomState(17)
        stars = rng.rand(128, 128) > 0.992
        c[stars & (v < 0.7)] = (240, 240, 255)
        return c
    a.atlas.paint("C", sky)

    def tar(u, v):
        n = _noise(19, cells=32, h=64)
        c = np.array([86, 88, 96.0]) * (0.8 + 0.35 * n)[..., None]
        c[(np.abs(v - 0.5) > 0.47)] = (60, 62, 70)
        return c
    a.atlas.paint("D", tar)
    L, G, at = a.lit, a.glow, a.atlas
    # ring: canvas top at y 0, apron down to the roof at y -2.6
    tiled_floor(L, at, "A", -20, 20, -8, 8, 5)
    box(L, (-20.5, -2.6, -8.5), (20.5, 0, 8.5), at.uv("apron"), faces="zxXZ")
    box(L, (-60, -2.6, -8.5), (60, -2.6, 30), at.uv("roof"), faces="Y")
    sloped_front(L, at, "D", -60, 60, 6, z_edge=-8.5, z_far=-24.0, y_far=-10.0, y_edge=-2.6)
    for x in range(-56, 57, 14):   # roof edge lights along the slope's top
        box(G, (x - 0.3, -2.6, -8.9), (x + 0.3, -2.2, -8.6), at.uv("light"), faces="zY")
    for s in (1, -1):
        for z in (-7.4, 7.4):
            cylinder(L, (s * 18.6, 0, z), (s * 18.6, 6.0, z), 0.3, at.uv("post"), 10)
            box(L, (s * 18.6 - 0.45, 1.2, z - 0.45), (s * 18.6 + 0.45, 5.2, z + 0.45), at.uv("pad"), faces="zxXZ")
        for h in (1.6, 3.1, 4.6):   # end ropes (along z) and the back ropes (along x)
            cylinder(L, (s * 18.6, h, -7.4), (s * 18.6, h, 7.4), 0.11, at.uv("rope"), 6)
    for h in (1.6, 3.1, 4.6):
        cylinder(L, (-18.6, h, 7.4), (18.6, h, 7.4), 0.11, at.uv("rope"), 6)
    # rooftop clutter: water tank, vents, light towers
    cylinder(L, (-30, 4, 20), (-30, 12, 20), 3.2, at.uv("tank"), 14)
    cylinder(L, (-30, 12, 20), (-30, 14, 20), 3.4, at.uv("tank"), 14, r2=0.4)
    for x in (-33, -27):
        box(L, (x - 0.2, -2.6, 18), (x + 0.2, 4, 18.4), at.uv("metal"), faces="zxX")
    box(L, (22, -2.6, 16), (34, 1.0, 22), at.uv("metal"), faces="zxXY")
    for x in (-24, 24):
        cylinder(L, (x, -2.6, 12), (x, 16, 12), 0.25, at.uv("metal"), 6)
        box(G, (x - 1.5, 15.5, 11.6), (x + 1.5, 17.2, 11.8), at.uv("light"), faces="z")
    tiled_wall(G, at, "B", 2, 26, -2.6, 8, 34, 8, 5.3)   # the next building's top floors
    box(L, (2, 8, 33.6), (26, 8.6, 34.2), at.uv("metal"), faces="zY")
    box(L, (13.8, 8.6, 33.8), (14.2, 10.5, 34), at.uv("metal"), faces="z")
    box(G, (9, 10.5, 33.6), (19, 13.5, 33.8), at.uv("red"), faces="z")       # a billboard on its roof
    box(G, (9.5, 11.0, 33.5), (18.5, 13.0, 33.6), at.uv("yellow"), faces="z")
    # skyline and sky behind
    for x0, x1, h in ((-70, -48, 30), (-48, -30, 42), (-30, -12, 26), (-12, 6, 36), (6, 22, 24),
                      (22, 40, 46), (40, 60, 30), (60, 80, 38)):
        tiled_wall(G, at, "B", x0, x1, -2.6, h, 55, 9, 10)
    quad_xy(G, -100, -3, 100, 90, 70, at.tile_rect("C"))
    cylinder(G, (-40, 40, 68), (-40, 40, 68.5), 3.5, at.uv("moon"), 16)
    return a


def temple():
    sw = {"stone": (150, 140, 128), "stone_dark": (96, 90, 84), "red": (196, 44, 34), "red_dark": (120, 24, 20),
          "black": (30, 26, 26), "roof": (52, 46, 60), "mountain": (84, 58, 96), "mountain_far": (130, 84, 120),
          "blossom": (246, 170, 200), "trunk": (80, 52, 40), "lantern": (255, 200, 120), "sun": (255, 236, 170),
          "gold": (224, 170, 60), "moss": (96, 120, 70)}
    a = Arena("Temple", sw, {"ambient": [0.48, 0.36, 0.42], "sun_direction": [0.45, -0.5, 0.74],
                             "sun_color": [1.0, 0.72, 0.45], "sun_intensity": 1.0, "sky": [0.55, 0.3, 0.35]},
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
        c[v < 0.08] = (70, 64, 70)
        return c
    a.atlas.paint("B", wall)

    def sunset(u, v):
        top = np.array([70, 50, 110.0])
        mid = np.array([236, 120, 90.0])
        low = np.array([255, 200, 120.0])
        t = v[..., None]
        c = np.where(t < 0.6, top * (1 - t / 0.6) + mid * (t / 0.6), mid * (1 - (t - 0.6) / 0.4) + low * ((t - 0.6) / 0.4))
        sun = np.sqrt((u - 0.62) ** 2 + (v - 0.78) ** 2) < 0.09
        c[sun] = (255, 240, 190)
        return c
    a.atlas.paint("C", sunset)

    def roof_tiles(u, v):
        c = np.zeros(u.shape + (3,))
        c[:] = (56, 50, 66)
        c[(np.abs((u * 16) % 1 - 0.5) > 0.38)] = (40, 36, 48)
        return c
    a.atlas.paint("D", roof_tiles)
    L, G, at = a.lit, a.glow, a.atlas
    tiled_floor(L, at, "A", -40, 40, -2.5, 12, 4)
    sloped_front(L, at, "A", -40, 40, 4)
    # courtyard wall with a tiled cap
    tiled_wall(L, at, "B", -50, 50, 0, 6, 12, 5, 3)
    box(L, (-50, 6, 11.2), (50, 6.4, 12.4), at.uv("roof"), faces="zY")
    L.quad([(-50, 6.4, 11.2), (50, 6.4, 11.2), (50, 7.4, 12.2), (-50, 7.4, 12.2)],
           [at.tile_rect("D")[0:2], (at.tile_rect("D")[2], at.tile_rect("D")[1]),
            at.tile_rect("D")[2:4], (at.tile_rect("D")[0], at.tile_rect("D")[3])], {})
    # pagoda behind the wall, centre left
    tiers = ((5.6, 3.2), (4.5, 2.7), (3.4, 2.3), (2.3, 1.9))
    for k, (w, h) in enumerate(tiers):
        y0 = 3 + sum(hh for _, hh in tiers[:k])
        box(L, (6 - w * 0.55, y0, 26), (6 + w * 0.55, y0 + h - 1.0, 28), at.uv("red_dark"), faces="zY")
        L.quad([(6 - w, y0 + h - 1.2, 25.2), (6 + w, y0 + h - 1.2, 25.2), (6 + w * 0.6, y0 + h, 26.5),
                (6 - w * 0.6, y0 + h, 26.5)], [at.uv("roof")] * 4, {})
    cylinder(L, (6, 13.1, 27), (6, 15.0, 27), 0.15, at.uv("gold"), 6)
    # mountains and the sunset
    for x0, x1, h, z, col in ((-90, -40, 13, 60, "mountain_far"), (-55, -5, 15.5, 62, "mountain_far"),
                               (-15, 35, 14, 61, "mountain_far"), (25, 85, 16, 63, "mountain_far"),
                               (-70, -25, 10.5, 45, "mountain"), (-35, 10, 9.5, 46, "mountain"),
                               (15, 60, 11, 47, "mountain")):
        mid = (x0 + x1) / 2
        G.quad([(x1, -2, z), (x0, -2, z), (mid - 2, h, z), (mid + 2, h, z)], [at.uv(col)] * 4, {})
    quad_xy(G, -120, -5, 120, 90, 80, at.tile_rect("C"))
    # blossom trees over the wall
    for x, h in ((-24, 11), (-12, 9), (28, 10)):
        cylinder(L, (x, 0, 14), (x, h - 2, 14), 0.45, at.uv("trunk"), 8)
        for dx, dy, r in ((0, 0, 3.2), (-2.4, -1, 2.2), (2.5, -0.6, 2.4)):
            L.blob((x + dx, h + dy, 14), ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (r, r * 0.7, r * 0.8), 10, 6,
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
        box(L, (lx - 1.0, 3.3, -2.8), (lx + 1.0, 3.8, -1.0), at.uv("stone_dark"), faces="zxXY")
    return a


ARENAS = [dojo, street, rooftop, temple]
