"""Menu sounds: the button click and the VS sting played while a fight loads."""
import numpy as np

from . import dsp
from .drums import taiko, crash


def click(rng, sr=dsp.SR):
    """A short wooden tick with a bright edge: clear on a phone speaker, never harsh."""
    n = dsp.samples(0.06, sr)
    body = np.sin(2 * np.pi * dsp.phase_of(dsp.pitch_drop(n, 1900, 1250, 0.006, sr), sr))
    body *= dsp.decay_env(n, 0.012, 0.0005, sr)
    tick = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(5200, 2.0), sr)
    tick = tick / np.max(np.abs(tick)) * dsp.decay_env(n, 0.002, 0.0002, sr)
    knock = np.sin(2 * np.pi * 420 * dsp.seconds(n, sr)) * dsp.decay_env(n, 0.008, 0.001, sr)
    out = body + 0.5 * tick + 0.35 * knock
    return dsp.fade_edges(dsp.normalise(out), 0.0003, 0.01, sr)


def vs_sting(rng, sr=dsp.SR):
    """A riser into a double taiko slam, a brass power chord and a crash ringing out."""
    length = 2.7
    n = dsp.samples(length, sr)
    hit_at = 0.55
    out = np.zeros(n)

    # riser: noise sweeping up, cut off at the slam
    m = dsp.samples(hit_at, sr)
    noise = dsp.white(rng, m)
    riser = dsp.time_varying(noise, lambda tt: dsp.bandpass(300 + 5000 * (max(tt, 0) / hit_at) ** 2, 2.0), sr)
    riser *= np.linspace(0, 1, m) ** 2.5
    dsp.place(out, dsp.normalise(riser, 0.5), 0)

    # slam: two taiko hits a sixteenth apart (flam) and a crash
    dsp.place(out, taiko(rng, 1.6, 88, 48, sr=sr), dsp.samples(hit_at - 0.09, sr), gain=0.5)
    dsp.place(out, taiko(rng, 1.8, 80, 42, sr=sr), m, gain=0.8)
    dsp.place(out, crash(rng, 2.1, sr=sr), m, gain=0.5)

    # power chord D2 A2 D3 F3: brassy saws that open up and die away
    k = n - m
    chord = np.zeros(k)
    for f in (73.42, 110.0, 146.83, 174.61):
        for detune in (0.996, 1.0, 1.004):
            count = int(4000 / f)
            decays = [1.6 / (1 + 0.08 * h) for h in range(1, count + 1)]
            chord += dsp.additive(f * detune, k, dsp.saw_amps(count), decays, sr)
    chord *= dsp.ad_env(k, 0.015, 0.7, sustain_end=0.3, sr=sr)
    chord = dsp.drive(dsp.normalise(chord, 1.0), 2.0)
    dsp.place(out, chord, m, gain=0.8)

    ir = dsp.reverb_ir(rng, 2.0, 1.8, sr, damping=4000)
    wet = dsp.convolve(out, ir)[:n]
    out = out + 0.35 * wet / (np.max(np.abs(wet)) + 1e-9) * np.max(np.abs(out))
    return dsp.fade_edges(dsp.normalise(out), 0.001, 0.5, sr)


def build(out_dir, seed):
    return {
        "ui/click": click(np.random.default_rng(seed)),
        "ui/vs": vs_sting(np.random.default_rng(seed + 1)),
    }
