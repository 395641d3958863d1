"""The fixed strategies of the balance harness, as input scripts (README, "Input scripts"), and the
autoplay bot (no script: the binary's --autoplay).

Keys are held from the first frame; a key tap is down for one frame; a button tap is a finger on
the button for one frame, which holds the button for its 0.3-second tap window.
"""

FRAME = 1 / 60


def _fmt(t):
    return "%.3f" % t


def _taps(seconds, period, key=None, button=None, start=0.0):
    lines, t = [], start
    while t < seconds:
        if key:
            lines += ["%s key down %s" % (_fmt(t), key), "%s key up %s" % (_fmt(t + FRAME), key)]
        else:
            lines.append("%s tap %s" % (_fmt(t), button))
        t += period
    return lines


def _cycle(seconds, steps):
    """Holds each (key, seconds) of steps in turn, over and over."""
    lines, t = [], 0.0
    while t < seconds:
        for key, length in steps:
            lines += ["%s key down %s" % (_fmt(t), key), "%s key up %s" % (_fmt(t + length), key)]
            t += length + FRAME
    return lines


def _hold(key):
    return lambda seconds: ["0 key down " + key]


STRATEGIES = {
    "idle": lambda seconds: [],
    "hold-K": _hold("K"),
    "hold-J": _hold("J"),
    "tap-K-0.3": lambda seconds: _taps(seconds, 0.3, key="K"),
    "tap-K-0.5": lambda seconds: _taps(seconds, 0.5, key="K"),
    "tap-K-0.8": lambda seconds: _taps(seconds, 0.8, key="K"),
    "tap-J-0.6": lambda seconds: _taps(seconds, 0.6, key="J"),
    "tap-punch-0.3": lambda seconds: _taps(seconds, 0.3, button="punch"),
    "tap-kick-0.5": lambda seconds: _taps(seconds, 0.5, button="kick"),
    "tap-combo-1.2": lambda seconds: _taps(seconds, 1.2, button="combo"),
    "block-punch": lambda seconds: _cycle(seconds, [("H", 1.0), ("K", 0.4)]),
    "jump-punch": lambda seconds: ["0 key down W"] + _taps(seconds, 0.5, key="K"),
    "walk-mix": lambda seconds: _cycle(seconds, [("D", 0.5), ("K", 0.3), ("J", 0.4), ("D", 0.3), ("L", 0.5),
                                                 ("A", 0.4)]),
    "autoplay": None,
}
NAMES = list(STRATEGIES)


def script(name, seconds):
    """The input script of a strategy over `seconds`, or None for the autoplay bot."""
    make = STRATEGIES[name]
    if make is None:
        return None
    return "".join(line + "\n" for line in make(seconds))
