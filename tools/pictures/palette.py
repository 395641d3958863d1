"""The Kickline palette: night arena, fight red, champion gold, one cool cyan for energy."""

INK = "#0A0D16"        # outlines, deepest shadow
NIGHT = "#121829"      # backgrounds
STEEL = "#1F2740"      # panels
SLATE = "#3A4563"      # panel highlights, disabled plates
BONE = "#F6F1E7"       # text on dark
MIST = "#A9B3C9"       # secondary text
RED = "#E3262F"        # fight, primary action, the player's side
RED_DARK = "#8E1119"
GOLD = "#FFC23A"       # titles, health, coins, highlights
GOLD_DARK = "#C97B00"
ORANGE = "#FF6A1A"     # kick, heat
CYAN = "#2EC8F0"       # special meter, the opponent's side
CYAN_DARK = "#0B6E93"
GREEN = "#3CCB6E"      # yes, buy, select
GREEN_DARK = "#167A3D"
BLUE = "#2F6BFF"


def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)
