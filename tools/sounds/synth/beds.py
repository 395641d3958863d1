"""The beds under a fight: one looping ambience per stage, far quieter than the fighters.

- dojo: a small hall of people on benches, the wooden floor, now and then a few claps;
- street: night traffic going by, a crowd of onlookers in the open, a far siren;
- rooftop: wind over the edge, the city far below, a thin crowd round the ring;
- temple: wind in the trees, crickets, a deep bell now and then, monks chanting far off.

Every layer is built circularly (placed with wrap-around, filtered and reverberated as a loop,
modulated by curves with whole cycles per loop), so the last sample runs into the first. The
finished loop is then turned to start on a quiet zero crossing: it starts and ends at silence
without a fade, and still loops without a seam.
"""
import numpy as np

from . import dsp
from .crowd import claps
from .voice import babble_loop

BED_LENGTH = 20.0


def _loop_curve(rng, n, slow, fast, parts=4):
    """A random wobble in about [-1, 1] built from sines with whole cycles per loop."""
    t = np.arange(n) / n
    out = np.zeros(n)
    for _ in range(parts):
        cycles = rng.integers(slow, fast + 1)
        out += np.sin(2 * np.pi * cycles * t + rng.uniform(0, 2 * np.pi))
    return out / parts


def _band(rng, n, response, sr):
    return dsp.normalise(dsp.apply_response(dsp.white(rng, n), response, sr, circular=True), 1.0)


def _room(rng, dry, length, decay, damping, sr, wet_gain=1.0):
    ir = dsp.reverb_ir(rng, length, decay, sr, damping=damping, predelay=0.02)
    wet = dsp.convolve(dry, ir, circular=True)
    return dry + wet_gain * wet * (np.std(dry) / (np.std(wet) + 1e-9))


def _murmur(rng, count, low, high, sr):
    talk = babble_loop(rng, BED_LENGTH, count, sr)
    return dsp.normalise(dsp.apply_response(talk, dsp.chain(dsp.lowpass(high, 2), dsp.highpass(low, 1)),
                                            sr, circular=True), 1.0)


def _claps_at(rng, n, times, rate, sr):
    out = np.zeros(n)
    for at in times:
        dsp.place(out, claps(rng, 1.4, rate, 0.5, sr), dsp.samples(at, sr), wrap=True)
    return dsp.normalise(out, 1.0)


def dojo(rng, sr=dsp.SR):
    n = dsp.samples(BED_LENGTH, sr)
    talk = _murmur(rng, 18, 140, 2000, sr)
    air = _band(rng, n, dsp.chain(dsp.lowpass(700, 1), dsp.highpass(50, 1)), sr)
    creaks = np.zeros(n)
    for at in rng.uniform(0, BED_LENGTH, 7):
        m = dsp.samples(0.25, sr)
        f = dsp.pitch_drop(m, rng.uniform(380, 520), rng.uniform(220, 300), 0.12, sr)
        tone = dsp.additive(f, m, [1.0, 0.5, 0.3, 0.15], sr=sr) * dsp.bell_env(m, 0.06, 0.03, sr)
        dsp.place(creaks, tone * rng.uniform(0.4, 1.0), dsp.samples(at, sr), wrap=True)
    spots = _claps_at(rng, n, (4.1, 13.3), 30, sr)
    dry = talk + 0.3 * air + 0.12 * dsp.normalise(creaks, 1.0) + 0.2 * spots
    return _room(rng, dry, 1.6, 1.2, 2800, sr, 0.8)


def street(rng, sr=dsp.SR):
    n = dsp.samples(BED_LENGTH, sr)
    t = dsp.seconds(n, sr)
    hum = _band(rng, n, dsp.chain(dsp.lowpass(260, 2), dsp.highpass(35, 1)), sr)
    cars = np.zeros(n)
    for at in (1.5, 6.8, 10.2, 15.9):
        # a car passing: a swell of tyre noise whose brightness follows its nearness
        m = dsp.samples(4.0, sr)
        near = np.exp(-0.5 * ((dsp.seconds(m, sr) - 2.0) / 0.7) ** 2)
        tyre = dsp.apply_response(dsp.white(rng, m), dsp.bandpass(rng.uniform(500, 800), 0.7), sr)
        dsp.place(cars, tyre / np.max(np.abs(tyre)) * near, dsp.samples(at, sr), wrap=True)
    crowd = _murmur(rng, 22, 160, 2600, sr)
    # a siren many blocks away: two tones that trade places, faint and dull
    siren_f = 720 + 180 * np.sign(np.sin(2 * np.pi * 8 * t / BED_LENGTH * 5))
    siren_f = np.convolve(siren_f, np.ones(600) / 600, mode="same")
    siren = np.sin(2 * np.pi * dsp.phase_of(siren_f, sr))
    swell = np.clip(np.sin(2 * np.pi * t / BED_LENGTH), 0, None) ** 2
    siren = dsp.apply_response(siren * swell, dsp.lowpass(1400, 2), sr, circular=True)
    dry = 0.55 * hum + 0.5 * dsp.normalise(cars, 1.0) + crowd + 0.05 * dsp.normalise(siren, 1.0)
    return _room(rng, dry, 0.9, 0.6, 3500, sr, 0.35)


def rooftop(rng, sr=dsp.SR):
    n = dsp.samples(BED_LENGTH, sr)
    gust = 0.6 + 0.4 * _loop_curve(rng, n, 2, 7)
    wind_low = _band(rng, n, dsp.chain(dsp.bandpass(380, 0.6), dsp.highpass(80, 1)), sr)
    whistle = _band(rng, n, dsp.bandpass(1300, 6.0), sr) * np.clip(_loop_curve(rng, n, 3, 9), 0, None)
    city = _band(rng, n, dsp.chain(dsp.lowpass(180, 2), dsp.highpass(30, 1)), sr)
    crowd = _murmur(rng, 14, 180, 2400, sr)
    spots = _claps_at(rng, n, (7.4, 16.8), 24, sr)
    dry = 0.8 * wind_low * gust + 0.12 * whistle + 0.45 * city + 0.7 * crowd + 0.15 * spots
    return _room(rng, dry, 0.6, 0.4, 4000, sr, 0.25)


def temple(rng, sr=dsp.SR):
    n = dsp.samples(BED_LENGTH, sr)
    t = dsp.seconds(n, sr)
    leaves = _band(rng, n, dsp.chain(dsp.bandpass(2400, 0.8), dsp.highpass(600, 1)), sr)
    leaves *= 0.5 + 0.5 * _loop_curve(rng, n, 2, 6)
    # crickets: short bright chirps in trains
    crickets = np.zeros(n)
    for k in range(2):
        rate = 2 * np.pi * (4200 + 500 * k) * t
        train = (np.sin(2 * np.pi * (28 + 5 * k) * t) > 0.6) * (np.sin(2 * np.pi * 0.35 * (k + 1) * t * 20 / 7) > -0.2)
        crickets += np.sin(rate) * np.convolve(train.astype(float), np.ones(80) / 80, mode="same")
    # a deep bronze bell twice a loop: inharmonic partials, the low ones ringing longest
    bell = np.zeros(n)
    m = dsp.samples(7.0, sr)
    bt = dsp.seconds(m, sr)
    for at in (2.0, 12.0):
        tone = np.zeros(m)
        for ratio, amp, tau in ((0.5, 0.6, 3.5), (1.0, 1.0, 2.5), (1.19, 0.5, 1.8), (1.56, 0.35, 1.2),
                                (2.0, 0.3, 0.9), (2.74, 0.2, 0.5)):
            tone += amp * np.sin(2 * np.pi * 196 * ratio * bt + rng.uniform(0, 6.3)) * np.exp(-bt / tau)
        tone[:dsp.samples(0.004, sr)] *= np.linspace(0, 1, dsp.samples(0.004, sr))
        dsp.place(bell, tone, dsp.samples(at, sr), wrap=True)
    # the chant: a low held "oh" of a few voices, swelling slowly
    chant = np.zeros(n)
    for f0 in (98, 98.6, 147, 146.2):
        src = dsp.glottal(f0 * (1 + 0.004 * _loop_curve(rng, n, 3, 8)), n, rng, jitter=0.01, shimmer=0.1, sr=sr)
        chant += src
    chant = dsp.apply_response(chant, dsp.chain(dsp.formants(dsp.VOWELS["oh"]), dsp.lowpass(1200, 2)), sr, circular=True)
    chant = dsp.normalise(chant, 1.0) * (0.55 + 0.45 * np.sin(2 * np.pi * 2 * t / BED_LENGTH))
    dry = (0.35 * leaves + 0.06 * dsp.normalise(crickets, 1.0) + 0.3 * dsp.normalise(bell, 1.0)
           + 0.45 * chant)
    return _room(rng, dry, 2.8, 2.4, 2200, sr, 0.9)


def start_at_silence(x, sr=dsp.SR):
    """Turns a loop so that it starts on a rising zero crossing where the sound is quietest: the
    first and the last sample sit at silence, and the wrap joins them as before."""
    win = dsp.samples(0.05, sr)
    power = np.convolve(np.concatenate([x, x[:win]]) ** 2, np.ones(win) / win, mode="valid")[:len(x)]
    crossings = np.nonzero((x[:-1] <= 0) & (x[1:] > 0))[0] + 1
    best = crossings[np.argmin(power[crossings])]
    return np.roll(x, -best)


BEDS = {"dojo": dojo, "street": street, "rooftop": rooftop, "temple": temple}


def build(out_dir, seed):
    return {"music/bed_%s_loop" % name: start_at_silence(dsp.normalise(make(np.random.default_rng(seed + i))))
            for i, (name, make) in enumerate(BEDS.items())}
