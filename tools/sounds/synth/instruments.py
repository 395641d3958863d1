"""Pitched voices of the menu music. Each returns one note as a mono array."""
import numpy as np

from . import dsp


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def bass(midi, length, sr=dsp.SR):
    """Picked synth bass: a saw whose top harmonics die first, so each note snaps."""
    f = hz(midi)
    n = dsp.samples(length + 0.06, sr)
    count = int(2500 / f)
    decays = [0.35 / (1 + 0.25 * k) for k in range(1, count + 1)]
    note = dsp.additive(f, n, dsp.saw_amps(count), decays, sr)
    sub = np.sin(2 * np.pi * f * dsp.seconds(n, sr))
    note = note + 0.6 * sub
    env = dsp.ad_env(n, 0.004, 0.03, sustain_end=length * 0.85, sr=sr)
    return dsp.drive(note * env * 0.5, 1.5)


def koto(midi, length, rng, sr=dsp.SR):
    """Plucked silk string: harmonics shaped by the pluck point, the high ones fading
    fast, a tiny upward bend at the attack as the string is pressed."""
    f = hz(midi)
    n = dsp.samples(length, sr)
    t = dsp.seconds(n, sr)
    bend = f * (1.0 + 0.012 * np.exp(-t / 0.03))
    count = int(min(24, 9000 / f))
    pluck = 0.18
    amps = [abs(np.sin(np.pi * k * pluck)) / k for k in range(1, count + 1)]
    decays = [0.9 / (1 + 0.45 * (k - 1)) for k in range(1, count + 1)]
    note = dsp.additive(bend, n, amps, decays, sr, phase0=rng.uniform(0, 6.3, count))
    return dsp.fade_edges(note * dsp.decay_env(n, 0.7, 0.002, sr), 0.001, 0.04, sr)


def flute(midi, length, rng, bend_from=0.0, sr=dsp.SR):
    """Breathy bamboo flute: nearly pure tone, breath noise around it, a vibrato that
    sets in late, and an optional bend up into the note (in semitones below)."""
    f = hz(midi)
    n = dsp.samples(length + 0.15, sr)
    t = dsp.seconds(n, sr)
    curve = np.ones(n)
    if bend_from:
        curve = 2 ** (-bend_from * np.exp(-t / 0.06) / 12.0)
    vib = 1.0 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.25) / 0.3, 0, 1)
    freq = f * curve * vib
    tone = dsp.additive(freq, n, [1.0, 0.35, 0.12, 0.05], sr=sr)
    breath = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(f * 2, 1.5, order=2), sr)
    breath = breath / (np.std(breath) + 1e-9) * 0.12
    env = dsp.ad_env(n, 0.05, 0.08, sustain_end=length, sr=sr)
    chiff = dsp.decay_env(n, 0.03, 0.003, sr)
    return (tone + breath * (1 + 2.5 * chiff)) * env


def brass(midis, length, sr=dsp.SR):
    """Short detuned saw stab (power chord), opening bright and closing fast."""
    n = dsp.samples(length + 0.12, sr)
    out = np.zeros(n)
    for m in midis:
        f = hz(m)
        count = int(5000 / f)
        decays = [0.25 / (1 + 0.12 * k) for k in range(1, count + 1)]
        for detune in (0.995, 1.0, 1.005):
            out += dsp.additive(f * detune, n, dsp.saw_amps(count), decays, sr)
    env = dsp.ad_env(n, 0.008, 0.05, sustain_end=length, sr=sr)
    return dsp.drive(out * env / (3 * len(midis)), 1.8)
