"""The heroes as the game draws them: transparent renders made by tools/portraits/build.sh.

A render is placed by its head (frames.json says where the head is in each render), so a picture
asks for "this hero's head here" and every hero sits the same way. Without the
renders the pictures fall back to the drawn silhouettes, and say so once.
"""
import base64
import json
import os
import sys

from . import svg

HERE = os.path.dirname(os.path.abspath(__file__))
RENDERS = os.path.normpath(os.path.join(HERE, "..", "portraits", "renders"))

_frames = None
_warned = False
_uris = {}


def _load_frames():
    global _frames
    if _frames is None:
        path = os.path.join(RENDERS, "frames.json")
        _frames = json.load(open(path)) if os.path.exists(path) else {}
    return _frames


def available(hero_key, shot):
    """Whether the render exists; the first miss prints why the silhouettes are drawn instead."""
    global _warned
    key = "%s_%s" % (hero_key, shot)
    ok = key in _load_frames() and os.path.exists(os.path.join(RENDERS, key + ".png"))
    if not ok and not _warned:
        _warned = True
        print("pictures: no hero renders in %s (run tools/portraits/build.sh); drawing the interim "
              "silhouettes" % os.path.relpath(RENDERS), file=sys.stderr)
    return ok


def _uri(key):
    if key not in _uris:
        data = open(os.path.join(RENDERS, key + ".png"), "rb").read()
        _uris[key] = "data:image/png;base64," + base64.b64encode(data).decode("ascii")
    return _uris[key]


def place(c, hero_key, shot, head_x, head_top, scale, flip=False, **kw):
    """Draws the render `scale` picture units per render pixel, its head's centre at head_x and the
    figure's top at head_top; `flip` mirrors it about the head (to look the other way).
    One scale per shot keeps the heroes' builds comparable."""
    key = "%s_%s" % (hero_key, shot)
    f = _load_frames()[key]
    if flip:
        c.open(transform="translate(%s 0) scale(-1 1)" % svg.fmt(2.0 * head_x))
    c.image(head_x - f["cx"] * scale, head_top - f["top"] * scale, f["width"] * scale, f["height"] * scale,
            _uri(key), **kw)
    if flip:
        c.close()
