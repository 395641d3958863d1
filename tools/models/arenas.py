"""The fight stages: dojo, street at night, rooftop ring, temple. Floor top at y = 0, fight line at
z = 0, the fight camera on the -z side. Each stage has solid walls at both ends of the fight line
(x about +-18.5), a backdrop with depth, its light on the scene, and the spawn nodes.

The fight camera is orthographic and pitched down a little, so depth moves things up the screen:
the floor shows as a strip under the fighters, and the farther a backdrop stands the lower it must
be to show under the health bars. Backdrops are placed with `world_y`, in the camera's terms."""
import math
import numpy as np
from gltf_builder import GltfBuilder
from mesh_builder import MeshBuilder
from png_io import encode_png
from static_parts import box, cylinder, quad_xy

SIZE = 256          # atlas width
HEIGHT = 384        # atlas height: the squares, then two long strips for the foreground

# The fight camera once it follows a fighter on the floor (keep in step with the fight scenes).
CAM_Y, CAM_Z, CAM_HALF, CAM_PITCH = 5.0, -51.0, 9.86, 5.5
_SIN, _COS = math.sin(math.radians(CAM_PITCH)), math.cos(math.radians(CAM_PITCH))
HUD_S = 6.9          # screen height (units up from the centre) under which the health bars end
NEAR_Z = -49.0       # the floor's near edge, close to the camera
X_REACH = 44.0       # wide phones with the camera at its bounds see about +-28


def screen_s(y, z):
    """Height on screen, in units up from its centre, of a point at height y and depth z."""
    return (y - CAM_Y) * _COS + (z - CAM_Z) * _SIN


def world_y(s, z):
    """The height at depth z that shows at screen height s."""
    return CAM_Y + (s - (z - CAM_Z) * _SIN) / _COS


class ArenaAtlas:
    """256 x 384: 32 swatches of 16 px in the top-left 128 x 64, a painted 128 x 64 tile D below
    them, three painted 128 x 128 tiles A, B, C, and two 256 x 64 strips E, F under them."""

    def __init__(self, swatches):
        self.img = np.zeros((HEIGHT, SIZE, 3))
        self.slots = {}
        assert len(swatches) <= 32
        for i, (name, c) in enumerate(swatches.items()):
            cx, cy = (i % 8) * 16, (i // 8) * 16
            self.img[cy:cy + 16, cx:cx + 16] = c
            self.slots[name] = ((cx + 8) / SIZE, (cy + 8) / HEIGHT)
        self.tiles = {"A": (128, 0, 128, 128), "B": (0, 128, 128, 128), "C": (128, 128, 128, 128),
                      "D": (0, 64, 128, 64), "E": (0, 256, 256, 64), "F": (0, 320, 256, 64)}

    def uv(self, name):
        return self.slots[name]

    def tile_rect(self, tile, inset=2):
        x, y, w, h = self.tiles[tile]
        return ((x + inset) / SIZE, (y + inset) / HEIGHT, (x + w - inset) / SIZE, (y + h - inset) / HEIGHT)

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


def tiled_floor(mb, atlas, tile, x0, x1, z0, z1, step, step_z=None, y=0.0):
    """Floor tiles; a tile's u runs along x and its v along z (away from the camera)."""
    u0, v0, u1, v1 = atlas.tile_rect(tile)
    step_z = step_z or step
    xs = list(np.arange(x0, x1 - 1e-6, step)) + [x1]
    zs = list(np.arange(z0, z1 - 1e-6, step_z)) + [z1]
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            a, b = xs[i], xs[i + 1]
            c, d = zs[j], zs[j + 1]
            fu, fv = (b - a) / step, (d - c) / step_z
            uu, vv = u0 + (u1 - u0) * fu, v1 - (v1 - v0) * fv
            mb.quad([(b, y, c), (a, y, c), (a, y, d), (b, y, d)], [(u0, v1), (uu, v1), (uu, vv), (u0, vv)], {})


def near_edge(mb, uv, x0, x1, y_top=0.0, z=NEAR_Z, depth=18.0):
    """The floor's near edge: a face that drops out of sight below the screen."""
    mb.quad([(x1, y_top - depth, z), (x0, y_top - depth, z), (x0, y_top, z), (x1, y_top, z)], [uv] * 4, {})


def near_shade(arena, x0, x1, z_far=-9.0, z_near=NEAR_Z, y=0.02):
    """The floor near the camera falls into shade, so the fighters stand in the light and the
    touch buttons over the lower screen read clearly."""
    arena.shade.quad([(x1, y, z_near), (x0, y, z_near), (x0, y, z_far), (x1, y, z_far)],
                     [(0.5, 0.98), (0.5, 0.98), (0.5, 0.02), (0.5, 0.02)], {})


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
        self.shade = MeshBuilder()
        self.halo = MeshBuilder()
        self.lighting = lighting
        self.walls = walls      # list of (name, centre, size)
        self.note = note

    def _halo_texture(self, gb):
        """Four glows side by side (see HALO_TINTS): a white-hot core that spills into the tint and
        a wide soft falloff, so a lamp reads as lit over a dark wall."""
        ys, xs = np.mgrid[0:64, 0:64]
        r = np.sqrt(((xs + 0.5) / 32 - 1) ** 2 + ((ys + 0.5) / 32 - 1) ** 2)
        alpha = np.clip(0.95 * np.exp(-(r / 0.2) ** 2) + 0.55 * np.clip(1 - r, 0, 1) ** 2.4, 0, 1)
        core = np.exp(-(r / 0.16) ** 2)[..., None]
        img = np.zeros((64, 64 * len(HALO_TINTS), 4))
        for i, tint in enumerate(HALO_TINTS.values()):
            rgb = np.array(tint, float) * (1 - core) + 255 * core
            img[:, i * 64:(i + 1) * 64, :3] = rgb
            img[:, i * 64:(i + 1) * 64, 3] = alpha * 255
        return gb.texture(gb.image_png(encode_png(np.round(img).astype(np.uint8)), self.name + "_halo"), clamp=True)

    def write(self, path):
        gb = GltfBuilder()
        tex = gb.texture(gb.image_png(encode_png(self.atlas.pixels()), self.name + "_atlas"))
        lit = gb.material(self.name + "_Lit", texture=tex, roughness=0.9)
        glow = gb.material(self.name + "_Glow", texture=tex, unlit=True)
        prims = [self.lit.primitive(lit)]
        if self.glow.tris:
            prims.append(self.glow.primitive(glow))
        if self.shade.tris:
            t = np.linspace(0, 1, 64)[:, None, None]
            ramp = np.concatenate([np.zeros((64, 4, 3)), np.broadcast_to(255 * 0.72 * t ** 1.3, (64, 4, 1))], axis=2)
            shade_tex = gb.texture(gb.image_png(encode_png(np.round(ramp).astype(np.uint8)), self.name + "_shade"),
                                   clamp=True)
            prims.append(self.shade.primitive(gb.material(self.name + "_Shade", texture=shade_tex, unlit=True,
                                                          blend=True)))
        if self.halo.tris:
            prims.append(self.halo.primitive(gb.material(self.name + "_Halo", texture=self._halo_texture(gb),
                                                         unlit=True, blend=True, extras={"blend": "additive"})))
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
        tris = self.lit.triangle_count() + self.glow.triangle_count() + self.shade.triangle_count() + \
            self.halo.triangle_count()
        return gb.write(path), tris


def END_WALLS(cx, cy, cz, sx, sy, sz):
    """The floor box (top at y 0) and the two solid walls at the ends of the fight line."""
    return [("Floor", (0.0, -1.0, 0.0), (80.0, 2.0, 16.0)),
            ("Wall_Left", (cx, cy, cz), (sx, sy, sz)), ("Wall_Right", (-cx, cy, cz), (sx, sy, sz))]


HALO_TINTS = {"warm": (255, 196, 110), "pink": (255, 70, 180), "cyan": (60, 220, 255), "pale": (255, 240, 210)}


def _halo_rect(tint):
    i, n = list(HALO_TINTS).index(tint), len(HALO_TINTS)
    return (i / n + 0.002, 0.0, (i + 1) / n - 0.002, 1.0)


def halo(arena, x, y, z, r, tint="warm"):
    """A soft glow round a lamp, just in front of it."""
    quad_xy(arena.halo, x - r, y - r, x + r, y + r, z - 0.1, _halo_rect(tint))


def pool(arena, x, y, z, rx, rz, tint="warm"):
    """Lamp light lying on the ground (the camera sees it as a flat ellipse)."""
    u0, v0, u1, v1 = _halo_rect(tint)
    arena.halo.quad([(x + rx, y, z - rz), (x - rx, y, z - rz), (x - rx, y, z + rz), (x + rx, y, z + rz)],
                    [(u0, v1), (u1, v1), (u1, v0), (u0, v0)], {})


def strip(mb, atlas, tile, x0, x1, y0, y1, z, step):
    """A long painted strip facing the camera, repeated every step along x."""
    tiled_wall(mb, atlas, tile, x0, x1, y0, y1, z, step, y1 - y0)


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
    # a red lacquer inlay frames the fighting ground
    for z in (-10.0, 5.0):
        box(L, (-17.5, 0, z - 0.25), (17.5, 0.03, z + 0.25), at.uv("red"), faces="Y")
    for x in (-17.5, 17.5):
        box(L, (x - 0.12, 0, -10.25), (x + 0.12, 0.03, 5.25), at.uv("red"), faces="Y")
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


def rooftop():
    sw = {"canvas": (200, 200, 196), "apron": (30, 40, 110), "post": (190, 30, 40), "rope": (240, 240, 240),
          "pad": (30, 40, 110), "roof": (80, 82, 88), "metal": (110, 114, 122), "moon": (250, 246, 220),
          "sky": (30, 36, 80), "light": (255, 250, 220), "window": (255, 210, 130), "dark": (22, 24, 34),
          "tank": (100, 70, 50), "red": (220, 40, 40), "yellow": (240, 200, 40), "shadow": (16, 16, 22),
          "stripe": (230, 230, 236), "step": (54, 58, 74), "tread": (120, 122, 132), "coping": (88, 90, 98)}
    a = Arena("Rooftop", sw, {"ambient": [0.36, 0.36, 0.46], "sun_direction": [0.2, -0.9, 0.35],
                              "sun_color": [1.0, 0.96, 0.9], "sun_intensity": 0.95, "sky": [0.06, 0.07, 0.18]},
              END_WALLS(19.0, 5.0, 0.0, 1.2, 10.0, 14.0), "ring on a city rooftop at night")

    def canvas(u, v):
        c = np.zeros((128, 128, 3))
        c[:] = (172, 172, 170)
        c *= (0.93 + 0.07 * _noise(8, cells=32))[..., None]
        logo = np.sqrt(((u - 0.5) * 3.2) ** 2 + (v - 0.5) ** 2)
        c[(logo > 0.2) & (logo < 0.26)] = (190, 30, 40)
        c[logo < 0.15] = (30, 40, 110)
        c[(u < 0.012) | (u > 0.988) | (v < 0.02) | (v > 0.98)] = (150, 150, 150)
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
        n = _noise(19, cells=16, h=64)
        c = np.array([70, 72, 80.0]) * (0.9 + 0.14 * n)[..., None]
        c[(np.abs(v - 0.5) > 0.47)] = (56, 58, 66)
        return c
    a.atlas.paint("D", tar)
    L, G, at = a.lit, a.glow, a.atlas
    roof = -2.6
    front, rear, half = -14.5, 8.5, 20.5
    # the ring: a deep canvas (one logo in the middle), a blue apron skirt down to the roof
    tiled_floor(L, at, "A", -half, half, front, rear, 2 * half, rear - front)
    box(L, (-half, roof, front), (half, 0, rear), at.uv("apron"), faces="xX")
    edge = NEAR_Z - 1.5   # the roof sits lower, so its edge comes nearer to show the same strip
    tiled_floor(L, at, "D", -64, 64, edge, 40, 8, 8, y=roof)
    near_edge(L, at.uv("shadow"), -64, 64, y_top=roof, z=edge)
    near_shade(a, -64, 64, z_far=front - 2, z_near=edge, y=roof + 0.02)
    rooftop_foreground(a, half, front, roof, edge)
    px, pz = 18.6, (front + 0.6, rear - 0.6)
    for s in (1, -1):
        for z in pz:
            cylinder(L, (s * px, 0, z), (s * px, 6.0, z), 0.3, at.uv("post"), 10)
            box(L, (s * px - 0.45, 1.2, z - 0.45), (s * px + 0.45, 5.2, z + 0.45), at.uv("pad"), faces="zxXZ")
        for h in (1.6, 3.1, 4.6):   # side ropes; the near side has none, so nothing crosses the fighters
            cylinder(L, (s * px, h, pz[0]), (s * px, h, pz[1]), 0.11, at.uv("rope"), 6)
    for h in (1.6, 3.1, 4.6):
        cylinder(L, (-px, h, pz[1]), (px, h, pz[1]), 0.11, at.uv("rope"), 6)
    # rooftop clutter behind the ring: a water tank and vents
    cylinder(L, (-30, 1.5, 20), (-30, 6.5, 20), 3.2, at.uv("tank"), 14)
    cylinder(L, (-30, 6.5, 20), (-30, 8.0, 20), 3.4, at.uv("tank"), 14, r2=0.4)
    for x in (-33, -27):
        box(L, (x - 0.2, roof, 18), (x + 0.2, 1.5, 18.4), at.uv("metal"), faces="zxX")
    box(L, (24, roof, 16), (34, 0.8, 22), at.uv("metal"), faces="zxXY")
    # the next building's top floors and a billboard on its roof, all under the health bars
    nb = 44.0
    nb_top = world_y(4.6, nb)
    tiled_wall(G, at, "B", -24, 4, nb_top - 14, nb_top, nb, 7, 7)
    box(L, (-24, nb_top, nb - 0.6), (4, nb_top + 0.5, nb), at.uv("metal"), faces="zY")
    bb = world_y(5.0, nb - 0.4), world_y(6.6, nb - 0.4)
    box(L, (-10.2, nb_top + 0.5, nb - 0.4), (-9.8, bb[0], nb - 0.3), at.uv("metal"), faces="z")
    box(G, (-15, bb[0], nb - 0.5), (-5, bb[1], nb - 0.4), at.uv("red"), faces="z")
    box(G, (-14.5, bb[0] + 0.3, nb - 0.6), (-5.5, bb[1] - 0.3, nb - 0.5), at.uv("yellow"), faces="z")
    # the city beyond: skyline, sky and moon
    far = 60.0
    for x0, x1, s_top in ((-70, -48, 5.2), (-48, -30, 6.4), (-30, -12, 4.6), (-12, 6, 5.8), (6, 22, 4.2),
                          (22, 40, 6.6), (40, 60, 5.0), (60, 80, 6.0)):
        tiled_wall(G, at, "B", x0, x1, world_y(-6, far), world_y(s_top, far), far, 9, 10)
    quad_xy(G, -110, world_y(-8, 75), 110, world_y(11, 75), 75, at.tile_rect("C"))
    moon = world_y(6.0, 74)
    cylinder(G, (-19, moon, 73.5), (-19, moon, 74), 1.3, at.uv("moon"), 16)
    halo(a, -19, moon, 73.4, 3.6, "pale")
    return a


def rooftop_foreground(a, half, front, roof, edge):
    """The ring's apron with a sponsor band, the ring steps on the camera's side, and the roof's
    near parapet with a row of small lamps, all darker than the canvas."""
    def apron(u, v):
        c = np.zeros((64, 256, 3))
        c[:] = (26, 34, 92)
        c *= (0.92 + 0.08 * _noise(51, n=256, cells=64, h=64))[..., None]
        c[v < 0.06] = (150, 150, 160)                                   # piping under the canvas
        band = (v > 0.3) & (v < 0.7)
        c[band] = (18, 22, 56)
        k = np.floor(u * 3)
        cu = (u * 3) % 1
        mark = band & (np.abs(cu - 0.5) < 0.3) & (np.abs(v - 0.5) < 0.12)
        red = mark & (k == 1)
        c[mark] = (170, 150, 60)                                         # sponsor plates, no words
        c[red] = (150, 40, 44)
        c[band & (np.abs(cu - 0.5) < 0.26) & (np.abs(v - 0.5) < 0.035)] = (30, 30, 44)
        chevron = band & (np.abs(np.abs(cu - 0.5) - 0.38 + (v - 0.5) * 0.6) < 0.02)
        c[chevron] = (110, 110, 130)
        c[v > 0.94] = (14, 16, 40)
        return c

    def parapet(u, v):
        c = np.array([50, 52, 60.0]) * (0.88 + 0.16 * _noise(52, n=256, cells=64, h=64))[..., None]
        c[np.abs((u * 4) % 1 - 0.5) > 0.495] = (28, 28, 34)             # joints between the slabs
        vent = (np.abs((u * 2) % 1 - 0.25) < 0.08) & (v > 0.35) & (v < 0.6)
        c[vent] = (22, 22, 28)
        c[vent & (np.abs((v * 40) % 1 - 0.5) < 0.25)] = (58, 60, 68)
        c *= (0.5 + 0.5 * np.clip(1 - v, 0, 1))[..., None]
        return c
    at = a.atlas
    at.paint("E", apron)
    at.paint("F", parapet)
    L, G = a.lit, a.glow
    strip(L, at, "E", -half, half, roof, 0.0, front - 0.01, 2 * half / 3)
    # the ring steps at the near corner, coming down toward the camera
    x0, x1 = -16.8, -12.6
    for k in range(3):
        top = -0.7 * (k + 1)
        z1, z0 = front - 0.8 * k, front - 0.8 * (k + 1)
        box(L, (x0, roof, z0), (x1, top, z1), at.uv("step"), faces="zxX")
        box(L, (x0, top, z0), (x1, top + 0.08, z1), at.uv("tread"), faces="zY")
    for x in (x0 + 0.1, x1 - 0.1):
        cylinder(L, (x, roof, front - 2.3), (x, -1.0, front - 2.3), 0.07, at.uv("metal"), 6)
        cylinder(L, (x, -1.0, front - 2.3), (x, 1.2, front - 0.1), 0.07, at.uv("metal"), 6)
    # the roof's near parapet, its coping catching a little light, lamps set into it
    pz = edge - 0.3
    box(L, (-64, roof + 0.3, pz - 0.1), (64, roof + 0.5, edge), at.uv("coping"), faces="zY")
    strip(L, at, "F", -64, 64, -9.0, roof + 0.3, pz, 10)
    for x in range(-56, 57, 14):
        box(G, (x - 0.5, roof - 0.35, pz - 0.05), (x + 0.5, roof - 0.05, pz), at.uv("light"), faces="z")
        halo(a, x, roof - 0.2, pz - 0.02, 1.3, "pale")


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


ARENAS = [dojo, street, rooftop, temple]
