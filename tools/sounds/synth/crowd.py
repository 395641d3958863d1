"""The arena crowd: its voices for the round-end cheer and groan, hand claps, whistles,
and the murmur loop of the menu background.

build.sh lays filtered sox noise under the cheer and the groan (the roar of breath and
movement); this module supplies what noise cannot: pitched voices, claps, whistles.
"""
import numpy as np

from . import dsp
from .voice import babble_loop, crowd_voices

ROUND_END_LENGTH = 3.2


def claps(rng, length, rate, peak_at, sr=dsp.SR):
    """Applause: many short bright noise bursts, densest around peak_at."""
    n = dsp.samples(length, sr)
    out = np.zeros(n)
    t = 0.05
    while t < length - 0.1:
        density = rate * np.exp(-0.5 * ((t - peak_at) / (length * 0.35)) ** 2)
        t += rng.exponential(1.0 / max(density, 1.0))
        m = dsp.samples(0.03, sr)
        burst = dsp.apply_response(dsp.white(rng, m), dsp.bandpass(rng.uniform(900, 2200), 1.2), sr)
        burst *= dsp.decay_env(m, rng.uniform(0.004, 0.009), 0.0005, sr)
        dsp.place(out, burst * rng.uniform(0.3, 1.0), dsp.samples(t, sr))
    return out


def whistle(rng, length, start, dur, f_from, f_to, sr=dsp.SR):
    """A fan's finger whistle: a near-pure tone that slides, with breath."""
    n = dsp.samples(length, sr)
    out = np.zeros(n)
    m = dsp.samples(dur, sr)
    tt = dsp.seconds(m, sr)
    f = f_from * np.power(f_to / f_from, np.sin(0.5 * np.pi * tt / dur))
    tone = np.sin(2 * np.pi * dsp.phase_of(f * (1 + 0.004 * np.sin(2 * np.pi * 6 * tt)), sr))
    breath = dsp.apply_response(dsp.white(rng, m), dsp.bandpass(f_from, 3.0), sr)
    tone = tone + 0.15 * breath / np.max(np.abs(breath))
    tone *= np.sin(np.pi * tt / dur) ** 0.6
    dsp.place(out, tone, dsp.samples(start, sr))
    return out


def cheer(rng, sr=dsp.SR):
    length = ROUND_END_LENGTH

    def swell(t):
        # held back while the announcer calls, then the stands erupt
        return np.clip(t / 0.9, 0, 1) ** 1.5 * np.exp(-np.clip(t - 1.3, 0, None) / 1.0)

    voices = crowd_voices(rng, length, 46, (150, 360), 1.12, ["ah", "eh", "ae", "oh"], 0.8, swell, sr)
    voices = dsp.normalise(voices, 1.0)
    clap = dsp.normalise(claps(rng, length, 140, 1.3, sr), 1.0)
    clap *= swell(dsp.seconds(len(clap), sr))
    fans = whistle(rng, length, 0.5, 0.9, 2300, 3100, sr) + 0.7 * whistle(rng, length, 1.3, 0.7, 2700, 2200, sr)
    out = voices + 0.25 * clap + 0.12 * fans
    ir = dsp.reverb_ir(rng, 1.4, 1.3, sr, damping=3500, predelay=0.02)
    wet = dsp.convolve(out, ir)[:len(out)]
    out = out + 0.5 * wet * (np.std(out) / (np.std(wet) + 1e-9))
    # a crowd has no sharp peaks of its own; rounding them keeps it under the announcer
    out = dsp.drive(dsp.normalise(out, 1.0), 2.5)
    return dsp.fade_edges(dsp.normalise(out), 0.05, 0.6, sr)


def groan(rng, sr=dsp.SR):
    length = ROUND_END_LENGTH

    def swell(t):
        return np.clip(t / 0.7, 0, 1) * np.exp(-np.clip(t - 1.0, 0, None) / 0.9)

    voices = crowd_voices(rng, length, 46, (150, 300), 0.62, ["oh", "ah", "uh", "oo"], 0.6, swell, sr)
    voices = dsp.apply_response(voices, dsp.lowpass(2800, 2), sr)
    out = dsp.normalise(voices, 1.0)
    ir = dsp.reverb_ir(rng, 1.4, 1.3, sr, damping=3000, predelay=0.02)
    wet = dsp.convolve(out, ir)[:len(out)]
    out = out + 0.5 * wet * (np.std(out) / (np.std(wet) + 1e-9))
    # a crowd has no sharp peaks of its own; rounding them keeps it under the announcer
    out = dsp.drive(dsp.normalise(out, 1.0), 2.5)
    return dsp.fade_edges(dsp.normalise(out), 0.05, 0.6, sr)


AMBIENCE_LENGTH = 20.0


def ambience_loop(rng, sr=dsp.SR):
    """A hall full of people waiting for the fight: far-off talk, the air of the room,
    now and then a laugh of claps. Everything is placed and filtered circularly, so the
    end runs into the start without a seam."""
    n = dsp.samples(AMBIENCE_LENGTH, sr)
    talk = babble_loop(rng, AMBIENCE_LENGTH, 36, sr)
    talk = dsp.apply_response(talk, dsp.chain(dsp.lowpass(2200, 2), dsp.highpass(120, 1)), sr, circular=True)
    talk = dsp.normalise(talk, 1.0)
    air = dsp.apply_response(dsp.pink(rng, n), dsp.chain(dsp.lowpass(900, 1), dsp.highpass(60, 1)), sr, circular=True)
    air = dsp.normalise(air, 1.0)
    spots = np.zeros(n)
    for at in (3.2, 11.7, 16.4):
        burst = claps(rng, 1.6, 35, 0.6, sr)
        dsp.place(spots, burst, dsp.samples(at, sr), wrap=True)
    spots = dsp.normalise(spots, 1.0)
    dry = talk + 0.35 * air + 0.15 * spots
    ir = dsp.reverb_ir(rng, 2.5, 2.2, sr, damping=2500, predelay=0.03)
    wet = dsp.convolve(dry, ir, circular=True)
    out = 0.55 * dry + wet * (np.std(dry) / (np.std(wet) + 1e-9))
    return dsp.normalise(out)


def build(out_dir, seed):
    return {
        "tmp/cheer_voices": cheer(np.random.default_rng(seed)),
        "tmp/groan_voices": groan(np.random.default_rng(seed + 1)),
        "music/ambience_loop": ambience_loop(np.random.default_rng(seed + 2)),
    }
