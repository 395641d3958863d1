"""The street at night: brick shop fronts, neon signs, lamps, and a curb toward the camera."""
import numpy as np
from .static_parts import box, cylinder, quad_xy
from .arena_kit import (Arena, END_WALLS, NEAR_Z, _noise, halo, near_edge, near_shade, pool, soft_noise, strip, tiled_floor,
                       tiled_wall, world_y)

NEON_FONT = "Bebas Neue"


def neon_sign(text, tint, icon, width=768, height=128):
    """A shop sign at night: a dark board with a thin frame, the words as lit glass tubes (a
    white-hot core in a tinted tube with a glow round it) and a small picture beside them. Drawn
    at the sign's real proportions and squashed into its tile; the quad stretches it back."""
    glow = ('<filter id="glow" x="-20%%" y="-40%%" width="140%%" height="180%%">'
            '<feGaussianBlur stdDeviation="7"/></filter>')
    tube = lambda body: (
        '<g fill="none" stroke="%s" stroke-linecap="round" stroke-linejoin="round">'
        '<g filter="url(#glow)" stroke-width="16" opacity="0.8">%s</g>'
        '<g stroke-width="7">%s</g><g stroke="#fff8f0" stroke-width="2.6">%s</g></g>') % (tint, body, body, body)
    left = 200  # the picture's room
    words = ('<text x="%d" y="%d" font-family="%s" font-size="%d" textLength="%d" lengthAdjust="spacingAndGlyphs">'
             '%s</text>' % (left + 10, height * 0.8, NEON_FONT, height * 0.74, width - left - 40, text))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'preserveAspectRatio="none"><defs>%s</defs>'
            '<rect x="3" y="3" width="%d" height="%d" rx="10" fill="#120f1c" stroke="#3a3548" stroke-width="5"/>'
            '%s%s</svg>') % (width, height, width, height, glow, width - 6, height - 6, tube(icon), tube(words))


# A noodle bowl with steam, and a games pad with its buttons: drawn as tube lines.
BOWL = ('<path d="M40 62 H150 Q146 112 95 114 Q44 112 40 62 Z"/><path d="M62 40 q8 -10 0 -20 M92 44 q8 -12 0 -24 '
        'M122 40 q8 -10 0 -20"/><path d="M130 30 L170 70 M142 24 L178 60"/>')
PAD = ('<path d="M44 48 H146 Q176 48 172 92 Q168 118 146 104 L128 92 H62 L44 104 Q22 118 18 92 Q14 48 44 48 Z"/>'
       '<path d="M58 66 V86 M48 76 H68"/><circle cx="128" cy="70" r="5"/><circle cx="142" cy="82" r="5"/>')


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
        n = soft_noise(5, 128, 128, 40, fine=0.5)
        return np.array([50, 52, 58.0]) * (0.85 + 0.3 * n)[..., None]
    a.atlas.paint("A", road)

    def bricks(u, v):
        """Sixteen courses of six bricks, each brick its own tone, lit on its top edge and shaded
        under it, thin grey mortar between, and grime settling toward the foot of the wall."""
        rows, per_row = 16, 6
        row = np.floor(v * rows)
        col = np.floor(u * per_row + row * 0.5)
        rng = np.random.RandomState(6)
        tones = rng.uniform(0.78, 1.12, (rows + 1, per_row + 2))
        tone = tones[row.astype(int) % rows, col.astype(int) % per_row]
        fv, fu = (v * rows) % 1, (u * per_row + row * 0.5) % 1
        c = np.array([112, 56, 46.0]) * (tone * (0.88 + 0.2 * soft_noise(6, 128, 128, 24, fine=0.35)))[..., None]
        c *= (1.0 + 0.16 * (fv < 0.22) - 0.18 * (fv > 0.8))[..., None]
        mortar = (np.abs(fv - 0.5) > 0.41) | (np.abs(fu - 0.5) > 0.465)
        c[mortar] = (np.array([70, 66, 66.0]) * (0.85 + 0.25 * soft_noise(7, 128, 128, 32)[..., None]))[mortar]
        return c * (0.78 + 0.22 * soft_noise(8, 128, 128, 4))[..., None]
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
    # neon shop signs over the windows, just under the health bars, and street lamps
    at.paint_svg("G", neon_sign("KOI RAMEN", "#ff4fb4", BOWL))
    at.paint_svg("H", neon_sign("NITE ARCADE", "#3fe4ff", PAD))
    for (x0, x1), tile in (((-7.7, -0.1), "G"), ((9.4, 17.4), "H")):
        box(L, (x0 - 0.1, 4.3, face - 0.35), (x1 + 0.1, 5.62, face - 0.15), at.uv("dark"), faces="zxXy")
        quad_xy(G, x0, 4.36, x1, 5.56, face - 0.37, at.tile_rect(tile, 0))
    # the glow spills round the boards from behind them
    halo(a, -3.9, 5.0, face - 0.1, 4.6, "pink")
    halo(a, 13.4, 5.0, face - 0.1, 4.8, "cyan")
    for x in (-26, 1.6, 20):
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
        grain = 0.8 * soft_noise(41, 256, 64, 40, 10) + 0.2 * soft_noise(43, 256, 64, 256, 64, fine=1.0)
        c = np.array([80, 80, 86.0]) * (0.84 + 0.26 * grain)[..., None]
        c *= (1.0 - 0.25 * np.clip((v - 0.1) / 0.75, 0, 1))[..., None]   # the face turns away from the lamps
        c[v < 0.08] = (108, 108, 114)                          # the worn top edge
        c[(v >= 0.08) & (v < 0.11)] = (60, 60, 66)             # its rounded lip in shadow
        c[np.abs((u * 4) % 1 - 0.5) > 0.494] = (36, 36, 42)    # joints between curb stones
        inlet = (u > 0.56) & (u < 0.7) & (v > 0.3) & (v < 0.78)
        c[inlet] = (10, 10, 14)                                # the drain opening with its bars
        c[inlet & (np.abs((u * 90) % 1 - 0.5) < 0.22)] = (58, 60, 66)
        c[v > 0.85] = (26, 26, 32)
        return c

    def gutter(u, v):
        c = np.array([34, 34, 42.0]) * (0.88 + 0.18 * soft_noise(42, 256, 64, 48, 12, fine=0.3))[..., None]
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
