"""Synthetic human noises that are not words: fighters' grunts and crowd voices."""
import numpy as np

from . import dsp


def grunt(rng, length, f0_start, f0_end, vowel, breath=0.25, rough=0.0, sr=dsp.SR):
    """A short pained exhale: falling pitch, quick attack, vowel formants, some air.

    rough adds a subharmonic flutter (a strained, gritted sound)."""
    n = dsp.samples(length, sr)
    t = dsp.seconds(n, sr)
    f0 = f0_end + (f0_start - f0_end) * np.exp(-t / (length * 0.45))
    src = dsp.glottal(f0, n, rng, jitter=0.02, shimmer=0.15, sr=sr)
    if rough > 0:
        flutter = 0.5 + 0.5 * np.sin(2 * np.pi * dsp.phase_of(f0 / 2, sr))
        src *= 1.0 - rough + rough * flutter
    air = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(1800, 0.8), sr)
    src = src / (np.std(src) + 1e-9) + breath * air / (np.std(air) + 1e-9)
    voiced = dsp.apply_response(src, dsp.chain(dsp.formants(dsp.VOWELS[vowel]), dsp.lowpass(4500, 2)), sr)
    env = dsp.ad_env(n, 0.012, length * 0.28, sustain_end=length * 0.25, sr=sr)
    out = dsp.drive(dsp.normalise(voiced * env, 1.0), 1.8)
    return dsp.fade_edges(out, 0.002, 0.02, sr)


def crowd_voices(rng, length, count, f0_range, glide, vowels, onset_spread,
                 swell, sr=dsp.SR):
    """Many people calling at once: each voice has its own pitch, glide (ratio of end to
    start pitch), vibrato, onset and vowel. swell(t) shapes the whole crowd."""
    n = dsp.samples(length, sr)
    t = dsp.seconds(n, sr)
    groups = {v: np.zeros(n) for v in vowels}
    for _ in range(count):
        f_start = rng.uniform(*f0_range)
        g = glide * rng.uniform(0.9, 1.1)
        onset = rng.uniform(0.0, onset_spread)
        dur = rng.uniform(0.6, 1.0) * (length - onset)
        curve = f_start * np.power(g, np.clip((t - onset) / max(dur, 1e-3), 0, 1))
        vib = 1.0 + 0.02 * np.sin(2 * np.pi * rng.uniform(4.5, 6.5) * t + rng.uniform(0, 6.3))
        src = dsp.glottal(curve * vib, n, rng, jitter=0.03, shimmer=0.2, sr=sr)
        local = np.clip((t - onset) / 0.12, 0, 1) * np.exp(-np.clip(t - onset - dur * 0.6, 0, None) / (dur * 0.35))
        groups[vowels[rng.integers(len(vowels))]] += src * local * rng.uniform(0.4, 1.0)
    out = np.zeros(n)
    for v, sig in groups.items():
        out += dsp.apply_response(sig, dsp.formants(dsp.VOWELS[v]), sr)
    return out * swell(t)


def babble_loop(rng, length, count, sr=dsp.SR):
    """Crowd murmur that loops seamlessly: syllables of many far-away talkers, with
    everything that overhangs the end folded back onto the start."""
    n = dsp.samples(length, sr)
    vowels = list(dsp.VOWELS)
    groups = {v: np.zeros(n) for v in vowels}
    for _ in range(count):
        base = rng.uniform(95, 240)
        start = rng.uniform(0, length)
        pos = 0.0
        while pos < length:
            syl = rng.uniform(0.09, 0.28)
            m = dsp.samples(syl, sr)
            st = dsp.seconds(m, sr)
            f0 = base * (1.0 + 0.12 * rng.uniform(-1, 1) + 0.08 * np.sin(np.pi * st / syl))
            src = dsp.glottal(f0, m, rng, jitter=0.03, shimmer=0.2, sr=sr)
            env = np.sin(np.pi * st / syl) ** 2 * rng.uniform(0.3, 1.0)
            dsp.place(groups[vowels[rng.integers(len(vowels))]], src * env,
                      dsp.samples(start + pos, sr) % n, wrap=True)
            pos += syl + rng.exponential(0.12)
            if rng.random() < 0.08:
                pos += rng.uniform(0.5, 2.0)
    out = np.zeros(n)
    for v, sig in groups.items():
        out += dsp.apply_response(sig, dsp.formants(dsp.VOWELS[v]), sr, circular=True)
    return out
