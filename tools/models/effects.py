"""Fight effects: hit spark and block flash (star-burst quads, 0.3 s, scale up then vanish) and
the smoke shown when the opponent loses on time (a loop of rising puffs)."""
import math
import numpy as np
from gltf_builder import GltfBuilder
from mathutil import quat_axis_angle
from mesh_builder import MeshBuilder
from png_io import encode_png


def burst_texture(core, rim, points=8, size=128, ring=False):
    ys, xs = np.mgrid[0:size, 0:size]
    x = (xs + 0.5) / size * 2 - 1
    y = (ys + 0.5) / size * 2 - 1
    r = np.sqrt(x * x + y * y)
    a = np.arctan2(y, x)
    if ring:
        alpha = np.clip(1 - np.abs(r - 0.72) / 0.16, 0, 1) + np.clip(1 - r / 0.35, 0, 1) * 0.6
        hexa = np.clip(1 - np.abs(r * np.cos((np.mod(a, math.pi / 3) - math.pi / 6)) - 0.55) / 0.05, 0, 1)
        alpha = np.clip(alpha + hexa * 0.8, 0, 1)
    else:
        spikes = 0.35 + 0.65 * np.abs(np.cos(a * points / 2)) ** 6
        alpha = np.clip(1 - r / spikes, 0, 1) ** 0.8 + np.clip(1 - r / 0.3, 0, 1)
        alpha = np.clip(alpha, 0, 1)
    t = np.clip(r, 0, 1)[..., None]
    rgb = np.array(core, float) * (1 - t) + np.array(rim, float) * t
    img = np.concatenate([rgb, (alpha * 255)[..., None]], axis=2)
    return np.clip(img, 0, 255).astype(np.uint8)


def puff_texture(size=64):
    ys, xs = np.mgrid[0:size, 0:size]
    x = (xs + 0.5) / size * 2 - 1
    y = (ys + 0.5) / size * 2 - 1
    r = np.sqrt(x * x + y * y)
    rng = np.random.RandomState(7)
    noise = rng.rand(8, 8)
    n = np.kron(noise, np.ones((size // 8, size // 8)))
    alpha = np.clip((1 - r) * 1.6, 0, 1) * (0.75 + 0.25 * n)
    shade = 150 + 60 * (1 - y) / 2
    img = np.stack([shade, shade, shade * 1.02, alpha * 220], axis=2)
    return np.clip(img, 0, 255).astype(np.uint8)


def crossed_quads(mb, size, count=3):
    """count quads through the centre at different angles, so the burst reads from any side."""
    for k in range(count):
        ang = math.pi * k / count
        ax = np.array([math.cos(ang), 0, math.sin(ang)])
        up = np.array([0, 1.0, 0])
        c = [(-ax - up) * size, (ax - up) * size, (ax + up) * size, (-ax + up) * size]
        mb.quad(c, [(0, 1), (1, 1), (1, 0), (0, 0)], {}, two_sided=True)
    flat = [np.array([-1, 0, -1.0]) * size, np.array([1, 0, -1.0]) * size, np.array([1, 0, 1.0]) * size,
            np.array([-1, 0, 1.0]) * size]
    mb.quad(flat, [(0, 1), (1, 1), (1, 0), (0, 0)], {}, two_sided=True)


def flash_effect(path, name, tex_pixels, size, lifetime=0.3, spin=45.0, peak=1.3):
    gb = GltfBuilder()
    tex = gb.texture(gb.image_png(encode_png(tex_pixels), name + "_tex"), clamp=True)
    mat = gb.material(name, texture=tex, emissive=(1, 1, 1), emissive_texture=True, unlit=True, blend=True,
                      double_sided=True)
    mb = MeshBuilder()
    crossed_quads(mb, size)
    mesh = gb.mesh(name, [mb.primitive(mat)])
    burst = gb.node(name + "_Burst", mesh=mesh)
    root = gb.node(name)
    gb.add_child(root, burst)
    times = np.linspace(0, lifetime, 10)
    s = np.array([0.25, 0.8, peak, peak * 1.05, peak, 0.9, 0.6, 0.35, 0.12, 0.0])
    scales = np.stack([s, s, s], axis=1)
    rots = np.array([quat_axis_angle([0, 0, 1], spin * t / lifetime) for t in times])
    gb.animation(name, [(burst, "scale", times, scales), (burst, "rotation", times, rots)],
                 extras={"loop": False, "hit_time": None, "lifetime": lifetime,
                         "fade": [[0.0, 1.0], [lifetime * 0.5, 1.0], [lifetime, 0.0]]})
    gb.scene(name, [root], extras={"lifetime": lifetime, "destroy_after": lifetime})
    return gb.write(path)


def smoke_effect(path):
    gb = GltfBuilder()
    tex = gb.texture(gb.image_png(encode_png(puff_texture()), "Smoke_tex"), clamp=True)
    mat = gb.material("Smoke", texture=tex, unlit=True, blend=True, double_sided=True)
    mb = MeshBuilder()
    crossed_quads(mb, 0.9, count=3)
    mesh = gb.mesh("SmokePuff", [mb.primitive(mat)])
    root = gb.node("Smoke")
    tracks = []
    length = 2.4
    times = np.linspace(0, length, 25)
    for i in range(6):
        puff = gb.node("SmokePuff%d" % (i + 1), mesh=mesh)
        gb.add_child(root, puff)
        phase = i / 6
        wrap = (1.0 - phase) * length % length
        base = [t for t in np.round(np.linspace(0, length, 25), 4) if wrap <= 0 or abs(t - wrap) > 0.01]
        ts = sorted(set(base) | ({wrap - 0.002, wrap} if wrap > 0 else set()))
        pos, sc = [], []
        for t in ts:
            p = ((t / length) + phase) % 1.0
            if t == wrap - 0.002:
                p = 0.9999
            ang = i * 2.1
            pos.append([math.cos(ang) * (0.4 + 0.8 * p), 5.0 + 4.5 * p, math.sin(ang) * 0.3 * p])
            k = 0.4 + 1.3 * p if p < 0.85 else (0.4 + 1.3 * 0.85) * (1 - (p - 0.85) / 0.15)
            k = max(k, 0.0)
            if p < 0.1:
                k *= p / 0.1  # each puff grows out of nothing where it starts
            sc.append([k, k, k])
        tracks.append((puff, "translation", np.array(ts), np.array(pos)))
        tracks.append((puff, "scale", np.array(ts), np.array(sc)))
    gb.animation("Smoke", tracks, extras={"loop": True, "hit_time": None})
    gb.scene("Smoke", [root], extras={"loop": True, "note": "rises from the fighter's head height; place at the fighter's feet"})
    return gb.write(path)
