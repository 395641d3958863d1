"""The practice scene's overlay: the how-to-play strip, thirteen hint cards, the combo callout, Skip."""
from . import artwork as A
from . import fonts
from . import icons
from . import palette as P
from . import svg
from . import widgets as W
from .registry import add

UI = "assets/textures/ui/"
HINT_W, HINT_H = 520, 166
COMBO_AT = (295 - 20, 350 - 250)   # where the combo picture lands on the last card

# In the order the practice fighter advances them: move name, buttons, how. A tap counts for 0.3 s,
# so a two-button move is two quick taps, not a hold and a tap.
HINTS = [
    ("KICK", ["kick"], "Tap KICK"),
    ("PUNCH", ["punch"], "Tap PUNCH"),
    ("BLOCK", ["Block"], "Tap BLOCK to raise your guard"),
    ("JUMP", ["Up"], "Tap UP"),
    ("CROUCH", ["Down"], "Tap DOWN"),
    ("STEP BACK", ["Left"], "Tap BACK"),
    ("STEP FORWARD", ["Right"], "Tap FORWARD"),
    ("STEP KICK", ["Right", "kick"], "FORWARD, then KICK quickly"),
    ("BACK KICK", ["Left", "kick"], "BACK, then KICK quickly"),
    ("FORWARD KICK", ["Up", "kick"], "UP, then KICK quickly"),
    ("FORWARD PUNCH", ["Right", "punch"], "FORWARD, then PUNCH quickly"),
    ("DOWN PUNCH", ["Down", "punch"], "DOWN, then PUNCH quickly"),
    ("COMBO", ["combo"], "Tap COMBO"),
]


def draw_hint(c, k):
    name, buttons, how = HINTS[k]
    w, h = c.width, c.height
    shape = W.chamfer_pts(4, 4, w - 8, h - 8, 30)
    c.poly(shape, fill=c.linear([(0, "#1F2740", 0.94), (1, "#0A0D16", 0.94)]), stroke=P.INK, stroke_width=7,
           stroke_linejoin="round")
    clip = c.clip(svg.el_poly(shape))
    c.rect(0, 0, 14, h, fill=P.GOLD, clip_path=clip)
    c.poly(W.chamfer_pts(12, 12, w - 24, h - 24, 24), fill="none", stroke="#FFFFFF", stroke_opacity=0.1,
           stroke_width=2)
    W.label(c, 34, 40, "MOVE %d / 13" % (k + 1), 26, fill=P.GOLD, anchor="start", spacing=3)
    for i in range(13):
        c.rect(200 + i * 22, 22, 16, 16, fill=P.GOLD if i <= k else "#FFFFFF", opacity=1 if i <= k else 0.15,
               transform="skewX(-15)")
    last = k == len(HINTS) - 1
    # the buttons that make the move, left; the move's name and how to do it, right
    r = 38
    y = 104
    x = 34 + r
    for i, b in enumerate(buttons):
        if i:
            A.plus(c, x - r * 1.5, y, 54)
        A.control(c, b, x, y, r)
        x += r * 3.0
    tx = x - r * 1.8
    W.title_text(c, tx, 100, name, 58, anchor="start", max_width=(w - tx - 28), spacing=2)
    W.label(c, tx, 136, how, 25, font="body", weight="bold", fill=P.BONE, anchor="start",
            max_width=(COMBO_AT[0] - tx - 10) if last else (w - tx - 28))


def draw_combo(c):
    w, h = c.width, c.height
    c.poly(W.chamfer_pts(4, 14, w - 8, h - 18, 26), fill=c.linear([(0, "#0B3550"), (1, "#061521")]),
           stroke=P.CYAN, stroke_width=5, stroke_linejoin="round")
    c.poly([(26, 18), (6, 0), (60, 16)], fill=P.CYAN)
    W.label(c, 30, 58, "FILL THE BLUE METER FIRST", 34, fill=P.CYAN, anchor="start", max_width=w - 60, spacing=2)
    # a full special meter
    bx, by, bw, bh = 30, 76, w - 150, 26
    c.poly([(bx, by), (bx + bw, by), (bx + bw - 10, by + bh), (bx, by + bh)],
           fill=c.linear([(0, "#0D7FB8"), (0.6, P.CYAN), (1, "#C9F6FF")], x2=1, y2=0), stroke=P.INK,
           stroke_width=4)
    c.add(icons.glyph("bolt", w - 70, 92, 78, fill=P.GOLD, outline_width=7))
    W.label(c, 30, 134, "Land hits to charge it, then fire COMBO.", 24, font="body", weight="medium", fill=P.BONE,
            anchor="start", max_width=w - 130)


def draw_how_to_play(c):
    w, h = c.width, c.height
    shape = W.chamfer_pts(4, 4, w - 8, h - 8, 28)
    c.poly(shape, fill=c.linear([(0, "#1F2740", 0.92), (1, "#0A0D16", 0.92)]), stroke=P.INK, stroke_width=7,
           stroke_linejoin="round")
    c.poly(W.chamfer_pts(12, 12, w - 24, h - 24, 22), fill="none", stroke=P.GOLD, stroke_opacity=0.6,
           stroke_width=3)
    W.title_text(c, 30, 62, "PRACTICE", 56, anchor="start", spacing=3)
    W.label(c, 32, 100, "Do the move on the card:", 21, font="body", weight="medium", fill=P.BONE, anchor="start")
    W.label(c, 32, 126, "thirteen moves to learn.", 21, font="body", weight="medium", fill=P.MIST,
            anchor="start")
    W.label(c, 32, 172, "LEFT THUMB MOVES", 24, fill=P.GOLD, anchor="start", spacing=2)
    W.label(c, 32, 198, "RIGHT THUMB STRIKES", 24, fill=P.GOLD, anchor="start", spacing=2)
    c.rect(282, 30, 3, h - 60, fill="#FFFFFF", opacity=0.12)
    # the d-pad
    r = 24
    dx, dy = 400, 104
    s = r * 2.05
    for name, ox, oy in (("Up", 0, -1), ("Down", 0, 1), ("Left", -1, 0), ("Right", 1, 0)):
        A.control(c, name, dx + ox * s, dy + oy * s, r, labelled=False)
    W.label(c, dx + r + 6, dy - s + 7, "JUMP", 20, fill=P.BONE, anchor="start")
    W.label(c, dx - r - 6, dy + s + 7, "CROUCH", 20, fill=P.BONE, anchor="end")
    W.label(c, dx - s, dy - r - 8, "BACK", 20, fill=P.BONE)
    W.label(c, dx + s + 12, dy + r + 22, "FORWARD", 20, fill=P.BONE)
    c.rect(506, 30, 3, h - 60, fill="#FFFFFF", opacity=0.12)
    # the attacks
    ax = 552
    for i, (name, text) in enumerate((("punch", "PUNCH"), ("kick", "KICK"), ("Block", "BLOCK"), ("combo", "COMBO"))):
        cx = ax + (i % 2) * 106
        cy = 70 + (i // 2) * 80
        A.control(c, name, cx, cy, 28, labelled=False)
        W.label(c, cx, cy + 50, text, 20, fill=P.BONE)


def draw_skip(c, state):
    W.slab(c, 0, 0, c.width, c.height, P.darken(P.SLATE, 0.1) if state != "hover" else P.SLATE, state=state,
           text="SKIP", icon="next", icon_side="right")


def register():
    G = "Practice (GUIDE)"
    add(UI + "how_to_play.png", 760, 216, G, "HowToPlay", draw_how_to_play)
    for k in range(len(HINTS)):
        add(UI + "hint_%02d.png" % k, HINT_W, HINT_H, G, "Hint_Tex[%d]" % k, lambda c, n=k: draw_hint(c, n))
    add(UI + "combo_meter.png", 420, 150, G, "combo_Tex", draw_combo)
    for state in W.STATES:
        add(UI + "skip%s.png" % ("" if state == "normal" else "_" + state), 200, 80, G,
            'B_Skip, style "Skip" ' + state, lambda c, s=state: draw_skip(c, s))
