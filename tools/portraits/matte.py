"""Turns each black/white pair of studio renders into one transparent PNG.

Over black a pixel shows a*C, over white a*C + (1 - a); so a = 1 - (white - black) and the colour
is black / a. Edges keep their real anti-aliased coverage; nothing is keyed by colour.

Also writes OUT_DIR/frames.json: where each render's head is, so the pictures can frame it.

Usage: python3 -m tools.portraits.matte SHOTS_DIR OUT_DIR
"""
import json
import os
import subprocess
import sys

import numpy as np

from . import png
from .shots import HEROES, SHADOW_OF, SHOTS, scene_name


def matte(black, white):
    b = black.astype(np.float64)
    w = white.astype(np.float64)
    alpha = 1.0 - np.clip((w - b).mean(axis=2) / 255.0, 0.0, 1.0)
    colour = np.where(alpha[..., None] > 1e-3, b / np.maximum(alpha[..., None], 1e-3), 0.0)
    alpha = np.where(alpha < 2.0 / 255.0, 0.0, alpha)
    rgba = np.concatenate([np.clip(colour, 0, 255), alpha[..., None] * 255.0], axis=2)
    rgba[alpha == 0] = 0
    return np.round(rgba).astype(np.uint8)


INK = np.array([10, 13, 22], np.float64)     # the palette's ink, the outline of every picture
STEEL = np.array([91, 97, 120], np.float64)   # the shadow rival's body colour


def outlined(rgba, radius):
    """Puts an ink rim of `radius` pixels around the figure, as the drawn pictures have."""
    a = rgba[..., 3].astype(np.float64) / 255.0
    h, w = a.shape
    r = int(np.ceil(radius))
    pad = np.pad(a, r)
    grown = np.zeros_like(a)
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d = (dx * dx + dy * dy) ** 0.5
            if d <= radius + 0.5:
                weight = min(1.0, radius + 0.5 - d)
                grown = np.maximum(grown, weight * pad[r + dy:r + dy + h, r + dx:r + dx + w])
    colour = rgba[..., :3].astype(np.float64)
    out_a = a + grown * (1 - a)
    out_c = (colour * a[..., None] + INK * (grown * (1 - a))[..., None]) / np.maximum(out_a, 1e-6)[..., None]
    return np.round(np.concatenate([out_c, out_a[..., None] * 255], axis=2)).astype(np.uint8)


def shadow_recolour(rgba):
    """The shadow rival: the hero in dark steel, keeping only the red of gloves, shorts and headband."""
    c = rgba[..., :3].astype(np.float64)
    lum = (0.3 * c[..., 0] + 0.59 * c[..., 1] + 0.11 * c[..., 2]) / 255.0
    red = np.clip((c[..., 0] - np.maximum(c[..., 1], c[..., 2]) - 60) / 80.0, 0, 1)[..., None]
    steel = STEEL * (0.15 + 0.65 * lum[..., None])
    dark_red = c * np.array([0.8, 0.45, 0.5])
    out = rgba.copy()
    out[..., :3] = np.clip(np.round(steel * (1 - red) + dark_red * red), 0, 255).astype(np.uint8)
    return out


def head_frame(rgba, band):
    """Where the head is: the figure's top row, the head's centre x and its width, in pixels."""
    solid = rgba[..., 3] > 128
    rows = np.nonzero(solid.any(axis=1))[0]
    top = int(rows[0])
    ys, xs = np.nonzero(solid[top:top + band])
    widths = solid[top + band // 2:top + band].sum(axis=1)
    return {"width": int(rgba.shape[1]), "height": int(rgba.shape[0]), "top": top,
            "cx": round(float(xs.mean()), 1), "head_w": int(np.median(widths))}


def save(path, rgba):
    png.write(path, rgba)
    # small committed files: palette-reduced where the quality holds
    subprocess.run(["pngquant", "--force", "--skip-if-larger", "--speed", "1", "--strip",
                    "--quality", "80-100", "--output", path, path], check=False)
    print("portraits: %s" % os.path.relpath(path))


def main():
    shots_dir, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    frames = {}
    for hero in HEROES:
        for shot in SHOTS:
            black = png.read_rgb(os.path.join(shots_dir, scene_name(hero, shot, "black") + ".png"))
            white = png.read_rgb(os.path.join(shots_dir, scene_name(hero, shot, "white") + ".png"))
            rgba = matte(black, white)
            if not rgba[..., 3].any():
                sys.exit("matte: %s %s: the render is empty (is the hero in the frame?)" % (hero, shot.key))
            band = int(shot.height * shot.head_band)
            info = head_frame(rgba, band)
            rgba = outlined(rgba, shot.outline)
            save(os.path.join(out, "%s_%s.png" % (hero, shot.key)), rgba)
            frames["%s_%s" % (hero, shot.key)] = info
            if hero == SHADOW_OF:
                save(os.path.join(out, "shadow_%s.png" % shot.key), shadow_recolour(rgba))
                frames["shadow_%s" % shot.key] = info
    with open(os.path.join(out, "frames.json"), "w") as f:
        json.dump(frames, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
