"""Drum and percussion voices shared by the music and the stings."""
import numpy as np

from . import dsp


def taiko(rng, length, f_from, f_to, sr=dsp.SR):
    """Big barrel drum: a deep skin tone that drops in pitch, a felt-beater thud and a
    little shell ring."""
    n = dsp.samples(length, sr)
    skin_f = dsp.pitch_drop(n, f_from * 1.6, f_to, 0.05, sr)
    skin = np.sin(2 * np.pi * dsp.phase_of(skin_f, sr)) * dsp.decay_env(n, length * 0.28, 0.002, sr)
    over = np.sin(2 * np.pi * dsp.phase_of(skin_f * 1.59, sr)) * dsp.decay_env(n, length * 0.09, 0.002, sr)
    thud = dsp.apply_response(dsp.white(rng, n), dsp.lowpass(900, 2), sr)
    thud = thud / np.max(np.abs(thud)) * dsp.decay_env(n, 0.03, 0.001, sr)
    out = skin + 0.35 * over + 0.6 * thud
    return dsp.fade_edges(dsp.drive(dsp.normalise(out, 1.0), 1.6), 0.0005, 0.05, sr)


def kick(rng, sr=dsp.SR):
    n = dsp.samples(0.35, sr)
    f = dsp.pitch_drop(n, 160, 50, 0.03, sr)
    body = np.sin(2 * np.pi * dsp.phase_of(f, sr)) * dsp.decay_env(n, 0.12, 0.001, sr)
    click = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(3500, 1.0), sr)
    click = click / np.max(np.abs(click)) * dsp.decay_env(n, 0.003, 0.0002, sr)
    return dsp.fade_edges(dsp.drive(body + 0.3 * click, 1.8), 0.0003, 0.05, sr)


def snare(rng, sr=dsp.SR):
    n = dsp.samples(0.3, sr)
    tone = np.sin(2 * np.pi * dsp.phase_of(dsp.pitch_drop(n, 260, 185, 0.02, sr), sr))
    tone *= dsp.decay_env(n, 0.05, 0.001, sr)
    wires = dsp.apply_response(dsp.white(rng, n), dsp.chain(dsp.highpass(1200, 2), dsp.lowpass(9000, 1)), sr)
    wires = wires / np.max(np.abs(wires)) * dsp.decay_env(n, 0.075, 0.001, sr)
    return dsp.fade_edges(dsp.normalise(0.55 * tone + wires, 1.0), 0.0003, 0.05, sr)


def hat(rng, length=0.06, sr=dsp.SR):
    n = dsp.samples(max(length * 3, 0.1), sr)
    noise = dsp.apply_response(dsp.white(rng, n), dsp.chain(dsp.highpass(7000, 3), dsp.peak(10000, 2, 4)), sr)
    noise = noise / np.max(np.abs(noise)) * dsp.decay_env(n, length / 2.5, 0.0005, sr)
    return dsp.fade_edges(noise, 0.0002, 0.02, sr)


def rim(rng, sr=dsp.SR):
    """The taiko's wooden rim ('ka')."""
    n = dsp.samples(0.08, sr)
    tone = np.sin(2 * np.pi * 1650 * dsp.seconds(n, sr)) + 0.6 * np.sin(2 * np.pi * 2750 * dsp.seconds(n, sr))
    tone *= dsp.decay_env(n, 0.012, 0.0005, sr)
    tick = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(4000, 1.5), sr)
    tick = tick / np.max(np.abs(tick)) * dsp.decay_env(n, 0.004, 0.0002, sr)
    return dsp.fade_edges(dsp.normalise(tone + 0.7 * tick, 1.0), 0.0002, 0.02, sr)


def crash(rng, length, sr=dsp.SR):
    n = dsp.samples(length, sr)
    noise = dsp.apply_response(dsp.white(rng, n), dsp.chain(dsp.highpass(2500, 2), dsp.peak(6000, 1.0, 5)), sr)
    noise = noise / np.max(np.abs(noise))
    env = dsp.decay_env(n, length * 0.3, 0.002, sr)
    return dsp.fade_edges(noise * env, 0.0005, 0.2, sr)


def gong(rng, length, fundamental, sr=dsp.SR):
    """Inharmonic partials with slow swells: the hit that opens each pass of the music."""
    n = dsp.samples(length, sr)
    t = dsp.seconds(n, sr)
    out = np.zeros(n)
    for ratio, gain, tau in [(1.0, 1.0, 2.2), (1.52, 0.6, 1.6), (2.03, 0.5, 1.3), (2.74, 0.35, 1.0),
                             (3.41, 0.3, 0.8), (4.17, 0.2, 0.6), (5.43, 0.15, 0.4)]:
        wob = 1.0 + 0.002 * np.sin(2 * np.pi * rng.uniform(0.5, 2.0) * t)
        ph = 2 * np.pi * dsp.phase_of(fundamental * ratio * wob, sr)
        swell = 1.0 - 0.6 * np.exp(-t / 0.15)
        out += gain * np.sin(ph + rng.uniform(0, 6.3)) * np.exp(-t / (tau * length / 3.0)) * swell
    strike = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(900, 0.8), sr)
    strike = strike / np.max(np.abs(strike)) * dsp.decay_env(n, 0.02, 0.001, sr)
    return dsp.fade_edges(dsp.normalise(out + 0.4 * strike, 1.0), 0.001, 0.3, sr)
