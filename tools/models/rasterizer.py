"""A small numpy software renderer: orthographic camera, z-buffer, Lambert shading, nearest
texture lookup, alpha blending for effects, and a depth outline so silhouettes read."""
import numpy as np
from .mathutil import normalize

_FONT = {  # 3x5 glyphs, rows top to bottom
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    " ": "000000000000000", ".": "000000000000010", "_": "000000000000111", "-": "000000111000000",
    "(": "010100100100010", ")": "010001001001010", ":": "000010000010000", "/": "001001010100100",
}


class Camera:
    def __init__(self, eye, forward, up, half_height, width, height):
        self.eye = np.asarray(eye, dtype=np.float64)
        self.fwd = normalize(forward)
        self.right = normalize(np.cross(self.fwd, up))
        self.up = np.cross(self.right, self.fwd)
        self.hh = half_height
        self.hw = half_height * width / height
        self.w, self.h = width, height

    def project(self, p):
        d = p - self.eye
        x = (d @ self.right / self.hw + 1) * 0.5 * self.w
        y = (1 - d @ self.up / self.hh) * 0.5 * self.h
        z = d @ self.fwd
        return np.stack([x, y, z], axis=-1)


class Renderer:
    def __init__(self, camera, background=(40, 44, 52), light=(-0.5, 0.8, -0.6), ambient=0.38):
        self.cam = camera
        w, h = camera.w, camera.h
        self.color = np.zeros((h, w, 3))
        self.color[:] = np.asarray(background, dtype=np.float64) / 255.0
        self.depth = np.full((h, w), np.inf)
        self.light = normalize(light)
        self.ambient = ambient
        self.light_colour = np.ones(3)
        self.blended = []

    def draw(self, tri_groups):
        for pos, nor, uv, mat in tri_groups:
            if mat["blend"]:
                self.blended.append((pos, nor, uv, mat))
            else:
                self._draw(pos, nor, uv, mat, blend=False)

    def finish(self, outline=True):
        if outline:
            d = self.depth
            finite = np.isfinite(d)
            dd = np.where(finite, d, 1e6)
            edge = np.zeros_like(finite)
            for dy, dx in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                sh = np.roll(np.roll(dd, dy, 0), dx, 1)
                edge |= (sh - dd) > 0.6
            self.color[edge] *= 0.35
        for pos, nor, uv, mat in sorted(self.blended, key=lambda g: -float(self.cam.project(g[0]).mean(axis=(0, 1))[2])):
            self._draw(pos, nor, uv, mat, blend=True)
        return np.clip(self.color * 255 + 0.5, 0, 255).astype(np.uint8)

    def _draw(self, pos, nor, uv, mat, blend):
        cam = self.cam
        scr = cam.project(pos)                       # (n, 3, 3)
        n = -nor if False else nor
        facing = np.sign(np.einsum("tvk,k->tv", n, -cam.fwd))
        n = n * np.where(facing < 0, -1.0, 1.0)[..., None]
        if mat["unlit"]:
            shade = np.ones(pos.shape[:2])
        else:
            shade = self.ambient + (1 - self.ambient) * np.clip(n @ self.light, 0, 1)
        shade = shade + 0.0
        frags = self._raster(scr, np.concatenate([uv, shade[..., None]], axis=2))
        if frags is None:
            return
        pix, z, attr = frags
        tex = mat["tex"]
        if tex is not None:
            th, tw = tex.shape[:2]
            tx = np.mod((attr[:, 0] * tw).astype(np.int64), tw)
            ty = np.mod((attr[:, 1] * th).astype(np.int64), th)
            texel = tex[ty, tx].astype(np.float64) / 255.0
            rgb = texel[:, :3]
            alpha = texel[:, 3] if texel.shape[1] == 4 else np.ones(len(texel))
        else:
            rgb = np.ones((len(pix), 3))
            alpha = np.ones(len(pix))
        rgb = rgb * mat["color"][:3] * attr[:, 2:3] * self.light_colour + mat["emissive"] * rgb * 0.0
        alpha = alpha * mat["color"][3]
        flat_c = self.color.reshape(-1, 3)
        flat_d = self.depth.reshape(-1)
        if blend:
            vis = z < flat_d[pix]
            p, a = pix[vis], alpha[vis][:, None]
            np.add.at(flat_c, p, 0)  # keep shapes simple: blend in fragment order
            flat_c[p] = flat_c[p] * (1 - a) + rgb[vis] * a
            return
        keep = alpha > 0.5
        pix, z, rgb = pix[keep], z[keep], rgb[keep]
        order = np.lexsort((z, pix))
        pix, z, rgb = pix[order], z[order], rgb[order]
        first = np.ones(len(pix), dtype=bool)
        first[1:] = pix[1:] != pix[:-1]
        pix, z, rgb = pix[first], z[first], rgb[first]
        win = z < flat_d[pix]
        flat_d[pix[win]] = z[win]
        flat_c[pix[win]] = rgb[win]

    def _raster(self, scr, attrs):
        W, H = self.cam.w, self.cam.h
        xs, ys = scr[:, :, 0], scr[:, :, 1]
        x0 = np.floor(xs.min(axis=1)).astype(np.int64)
        y0 = np.floor(ys.min(axis=1)).astype(np.int64)
        x1 = np.ceil(xs.max(axis=1)).astype(np.int64)
        y1 = np.ceil(ys.max(axis=1)).astype(np.int64)
        ok = (x1 >= 0) & (y1 >= 0) & (x0 < W) & (y0 < H) & (scr[:, :, 2].min(axis=1) > 0)
        area = ((xs[:, 1] - xs[:, 0]) * (ys[:, 2] - ys[:, 0]) - (xs[:, 2] - xs[:, 0]) * (ys[:, 1] - ys[:, 0]))
        ok &= np.abs(area) > 1e-9
        x0, y0 = np.clip(x0, 0, W - 1), np.clip(y0, 0, H - 1)
        x1, y1 = np.clip(x1, 0, W - 1), np.clip(y1, 0, H - 1)
        size = np.maximum(x1 - x0, y1 - y0) + 1
        out_p, out_z, out_a = [], [], []
        lo = 0
        for S in (2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 4096):
            sel = np.nonzero(ok & (size > lo) & (size <= S))[0]
            lo = S
            if len(sel) == 0:
                continue
            oy, ox = np.mgrid[0:S, 0:S]
            ox, oy = ox.reshape(-1), oy.reshape(-1)
            chunk = max(1, 2_000_000 // (S * S))
            for c in range(0, len(sel), chunk):
                t = sel[c:c + chunk]
                px = x0[t][:, None] + ox[None, :]
                py = y0[t][:, None] + oy[None, :]
                cx, cy = px + 0.5, py + 0.5
                X, Y = xs[t], ys[t]
                a = area[t][:, None]
                w0 = ((X[:, 1:2] - cx) * (Y[:, 2:3] - cy) - (X[:, 2:3] - cx) * (Y[:, 1:2] - cy)) / a
                w1 = ((X[:, 2:3] - cx) * (Y[:, 0:1] - cy) - (X[:, 0:1] - cx) * (Y[:, 2:3] - cy)) / a
                w2 = 1 - w0 - w1
                inside = (w0 >= -1e-9) & (w1 >= -1e-9) & (w2 >= -1e-9) & (px <= x1[t][:, None]) & (py <= y1[t][:, None])
                ti, pi = np.nonzero(inside)
                if len(ti) == 0:
                    continue
                b = np.stack([w0[ti, pi], w1[ti, pi], w2[ti, pi]], axis=1)
                tt = t[ti]
                out_p.append(py[ti, pi] * W + px[ti, pi])
                out_z.append((b * scr[tt, :, 2]).sum(axis=1))
                out_a.append(np.einsum("fv,fvk->fk", b, attrs[tt]))
        if not out_p:
            return None
        return np.concatenate(out_p), np.concatenate(out_z), np.concatenate(out_a)


def draw_text(img, x, y, text, colour=(255, 255, 255), scale=2):
    for ch in text.upper():
        g = _FONT.get(ch, _FONT[" "])
        for r in range(5):
            for c in range(3):
                if g[r * 3 + c] == "1":
                    img[y + r * scale:y + (r + 1) * scale, x + c * scale:x + (c + 1) * scale] = colour
        x += 4 * scale
    return img


def draw_dot(img, x, y, colour, r=3):
    h, w = img.shape[:2]
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r and 0 <= int(y) + dy < h and 0 <= int(x) + dx < w:
                img[int(y) + dy, int(x) + dx] = colour
