"""Hurt sounds (one per row of the strike table) and the guard sound.

A hurt sound is an impact (a falling-pitch thump for the body, a filtered noise smack
for glove or shin on skin, a crack for the snap) with the struck fighter's grunt on top.
They stay well under 0.4 s: a fighter's single audio source drops new sounds while one
still plays, so long tails would swallow the next hits.
"""
from dataclasses import dataclass

import numpy as np

from . import dsp
from .voice import grunt


@dataclass
class Impact:
    length: float        # seconds of the whole clip
    thump_from: float    # Hz at the moment of contact
    thump_to: float      # Hz the body settles to
    thump_tau: float     # seconds of the thump's decay
    smack_hz: float      # centre of the skin smack
    smack_tau: float
    smack_gain: float
    crack_gain: float
    sub_gain: float = 0.0      # long low boom for kicks
    double_hit: float = 0.0    # seconds between two contacts (heel then foot), 0 = one
    drive: float = 2.5


@dataclass
class Grunt:
    delay: float
    length: float
    f0_start: float
    f0_end: float
    vowel: str
    gain: float
    breath: float = 0.25
    rough: float = 0.0


def impact(rng, recipe, sr=dsp.SR):
    n = dsp.samples(recipe.length, sr)
    freq = dsp.pitch_drop(n, recipe.thump_from, recipe.thump_to, 0.025, sr)
    thump = np.sin(2 * np.pi * dsp.phase_of(freq, sr)) * dsp.decay_env(n, recipe.thump_tau, 0.0015, sr)
    smack = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(recipe.smack_hz, 1.1), sr)
    smack = smack / np.max(np.abs(smack)) * dsp.decay_env(n, recipe.smack_tau, 0.0008, sr)
    crack = dsp.apply_response(dsp.white(rng, n), dsp.highpass(2500, 2), sr)
    crack = crack / np.max(np.abs(crack)) * dsp.decay_env(n, 0.004, 0.0003, sr)
    out = thump + recipe.smack_gain * smack + recipe.crack_gain * crack
    if recipe.sub_gain:
        sub_f = dsp.pitch_drop(n, 75, 42, 0.06, sr)
        out += recipe.sub_gain * np.sin(2 * np.pi * dsp.phase_of(sub_f, sr)) * dsp.decay_env(n, recipe.thump_tau * 1.6, 0.004, sr)
    if recipe.double_hit:
        lag = dsp.samples(recipe.double_hit, sr)
        echo = np.zeros(n)
        echo[lag:] = out[:n - lag]
        out = 0.7 * out + echo
    return dsp.drive(dsp.normalise(out, 1.0), recipe.drive)


def hurt(rng, recipe, voice, sr=dsp.SR):
    hit = impact(rng, recipe, sr)
    g = grunt(rng, voice.length, voice.f0_start, voice.f0_end, voice.vowel,
              voice.breath, voice.rough, sr)
    dsp.place(hit, g, dsp.samples(voice.delay, sr), gain=voice.gain)
    # phone speakers give little below 300 Hz: the smack and the voice carry the weight there
    hit = dsp.apply_response(hit, dsp.chain(dsp.lowpass(9000, 2), dsp.highpass(45, 2),
                                            dsp.peak(850, 0.8, 6.0), dsp.peak(2600, 1.0, 3.0)), sr)
    return dsp.fade_edges(dsp.normalise(hit), 0.0005, 0.03, sr)


# Rows of the strike table, lightest to heaviest; each has its own body, skin and voice.
HURTS = {
    "hurt_punch": (   # jab: bright, snappy, a short "uh"
        Impact(0.22, 190, 95, 0.035, 1900, 0.018, 0.9, 0.5),
        Grunt(0.018, 0.15, 165, 125, "uh", 0.45)),
    "hurt_forward_punch": (   # cross: heavier leather smack, "ugh"
        Impact(0.30, 150, 68, 0.06, 1300, 0.028, 0.85, 0.45, drive=3.0),
        Grunt(0.024, 0.21, 140, 98, "ah", 0.55, rough=0.2)),
    "hurt_down_punch": (   # body shot: muffled thud, the air knocked out, "oof"
        Impact(0.33, 120, 52, 0.085, 650, 0.04, 0.8, 0.15, sub_gain=0.4, drive=3.2),
        Grunt(0.03, 0.24, 128, 82, "oo", 0.6, breath=0.7)),
    "hurt_forward_kick": (   # front kick: big shin whap and a boom, "ah"
        Impact(0.36, 105, 45, 0.09, 780, 0.04, 1.0, 0.4, sub_gain=0.6, drive=3.5),
        Grunt(0.03, 0.25, 170, 108, "ah", 0.55, rough=0.3)),
    "hurt_back_kick": (   # spinning back kick: heel then sole, deepest boom, strained cry
        Impact(0.38, 95, 40, 0.11, 1600, 0.028, 1.0, 0.9, sub_gain=0.7,
               double_hit=0.018, drive=4.0),
        Grunt(0.04, 0.28, 200, 128, "ae", 0.6, breath=0.35, rough=0.45)),
}


def block(rng, sr=dsp.SR):
    """Glove on forearm guard: a tight mid 'thock', a dry leather slap, no voice."""
    recipe = Impact(0.2, 320, 170, 0.03, 1500, 0.018, 1.1, 0.35, drive=2.2)
    out = impact(rng, recipe, sr)
    n = len(out)
    low = np.sin(2 * np.pi * dsp.phase_of(dsp.pitch_drop(n, 120, 85, 0.02, sr), sr))
    out = out + 0.4 * low * dsp.decay_env(n, 0.045, 0.002, sr)
    rustle = dsp.apply_response(dsp.white(rng, n), dsp.bandpass(4200, 1.5), sr)
    rustle = rustle / np.max(np.abs(rustle)) * dsp.bell_env(n, 0.02, 0.012, sr)
    out = out + 0.12 * rustle
    out = dsp.apply_response(out, dsp.chain(dsp.highpass(60, 2), dsp.peak(1000, 0.8, 5.0)), sr)
    return dsp.fade_edges(dsp.normalise(out), 0.0005, 0.03, sr)


def guard_down_punch(rng, sr=dsp.SR):
    """The player's one sound for two things: a blocked strike and a low punch that lands. A
    forearm 'thock' with a muffled body thud under it and a short breath pushed out, no voice:
    on a block it reads as the guard taking the weight, on a body shot as the air knocked out."""
    guard = block(rng, sr)
    body = impact(rng, Impact(0.3, 115, 55, 0.07, 650, 0.035, 0.6, 0.1, sub_gain=0.3, drive=2.8), sr)
    n = len(body)
    out = np.zeros(n)
    out[:len(guard)] += guard
    out += 0.6 * body
    m = dsp.samples(0.16, sr)
    breath = dsp.apply_response(dsp.white(rng, m), dsp.chain(dsp.bandpass(1100, 0.9), dsp.lowpass(3500, 2)), sr)
    breath = breath / np.max(np.abs(breath)) * dsp.bell_env(m, 0.05, 0.03, sr)
    dsp.place(out, breath, dsp.samples(0.03, sr), gain=0.22)
    out = dsp.apply_response(out, dsp.chain(dsp.highpass(55, 2), dsp.peak(900, 0.8, 4.0)), sr)
    return dsp.fade_edges(dsp.normalise(out), 0.0005, 0.04, sr)


def build(out_dir, seed):
    made = {}
    for i, (name, (recipe, voice)) in enumerate(HURTS.items()):
        rng = np.random.default_rng(seed + i)
        made["hits/" + name] = hurt(rng, recipe, voice)
    made["hits/guard_down_punch"] = guard_down_punch(np.random.default_rng(seed + 60))
    return made
