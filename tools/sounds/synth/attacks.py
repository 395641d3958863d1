"""Attack sounds: the swing of a punch or kick, the opponent's special and its combo.

All under 0.4 s, for the same reason as the hurt sounds: one audio source per fighter,
and a sound that finds it busy is dropped.
"""
import numpy as np

from . import dsp
from .voice import grunt


def whoosh(rng, length, peak_at, low_hz, high_hz, q=1.1, sr=dsp.SR):
    """Air torn by a fast limb: band noise whose centre rises to high_hz at the peak
    of the swing and falls back, loudest at the peak."""
    n = dsp.samples(length, sr)
    noise = dsp.pink(rng, n) * 0.6 + dsp.white(rng, n) * 0.4

    def response_at(t):
        x = np.clip(t / peak_at, 0, None)
        shape = x * np.exp(1 - x)   # rises to 1 at the peak, then sinks
        fc = low_hz + (high_hz - low_hz) * shape
        return dsp.bandpass(fc, q, order=2)

    swept = dsp.time_varying(noise, response_at, sr, frame=512, hop=128)
    env = dsp.bell_env(n, peak_at, peak_at * 0.55, sr)
    return dsp.fade_edges(dsp.normalise(swept * env), 0.002, 0.03, sr)


def swing(rng, sr=dsp.SR):
    return whoosh(rng, 0.24, 0.085, 350, 2300, sr=sr)


def special(rng, sr=dsp.SR):
    """Wind-up whoosh, a rising energy zap and a sharp kiai shout."""
    n = dsp.samples(0.38, sr)
    t = dsp.seconds(n, sr)
    air = whoosh(rng, 0.38, 0.16, 250, 1800, q=0.9, sr=sr)
    rise = 140 * np.power(6.0, np.clip(t / 0.2, 0, 1))
    zap = dsp.additive(rise, n, dsp.saw_amps(12, 1.3), sr=sr)
    zap *= 1.0 + 0.5 * np.sin(2 * np.pi * 28 * t)
    zap = dsp.apply_response(zap, dsp.bandpass(1200, 0.7), sr)
    zap = dsp.normalise(zap, 1.0) * dsp.bell_env(n, 0.2, 0.09, sr)
    sub = np.sin(2 * np.pi * dsp.phase_of(dsp.pitch_drop(n, 90, 45, 0.1, sr), sr))
    sub *= dsp.bell_env(n, 0.18, 0.08, sr)
    out = 0.8 * air + 0.45 * zap + 0.5 * sub
    shout = grunt(rng, 0.2, 230, 185, "ah", breath=0.3, rough=0.15, sr=sr)
    dsp.place(out, shout, dsp.samples(0.13, sr), gain=0.9)
    return dsp.fade_edges(dsp.normalise(dsp.drive(out, 1.5)), 0.002, 0.04, sr)


def combo(rng, sr=dsp.SR):
    """Three quick swings, each a little higher: a flurry."""
    n = dsp.samples(0.38, sr)
    out = np.zeros(n)
    for k, (at, top, gain) in enumerate([(0.0, 1900, 0.8), (0.1, 2300, 0.9), (0.2, 2800, 1.0)]):
        w = whoosh(rng, 0.17, 0.06, 400 + 100 * k, top, sr=sr)
        dsp.place(out, w, dsp.samples(at, sr), gain=gain)
    return dsp.fade_edges(dsp.normalise(out), 0.002, 0.03, sr)


def build(out_dir, seed):
    return {
        "attacks/swing": swing(np.random.default_rng(seed)),
        "attacks/special": special(np.random.default_rng(seed + 1)),
        "attacks/combo": combo(np.random.default_rng(seed + 2)),
    }
