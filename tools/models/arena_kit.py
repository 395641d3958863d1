"""What the fight stages share: dojo, street at night, rooftop ring, temple (one file each, stage_*.py). Floor top at y = 0, fight line at
z = 0, the fight camera on the -z side. Each stage has solid walls at both ends of the fight line
(x about +-18.5), a backdrop with depth, its light on the scene, and the spawn nodes.

The fight camera is orthographic and pitched down a little, so depth moves things up the screen:
the floor shows as a strip under the fighters, and the farther a backdrop stands the lower it must
be to show under the health bars. Backdrops are placed with `world_y`, in the camera's terms."""
import math
import subprocess
import numpy as np
from .. import facts
from .gltf_builder import GltfBuilder
from .mesh_builder import MeshBuilder
from .png_io import decode_png, encode_png
from .static_parts import box, cylinder, quad_xy

SIZE = 256          # atlas width
HEIGHT = 512        # atlas height: the squares, two long strips for the foreground, two for signs and mats

# The fight camera once it follows a fighter on the floor.
CAM_Y, CAM_Z = float(facts.FIGHT_CAMERA_FOLLOW["height"]), float(facts.FIGHT_CAMERA_FOLLOW["Camposition"])
CAM_HALF, CAM_PITCH = facts.FIGHT_CAMERA_SIZE, facts.FIGHT_CAMERA_PITCH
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
    """256 x 512: 32 swatches of 16 px in the top-left 128 x 64, a painted 128 x 64 tile D below
    them, three painted 128 x 128 tiles A, B, C, two 256 x 64 strips E, F under them for the
    foreground and two more, G and H, for signs, posters and mats."""

    def __init__(self, swatches):
        self.img = np.zeros((HEIGHT, SIZE, 3))
        self.slots = {}
        assert len(swatches) <= 32
        for i, (name, c) in enumerate(swatches.items()):
            cx, cy = (i % 8) * 16, (i // 8) * 16
            self.img[cy:cy + 16, cx:cx + 16] = c
            self.slots[name] = ((cx + 8) / SIZE, (cy + 8) / HEIGHT)
        self.tiles = {"A": (128, 0, 128, 128), "B": (0, 128, 128, 128), "C": (128, 128, 128, 128),
                      "D": (0, 64, 128, 64), "E": (0, 256, 256, 64), "F": (0, 320, 256, 64),
                      "G": (0, 384, 256, 64), "H": (0, 448, 256, 64)}

    def uv(self, name):
        return self.slots[name]

    def tile_rect(self, tile, inset=2):
        x, y, w, h = self.tiles[tile]
        return ((x + inset) / SIZE, (y + inset) / HEIGHT, (x + w - inset) / SIZE, (y + h - inset) / HEIGHT)

    def paint(self, tile, fn):
        x, y, w, h = self.tiles[tile]
        ys, xs = np.mgrid[0:h, 0:w]
        self.img[y:y + h, x:x + w] = fn((xs + 0.5) / w, (ys + 0.5) / h)

    def paint_svg(self, tile, svg, part=(0.0, 1.0)):
        """Draws an SVG picture (its own width and height) over the part (u from, u to) of a tile,
        through rsvg-convert, over what is painted there already (signs keep their dark ground)."""
        x, y, w, h = self.tiles[tile]
        x0 = x + int(round(part[0] * w))
        x1 = x + int(round(part[1] * w))
        png = subprocess.run(["rsvg-convert", "-w", str(x1 - x0), "-h", str(h)], input=svg.encode(),
                             capture_output=True, check=True).stdout
        img = decode_png(png).astype(float)
        alpha = img[..., 3:4] / 255 if img.shape[2] == 4 else 1.0
        region = self.img[y:y + h, x0:x1]
        self.img[y:y + h, x0:x1] = region * (1 - alpha) + img[..., :3] * alpha

    def pixels(self):
        return np.clip(np.round(self.img), 0, 255).astype(np.uint8)


def _noise(seed, n=128, cells=16, h=None):
    rng = np.random.RandomState(seed)
    h = h or n
    return np.kron(rng.rand(cells * h // n, cells), np.ones((n // cells, n // cells)))


def soft_noise(seed, w, h, cells_x, cells_y=None, fine=0.0):
    """Value noise in 0..1 over a w x h tile, smoothly interpolated between cells (no square
    blocks), wrapping at the tile's edges so it repeats seamlessly; `fine` mixes in pixel grain."""
    rng = np.random.RandomState(seed)
    cells_y = cells_y or cells_x
    grid = rng.rand(cells_y, cells_x)
    fy, fx = np.mgrid[0:h, 0:w]
    gx, gy = (fx + 0.5) * cells_x / w, (fy + 0.5) * cells_y / h
    x0, y0 = np.floor(gx).astype(int), np.floor(gy).astype(int)
    tx, ty = gx - x0, gy - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    g = lambda yy, xx: grid[yy % cells_y, xx % cells_x]
    top = g(y0, x0) * (1 - tx) + g(y0, x0 + 1) * tx
    bottom = g(y0 + 1, x0) * (1 - tx) + g(y0 + 1, x0 + 1) * tx
    out = top * (1 - ty) + bottom * ty
    if fine:
        out = (1 - fine) * out + fine * rng.rand(h, w)
    return out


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
