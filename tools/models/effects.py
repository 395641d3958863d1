"""Fight effects: the hit spark and the block flash (0.3 s each, gone by then) and the smoke shown
when the opponent loses on time (a loop of rising puffs).

The fight camera looks along +z, so every layer is a quad in the x-y plane, pulled toward the camera
so that it draws in front of the fighter it lands on. A layer fades by shrinking. Light (the spark's
layers, the block's glint) blends additively, so it brightens what it lands on; the shield and the
smoke are alpha-blended, so they cover it. A dark-red edge on the streaks still reads on pale skin."""
import math
import numpy as np
from .gltf_builder import GltfBuilder
from .mathutil import quat_axis_angle
from .mesh_builder import MeshBuilder
from .png_io import encode_png

TOWARD_CAMERA = -1.6   # local z of the flat layers: in front of the struck body
LIFETIME = 0.3


def _grid(size):
    ys, xs = np.mgrid[0:size, 0:size]
    x = (xs + 0.5) / size * 2 - 1
    y = (ys + 0.5) / size * 2 - 1
    return x, y, np.sqrt(x * x + y * y), np.arctan2(y, x)


def _rgba(rgb, alpha):
    img = np.concatenate([rgb, (np.clip(alpha, 0, 1) * 255)[..., None]], axis=2)
    return np.clip(np.round(img), 0, 255).astype(np.uint8)


def _ramp(t, stops):
    """Colour along t in 0..1 through (position, rgb) stops."""
    t = np.clip(t, 0, 1)
    out = np.zeros(t.shape + (3,))
    for (p0, c0), (p1, c1) in zip(stops[:-1], stops[1:]):
        k = np.clip((t - p0) / max(p1 - p0, 1e-6), 0, 1)[..., None]
        inside = ((t >= p0) & (t <= p1))[..., None]
        out = np.where(inside, np.array(c0, float) * (1 - k) + np.array(c1, float) * k, out)
    return out


def _smooth_noise(seed, size, cells):
    """Value noise, bilinear between random cell values."""
    rng = np.random.RandomState(seed)
    grid = rng.rand(cells + 1, cells + 1)
    t = np.linspace(0, cells, size, endpoint=False) + cells / size / 2
    i = np.floor(t).astype(int)
    f = t - i
    f = f * f * (3 - 2 * f)
    a = grid[np.ix_(i, i)]
    b = grid[np.ix_(i, i + 1)]
    c = grid[np.ix_(i + 1, i)]
    d = grid[np.ix_(i + 1, i + 1)]
    fx, fy = f[None, :], f[:, None]
    return a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy


def spark_core_texture(size=128):
    """A white-hot disc that falls through yellow into orange."""
    _, _, r, _ = _grid(size)
    rgb = _ramp(r, [(0.0, (255, 255, 255)), (0.28, (255, 252, 220)), (0.55, (255, 214, 60)), (1.0, (255, 120, 10))])
    alpha = np.clip(1.15 - r ** 1.6 * 1.2, 0, 1)
    return _rgba(rgb, alpha)


def spark_streaks_texture(size=256, count=18, seed=5):
    """Long thin streaks out of the centre, uneven in length and width, yellow-white inside,
    orange, then a dark-red rim."""
    x, y, r, a = _grid(size)
    rng = np.random.RandomState(seed)
    reach = np.zeros_like(r)
    for k in range(count):
        ang = 2 * math.pi * k / count + rng.uniform(-0.15, 0.15)
        length = rng.uniform(0.62, 0.98) if k % 2 == 0 else rng.uniform(0.4, 0.7)
        width = rng.uniform(0.05, 0.09)
        d = np.angle(np.exp(1j * (a - ang)))
        # Each streak tapers from its width at the centre to a point at its length.
        taper = np.clip(1 - r / length, 0, 1)
        inside = np.abs(d) < width * taper / np.maximum(r, 0.05) * 0.9 + 0.002
        reach = np.maximum(reach, np.where(inside, taper, 0))
    reach = np.maximum(reach, np.clip(1 - r / 0.3, 0, 1))   # a round heart under the streaks
    heat = reach ** 0.7
    rgb = _ramp(1 - heat, [(0.0, (255, 255, 240)), (0.35, (255, 236, 90)), (0.65, (255, 140, 20)),
                           (0.85, (220, 50, 10)), (1.0, (120, 20, 8))])
    alpha = np.clip(reach * 4.0, 0, 1)
    return _rgba(rgb, alpha)


def ring_texture(size=128, colour=(255, 190, 60), width=0.1):
    """A thin bright ring: the shock of the blow."""
    _, _, r, _ = _grid(size)
    band = np.clip(1 - np.abs(r - 0.82) / width, 0, 1)
    rgb = np.zeros(r.shape + (3,)) + np.array(colour, float)
    rgb = rgb * (0.7 + 0.3 * band[..., None]) + 80 * band[..., None] ** 4
    return _rgba(rgb, band ** 0.8)


def shield_texture(size=256):
    """A guard flash: a hexagonal cell shield, bright cyan rim, faint cells, white at the heart."""
    x, y, r, a = _grid(size)
    # Hexagon by its largest distance over three axes.
    hexr = np.maximum.reduce([np.abs(x * math.cos(t) + y * math.sin(t)) for t in (0, math.pi / 3, 2 * math.pi / 3)])
    hexr = hexr / math.cos(math.pi / 6)
    rim_d = np.clip(np.abs(hexr - 0.86) / 0.09, 0, 1)
    rim = 1 - rim_d ** 1.5
    # Honeycomb cells inside: distance to the nearest cell edge on a hex lattice.
    s = 7.0
    q = (x * 2 / math.sqrt(3)) * s
    rr = (y + x / math.sqrt(3)) * s
    fq, fr = q - np.round(q), rr - np.round(rr)
    fs = -fq - fr
    cell = np.clip(1 - np.minimum.reduce([np.abs(np.abs(fq) - 0.5), np.abs(np.abs(fr) - 0.5),
                                          np.abs(np.abs(fs) - 0.5)]) / 0.08, 0, 1)
    heart = np.clip(1 - r / 0.3, 0, 1)
    inside = hexr < 0.86
    fill = np.where(inside, 0.14 + 0.36 * cell * (0.4 + 0.6 * hexr) + 0.5 * heart, 0)
    alpha = np.clip(np.maximum(rim, fill), 0, 1)
    # The rim runs white in its middle to deep blue at its edges, so it reads on skin and on dark.
    rim_rgb = _ramp(rim_d, [(0.0, (250, 255, 255)), (0.45, (110, 210, 255)), (1.0, (20, 80, 230))])
    fill_rgb = _ramp(cell * 0.6 + heart, [(0.0, (40, 120, 250)), (0.6, (140, 220, 255)), (1.0, (245, 253, 255))])
    rgb = np.where((rim > fill)[..., None], rim_rgb, fill_rgb)
    return _rgba(rgb, alpha)


def glint_texture(size=128):
    """A four-point white star."""
    x, y, r, _ = _grid(size)
    arms = np.maximum(np.clip(1 - np.abs(x) / 0.06 - np.abs(y), 0, 1), np.clip(1 - np.abs(y) / 0.06 - np.abs(x), 0, 1))
    glow = np.clip(1 - r / 0.35, 0, 1) ** 2
    alpha = np.clip(arms * 1.5 + glow, 0, 1)
    rgb = _ramp(r, [(0.0, (255, 255, 255)), (0.6, (210, 240, 255)), (1.0, (150, 210, 255))])
    return _rgba(rgb, alpha)


def puff_texture(size=128, seed=7):
    """A soft, lumpy puff: a blurred edge broken up by noise, thin at the rim, lighter on top."""
    x, y, r, _ = _grid(size)
    n = 0.55 * _smooth_noise(seed, size, 4) + 0.3 * _smooth_noise(seed + 1, size, 8) + 0.15 * _smooth_noise(seed + 2, size, 16)
    edge = 0.7 + 0.3 * n          # the puff's lumpy outline
    body = np.clip((edge - r) / 0.34, 0, 1)
    body = body * body * (3 - 2 * body)
    alpha = body * (0.34 + 0.22 * n)
    shade = 150 + 70 * (1 - (y + 1) / 2) + 35 * (n - 0.5)
    rgb = np.stack([shade, shade * 0.99, shade * 1.03], axis=2)
    return _rgba(rgb, alpha)


def flat_quad(mb, half, z=TOWARD_CAMERA):
    """A square facing the camera, double-sided so a turned effect still shows."""
    c = [(-half, -half, z), (half, -half, z), (half, half, z), (-half, half, z)]
    mb.quad(c, [(0, 1), (1, 1), (1, 0), (0, 0)], {}, two_sided=True)


class Effect:
    """Layers of flat quads, one material each, under one root node."""

    def __init__(self, name):
        self.name = name
        self.gb = GltfBuilder()
        self.root = self.gb.node(name)
        self.tracks = []

    def layer(self, name, pixels, half, z=TOWARD_CAMERA, material=None, additive=False):
        if material is None:
            tex = self.gb.texture(self.gb.image_png(encode_png(pixels), name + "_tex"), clamp=True)
            # Light (sparks, glints) adds to what is behind it; stuff (smoke, the shield) covers it.
            material = self.gb.material(name, texture=tex, unlit=True, blend=True, double_sided=True,
                                        extras={"blend": "additive"} if additive else None)
        mb = MeshBuilder()
        flat_quad(mb, half, z)
        node = self.gb.node(name, mesh=self.gb.mesh(name, [mb.primitive(material)]))
        self.gb.add_child(self.root, node)
        return node, material

    def scale_keys(self, node, keys):
        times = np.array([t for t, _ in keys], float)
        s = np.array([[k, k, k] for _, k in keys], float)
        self.tracks.append((node, "scale", times, s))

    def spin(self, node, degrees, length):
        times = np.linspace(0, length, 7)
        rots = np.array([quat_axis_angle([0, 0, 1], degrees * t / length) for t in times])
        self.tracks.append((node, "rotation", times, rots))

    def write(self, path, extras, scene_extras):
        self.gb.animation(self.name, self.tracks, extras=extras)
        self.gb.scene(self.name, [self.root], extras=scene_extras)
        return self.gb.write(path)


def _burst_extras():
    return ({"loop": False, "hit_time": None, "lifetime": LIFETIME},
            {"lifetime": LIFETIME, "destroy_after": LIFETIME})


def hit_spark(path):
    """A white flash that pops and dies in a tenth of a second, orange streaks that shoot out and
    thin away, and a shock ring that races outward."""
    fx = Effect("HitSpark")
    streaks, _ = fx.layer("HitSpark_Streaks", spark_streaks_texture(), 2.3, additive=True)
    ring, _ = fx.layer("HitSpark_Ring", ring_texture(), 1.7, z=TOWARD_CAMERA + 0.05, additive=True)
    core, _ = fx.layer("HitSpark_Core", spark_core_texture(), 1.0, z=TOWARD_CAMERA - 0.05, additive=True)
    fx.scale_keys(core, [(0, 0.5), (0.03, 1.35), (0.07, 1.1), (0.12, 0.55), (0.16, 0.0), (LIFETIME, 0.0)])
    fx.scale_keys(streaks, [(0, 0.35), (0.04, 1.0), (0.12, 1.12), (0.2, 0.8), (0.26, 0.35), (LIFETIME, 0.0)])
    fx.scale_keys(ring, [(0, 0.2), (0.05, 0.8), (0.12, 1.25), (0.16, 1.4), (0.161, 0.0), (LIFETIME, 0.0)])
    fx.spin(streaks, 20, LIFETIME)
    return fx.write(path, *_burst_extras())


def block_flash(path):
    """A hexagonal guard shield that snaps up where the blow meets the guard, with a white glint."""
    fx = Effect("BlockFlash")
    shield, _ = fx.layer("BlockFlash_Shield", shield_texture(), 1.9)
    glint, _ = fx.layer("BlockFlash_Glint", glint_texture(), 1.3, z=TOWARD_CAMERA - 0.05, additive=True)
    fx.scale_keys(shield, [(0, 0.55), (0.04, 1.08), (0.08, 1.0), (0.2, 1.02), (0.25, 0.8), (LIFETIME, 0.0)])
    fx.scale_keys(glint, [(0, 0.3), (0.03, 1.3), (0.09, 0.8), (0.14, 0.0), (LIFETIME, 0.0)])
    fx.spin(glint, 45, LIFETIME)
    return fx.write(path, *_burst_extras())


def smoke_effect(path):
    """Puffs born round the shoulders that swell, turn and drift up past the head, thinning away."""
    fx = Effect("Smoke")
    length = 2.4
    count = 10
    materials = []
    for v in range(2):
        tex = fx.gb.texture(fx.gb.image_png(encode_png(puff_texture(seed=7 + 10 * v)), "Smoke_tex%d" % v), clamp=True)
        materials.append(fx.gb.material("Smoke%d" % v, texture=tex, unlit=True, blend=True, double_sided=True))
    rng = np.random.RandomState(3)
    for i in range(count):
        z = -1.2 if i % 2 == 0 else 0.6    # some in front of the fighter, some behind
        node, _ = fx.layer("SmokePuff%d" % (i + 1), None, 1.0, z=0.0, material=materials[i % 2])
        phase = i / count
        drift = rng.uniform(-1.0, 1.0)
        start_x = rng.uniform(-0.9, 0.9)
        turn = rng.uniform(60, 140) * (1 if i % 2 else -1)
        wrap = (1.0 - phase) * length % length
        ts = sorted(set(np.round(np.linspace(0, length, 25), 4)) | ({wrap - 0.002, wrap} if wrap > 0 else set()))
        pos, sc, rot = [], [], []
        for t in ts:
            p = ((t / length) + phase) % 1.0
            if wrap > 0 and abs(t - (wrap - 0.002)) < 1e-6:
                p = 0.9999
            pos.append([start_x + drift * p * 1.6, 5.2 + 5.5 * p, z])
            k = 0.5 + 1.9 * p
            if p < 0.12:
                k *= p / 0.12              # each puff grows out of nothing
            if p > 0.7:
                k *= 1 - ((p - 0.7) / 0.3) ** 2   # and thins away at the top
            sc.append([k, k, k])
            rot.append(quat_axis_angle([0, 0, 1], turn * p))
        fx.tracks.append((node, "translation", np.array(ts), np.array(pos)))
        fx.tracks.append((node, "scale", np.array(ts), np.array(sc)))
        fx.tracks.append((node, "rotation", np.array(ts), np.array(rot)))
    return fx.write(path, {"loop": True, "hit_time": None},
                    {"loop": True, "note": "rises from the fighter's shoulders; place at the fighter's feet"})
