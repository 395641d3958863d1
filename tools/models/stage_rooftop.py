"""The rooftop ring: a ring over the city at night, a billboard on the next building, a lit parapet."""
import numpy as np
from .static_parts import box, cylinder, quad_xy
from .arena_kit import (Arena, END_WALLS, NEAR_Z, _noise, halo, near_edge, near_shade, soft_noise, strip, tiled_floor,
                       tiled_wall, world_y)

# The billboard on the next building: an ad for a drink of our own, lit from below.
BILLBOARD = (
    '<svg xmlns="http://www.w3.org/2000/svg" width="960" height="160" viewBox="0 0 960 160" preserveAspectRatio="none">'
    '<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="0.4"><stop offset="0" stop-color="#1d2a8a"/>'
    '<stop offset="1" stop-color="#3a0f6e"/></linearGradient>'
    '<linearGradient id="can" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b01c2c"/>'
    '<stop offset="0.45" stop-color="#ff5a4a"/><stop offset="1" stop-color="#8a1020"/></linearGradient></defs>'
    '<rect width="960" height="160" fill="url(#bg)"/>'
    '<path d="M0 160 L300 0 H380 L80 160 Z M620 160 L920 0 H960 V40 L720 160 Z" fill="#ffffff" opacity="0.07"/>'
    '<g transform="translate(70 18)"><rect width="64" height="126" rx="12" fill="url(#can)"/>'
    '<rect y="8" width="64" height="8" fill="#e8e8f0"/><rect y="110" width="64" height="8" fill="#e8e8f0"/>'
    '<path d="M38 30 L18 70 H32 L24 100 L48 58 H34 Z" fill="#ffd23c"/></g>'
    '<text x="190" y="98" font-family="Bebas Neue" font-size="92" fill="#ffd23c" letter-spacing="6">BOLT</text>'
    '<text x="380" y="98" font-family="Bebas Neue" font-size="92" fill="#ffffff" letter-spacing="6">FIZZ</text>'
    '<text x="192" y="136" font-family="Roboto" font-weight="bold" font-size="26" fill="#c9d2ff" letter-spacing="5">'
    'HITS HARDER THAN YOUR RIVAL</text>'
    '<path d="M600 30 L640 130 M660 30 L700 130 M720 30 L760 130" stroke="#ffd23c" stroke-width="10" opacity="0.5"/>'
    '<circle cx="850" cy="80" r="52" fill="none" stroke="#ffffff" stroke-width="6"/>'
    '<text x="850" y="98" font-family="Bebas Neue" font-size="52" fill="#ffffff" text-anchor="middle">NEW</text>'
    '</svg>')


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
        n = soft_noise(19, 128, 64, 20, 10, fine=0.35)
        c = np.array([70, 72, 80.0]) * (0.88 + 0.18 * n)[..., None]
        c[(np.abs(v - 0.5) > 0.47)] = (56, 58, 66)
        return c
    a.atlas.paint("D", tar)

    def deck_plates(u, v):
        """The stage deck round the ring: dark diamond-tread steel plates with bolted seams."""
        c = np.array([62, 64, 74.0]) * (0.9 + 0.14 * soft_noise(21, 256, 64, 32, 8, fine=0.3))[..., None]
        du, dv = (u * 64) % 1, (v * 16) % 1
        c[(np.abs(du - 0.5) + np.abs(dv - 0.5)) < 0.18] = (86, 88, 98)
        c[(np.abs((u * 4) % 1 - 0.5) > 0.485) | (v < 0.03) | (v > 0.97)] = (30, 30, 38)
        return c
    L, G, at = a.lit, a.glow, a.atlas
    roof = -2.6
    front, rear, half = -14.5, 8.5, 20.5
    # the ring: a deep canvas (one logo in the middle), a blue apron skirt down to the roof
    tiled_floor(L, at, "A", -half, half, front, rear, 2 * half, rear - front)
    box(L, (-half, roof, front), (half, 0, rear), at.uv("apron"), faces="xX")
    deck = 34.0   # past the edge of a 21:9 screen with the camera at either bound
    for s0, s1 in ((-deck, -half), (half, deck)):
        tiled_floor(L, at, "H", s0, s1, front, rear, 6.75, 4.0, y=-0.6)
        box(L, (s0, roof, front), (s1, -0.6, front + 0.01), at.uv("step"), faces="z")
    at.paint("H", deck_plates)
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
    bb = world_y(5.3, nb - 0.4), world_y(6.8, nb - 0.4)
    box(L, (-10.2, nb_top + 0.5, nb - 0.4), (-9.8, bb[0], nb - 0.3), at.uv("metal"), faces="z")
    at.paint_svg("G", BILLBOARD)
    box(L, (-15, bb[0] - 0.15, nb - 0.5), (-5, bb[1] + 0.15, nb - 0.4), at.uv("dark"), faces="zY")
    quad_xy(G, -14.8, bb[0], -5.2, bb[1], nb - 0.52, at.tile_rect("G", 0))
    for x in (-13.0, -10.0, -7.0):   # lamps on short arms light the face from below
        box(L, (x - 0.35, bb[0] - 0.4, nb - 1.2), (x + 0.35, bb[0] - 0.2, nb - 0.5), at.uv("metal"), faces="zY")
        halo(a, x, bb[0] - 0.2, nb - 1.3, 0.7, "pale")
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
        box(L, (x - 0.75, roof - 0.6, pz - 0.3), (x + 0.75, roof + 0.05, pz), at.uv("dark"), faces="zxXy")
        box(L, (x - 0.85, roof + 0.05, pz - 0.4), (x + 0.85, roof + 0.18, pz), at.uv("coping"), faces="zxXY")
        box(G, (x - 0.45, roof - 0.42, pz - 0.32), (x + 0.45, roof - 0.12, pz - 0.3), at.uv("window"), faces="z")
        halo(a, x, roof - 0.27, pz - 0.34, 1.1, "warm")
