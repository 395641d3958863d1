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

        # Bold, simple features: the face is small on a phone, so eyes, brows and mouth are big,
        # dark-edged shapes rather than fine lines.
        dark = np.minimum(skin * 0.35, 60)
        brow = _rgb(hair) * 0.55 if _rgb(hair).max() > 120 else _rgb(hair) * 0.8
        blend(ellipse(0, -0.04, 0.4, 0.12, 0.1) * 0.22, shade)          # cheeks
        blend(ellipse(0, -0.1, 0.05, 0.11, 0.04) * 0.35, shade)         # nose bridge
        blend(ellipse(0, -0.18, 0.085, 0.04, 0.02) * 0.7, skin * 0.62)  # under the nose
        for side in (-1, 1):
            ex, ey = 0.18 * side, 0.03
            rw, rh = 0.11 * eye_size, 0.068 * eye_size
            blend(ellipse(ex, ey + 0.01, rw * 1.45, rh * 1.8, 0.04) * 0.45, shade)  # socket
            blend(ellipse(ex, ey, rw * 1.12, rh * 1.2, 0.008), dark)                  # outline
            blend(ellipse(ex, ey, rw, rh, 0.008), (248, 246, 240))
            ix = ex - 0.018 * side
            blend(ellipse(ix, ey - 0.004, rh * 0.98, rh * 0.98, 0.008) * ellipse(ex, ey, rw, rh, 0.004), eye)
            blend(ellipse(ix, ey - 0.004, rh * 0.5, rh * 0.5, 0.006), (10, 8, 8))
            blend(ellipse(ix + 0.018, ey + 0.02, rh * 0.22, rh * 0.22, 0.004), (255, 255, 255))
            # heavy upper lid, a flick at the outer corner with lashes
            w = 0.024 if lashes else 0.018
            lid = segment(ex - rw * 1.05, ey + rh * 0.2, ex, ey + rh * 1.05, w)
            lid = np.maximum(lid, segment(ex, ey + rh * 1.05, ex + rw * 1.05, ey + rh * 0.2, w))
            if lashes:
                lid = np.maximum(lid, segment(ex + rw * 0.95 * side, ey + rh * 0.45, ex + rw * 1.35 * side,
                                              ey + rh * 1.0, 0.014))
            blend(lid, (24, 16, 14))
            # brows: thick, inner end low, a fighter's frown
            t = brow_tilt / 100.0
            blend(segment(0.07 * side, 0.12 - t * 0.2, 0.29 * side, 0.16 + t * 0.3,
                          0.036 if not lashes else 0.026), brow)
        # mouth: a dark line with a full lower lip under it
        blend(ellipse(0, -0.315, 0.1, 0.035, 0.012), lips)
        blend(segment(-0.12, -0.29, 0.12, -0.29, 0.014), _rgb(lips) * 0.45)
        blend(ellipse(0, -0.36, 0.07, 0.03, 0.03) * 0.4, shade)         # under the lip
        if beard is not None:  # stubble round the mouth where the beard meets it
            m = np.clip((-0.33 - hy) / 0.02, 0, 1) * np.clip((0.44 - np.abs(hx)) / 0.03, 0, 1)
            m = np.maximum(m, segment(-0.16, -0.25, 0.16, -0.25, 0.035))
            blend(m * 0.95, beard)
        self.img[:, FACE_X0:FACE_X0 + 128] = tile

    def pixels(self):
        return np.clip(np.round(self.img), 0, 255).astype(np.uint8)
