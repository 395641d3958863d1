"""Each hero wears one small texture: a palette of flat swatches (left half) and a painted face
(right half). A part points all its UVs at one swatch, so colours never bleed."""
import numpy as np

ATLAS_W, ATLAS_H = 256, 128
CELL = 16
FACE_X0 = 128  # face tile: x 128..255, y 0..127
HEAD_HALF_W, HEAD_TOP, HEAD_BOTTOM = 0.46, 0.56, -0.56  # head-local extent that the tile covers


def _rgb(c):
    return np.array(c[:3], dtype=np.float64)


class Atlas:
    def __init__(self, colours):
        """colours: dict swatch name -> (r, g, b)."""
        self.img = np.zeros((ATLAS_H, ATLAS_W, 3), dtype=np.float64)
        self.slots = {}
        for i, (name, c) in enumerate(colours.items()):
            cx, cy = (i % 8) * CELL, (i // 8) * CELL
            self.img[cy:cy + CELL, cx:cx + CELL] = _rgb(c)
            self.slots[name] = ((cx + CELL / 2) / ATLAS_W, (cy + CELL / 2) / ATLAS_H)
        self.colours = colours

    def uv(self, name):
        return self.slots[name]

    def face_uv(self, x, y):
        """UV of a point of the head's front, in head-local units."""
        u = (x + HEAD_HALF_W) / (2 * HEAD_HALF_W)
        v = (HEAD_TOP - y) / (HEAD_TOP - HEAD_BOTTOM)
        u, v = min(max(u, 0.02), 0.98), min(max(v, 0.02), 0.98)
        return ((FACE_X0 + u * 128) / ATLAS_W, (v * 128) / ATLAS_H)

    def paint_face(self, skin, hair, eye, lips, brow_tilt=12, eye_size=1.0, lashes=False, beard=None):
        tile = np.zeros((128, 128, 3))
        ys, xs = np.mgrid[0:128, 0:128]
        hx = (xs + 0.5) / 128 * 2 * HEAD_HALF_W - HEAD_HALF_W   # head-local x
        hy = HEAD_TOP - (ys + 0.5) / 128 * (HEAD_TOP - HEAD_BOTTOM)
        skin = _rgb(skin)
        tile[:] = skin
        shade = skin * 0.82

        def blend(mask, colour):
            m = np.clip(mask, 0, 1)[:, :, None]
            tile[:] = tile * (1 - m) + _rgb(colour) * m

        def ellipse(cx, cy, rx, ry, soft=0.012):
            d = np.sqrt(((hx - cx) / rx) ** 2 + ((hy - cy) / ry) ** 2)
            return np.clip((1 - d) * min(rx, ry) / soft, 0, 1)

        def segment(x0, y0, x1, y1, width, soft=0.01):
            px, py = hx - x0, hy - y0
            dx, dy = x1 - x0, y1 - y0
            t = np.clip((px * dx + py * dy) / (dx * dx + dy * dy), 0, 1)
            d = np.sqrt((px - t * dx) ** 2 + (py - t * dy) ** 2)
            return np.clip((width - d) / soft, 0, 1)

        # soft cheek and eye-socket shading gives the face some form
        blend(ellipse(0, -0.02, 0.36, 0.1, 0.08) * 0.25, shade)
        blend(ellipse(0, -0.12, 0.05, 0.1, 0.04) * 0.35, shade)      # nose bridge
        blend(ellipse(0, -0.165, 0.07, 0.035, 0.02) * 0.5, skin * 0.7)  # nostrils
        for side in (-1, 1):
            ex, ey = 0.155 * side, 0.03
            rw, rh = 0.085 * eye_size, 0.05 * eye_size
            blend(ellipse(ex, ey, rw * 1.35, rh * 1.6, 0.03) * 0.35, shade)
            blend(ellipse(ex, ey, rw, rh, 0.008), (250, 250, 248))
            blend(ellipse(ex + 0.012 * -side, ey - 0.004, rh * 0.95, rh * 0.95, 0.008), eye)
            blend(ellipse(ex + 0.012 * -side, ey - 0.004, rh * 0.45, rh * 0.45, 0.006), (15, 12, 12))
            blend(ellipse(ex + 0.012 * -side + 0.012, ey + 0.016, rh * 0.2, rh * 0.2, 0.004), (255, 255, 255))
            # upper lid line, heavier with lashes
            lid = segment(ex - rw, ey + rh * 0.3, ex + rw * 0.2 * side, ey + rh * 1.05, 0.012 if lashes else 0.008)
            lid = np.maximum(lid, segment(ex + rw * 0.2 * side, ey + rh * 1.05, ex + rw, ey + rh * 0.35,
                                          0.012 if lashes else 0.008))
            blend(lid, (30, 22, 20))
            # brows: inner end low, a fighter's frown
            t = brow_tilt / 100.0
            blend(segment(0.06 * side, 0.115 - t * 0.2, 0.25 * side, 0.145 + t * 0.3,
                          0.024 if not lashes else 0.016), hair)
        blend(segment(-0.085, -0.265, 0.085, -0.265, 0.014), lips)
        blend(segment(-0.05, -0.29, 0.05, -0.29, 0.01) * 0.5, skin * 0.75)
        if beard is not None:
            m = np.clip((-0.2 - hy) / 0.02, 0, 1) * np.clip((0.42 - np.abs(hx)) / 0.03, 0, 1)
            blend(m * 0.9, beard)
            blend(segment(-0.13, -0.225, 0.13, -0.225, 0.028), beard)   # moustache
        self.img[:, FACE_X0:FACE_X0 + 128] = tile

    def pixels(self):
        return np.clip(np.round(self.img), 0, 255).astype(np.uint8)
