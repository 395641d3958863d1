"""Small signal toolkit for the game's sound generators (numpy only).

Filters work in the frequency domain on whole clips: one-shot clips are padded so the
circular FFT behaves like a linear filter, loops are filtered circularly on purpose so
their ends meet without a seam.
"""
import wave

import numpy as np

SR = 44100


def seconds(n, sr=SR):
    return np.arange(n) / sr


def samples(sec, sr=SR):
    return int(round(sec * sr))


# --- envelopes -------------------------------------------------------------------------

def decay_env(n, tau, attack=0.001, sr=SR):
    """Fast linear attack then exponential decay with time constant tau (seconds)."""
    t = seconds(n, sr)
    env = np.exp(-t / tau)
    a = max(1, samples(attack, sr))
    env[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    return env


def bell_env(n, peak, width, sr=SR):
    """Smooth bump peaking at `peak` seconds; `width` is the rise time to the peak."""
    t = seconds(n, sr)
    x = (t - peak) / width
    env = np.exp(-0.5 * x * x)
    env[t > peak] = np.exp(-(t[t > peak] - peak) / (width * 1.4))
    return env


def ad_env(n, attack, release, sustain_end=None, sr=SR):
    """Attack, hold until sustain_end (default: attack), then exponential release."""
    t = seconds(n, sr)
    hold = attack if sustain_end is None else sustain_end
    env = np.ones(n)
    if attack > 0:
        env = np.minimum(env, t / attack)
    tail = t > hold
    env[tail] = np.exp(-(t[tail] - hold) / release)
    return env


def fade_edges(x, fade_in=0.001, fade_out=0.01, sr=SR):
    """Short fades so a clip starts and ends on silence (no clicks)."""
    x = x.copy()
    a, b = samples(fade_in, sr), samples(fade_out, sr)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b) ** 2
    return x


# --- sources ---------------------------------------------------------------------------

def white(rng, n):
    return rng.standard_normal(n)


def pink(rng, n):
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.arange(len(spectrum), dtype=float)
    f[0] = 1.0
    spectrum /= np.sqrt(f)
    spectrum[0] = 0.0
    x = np.fft.irfft(spectrum, n)
    return x / (np.std(x) + 1e-12)


def phase_of(freq, sr=SR):
    """Running phase (cycles) of a possibly time-varying frequency curve."""
    return np.cumsum(np.asarray(freq, dtype=float)) / sr


def pitch_drop(n, f_start, f_end, tau, sr=SR):
    """Frequency curve falling exponentially from f_start to f_end (drum skins, impacts)."""
    t = seconds(n, sr)
    return f_end + (f_start - f_end) * np.exp(-t / tau)


def additive(freq, n, amps, decays=None, sr=SR, phase0=None):
    """Harmonic sum on a frequency curve; amps[k] is harmonic k+1, decays[k] its own tau.

    Harmonics above 0.45 * sr are left out so nothing aliases."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = 2 * np.pi * phase_of(freq, sr)
    t = seconds(n, sr)
    fmax = float(np.max(freq))
    out = np.zeros(n)
    for k, a in enumerate(amps, start=1):
        if a == 0 or k * fmax > 0.45 * sr:
            continue
        p0 = 0.0 if phase0 is None else phase0[k - 1]
        h = a * np.sin(k * ph + p0)
        if decays is not None:
            h *= np.exp(-t / decays[k - 1])
        out += h
    return out


def saw_amps(count, tilt=1.0):
    return [1.0 / (k ** tilt) for k in range(1, count + 1)]


def glottal(freq, n, rng, jitter=0.01, shimmer=0.08, sr=SR):
    """Voiced source for grunts and crowd voices: a bright pulse train with a little
    jitter and shimmer so it does not buzz like a machine."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,)).copy()
    wobble = smooth_noise(rng, n, 18.0, sr)
    freq *= 1.0 + jitter * wobble
    count = int(min(60, 0.45 * sr / max(1.0, float(np.max(freq)))))
    amps = [1.0 / (k ** 1.15) for k in range(1, count + 1)]
    src = additive(freq, n, amps, sr=sr)
    src *= 1.0 + shimmer * smooth_noise(rng, n, 30.0, sr)
    return src


def smooth_noise(rng, n, rate, sr=SR):
    """Random curve in about [-1, 1] that changes about `rate` times a second."""
    points = max(4, int(n / sr * rate) + 4)
    knots = rng.uniform(-1.0, 1.0, points)
    x = np.linspace(0, points - 3, n)
    return np.interp(x, np.arange(points), knots)


# --- filters ---------------------------------------------------------------------------

def _freqs(n, sr):
    return np.fft.rfftfreq(n, 1.0 / sr)


def apply_response(x, response, sr=SR, circular=False, pad=0.5):
    """Filter x by a magnitude response function of frequency (zero phase)."""
    n = len(x)
    m = n if circular else n + samples(pad, sr)
    size = 1 << int(np.ceil(np.log2(m))) if not circular else m
    spectrum = np.fft.rfft(x, size)
    spectrum *= response(_freqs(size, sr))
    y = np.fft.irfft(spectrum, size)
    return y[:n]


def apply_response_stereo(x, response, sr=SR):
    """Circular filter on each channel of an (n, 2) loop."""
    return np.stack([apply_response(x[:, c], response, sr, circular=True) for c in range(x.shape[1])], axis=1)


def lowpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(fc, order=2):
    def resp(f):
        with np.errstate(divide="ignore"):
            r = 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-6)) ** (2 * order))
        return r
    return resp


def bandpass(fc, q, order=1):
    """Resonant band; order 2 or more gives steeper skirts (12 dB/octave and up)."""
    def resp(f):
        ff = np.maximum(f, 1e-6)
        return (1.0 / np.sqrt(1.0 + (q * (ff / fc - fc / ff)) ** 2)) ** order
    return resp


def peak(fc, q, gain_db):
    g = 10 ** (gain_db / 20.0) - 1.0
    bp = bandpass(fc, q)
    return lambda f: 1.0 + g * bp(f)


def chain(*responses):
    def resp(f):
        r = np.ones_like(f)
        for part in responses:
            r = r * part(f)
        return r
    return resp


def formants(bands):
    """Vowel filter: bands is a list of (centre Hz, bandwidth Hz, gain)."""
    def resp(f):
        r = np.zeros_like(f)
        for fc, bw, gain in bands:
            r = r + gain * bandpass(fc, fc / bw)(f)
        return r
    return resp


VOWELS = {
    # centre, bandwidth, gain; an adult male voice
    "ah": [(730, 90, 1.0), (1090, 110, 0.5), (2440, 170, 0.25), (3400, 250, 0.1)],
    "uh": [(640, 80, 1.0), (1190, 100, 0.45), (2390, 160, 0.2), (3300, 250, 0.08)],
    "oh": [(570, 80, 1.0), (840, 90, 0.6), (2410, 170, 0.15), (3300, 250, 0.06)],
    "oo": [(440, 70, 1.0), (1020, 100, 0.3), (2240, 160, 0.12), (3200, 250, 0.05)],
    "eh": [(530, 70, 1.0), (1840, 120, 0.5), (2480, 160, 0.3), (3500, 250, 0.1)],
    "ee": [(300, 60, 1.0), (2290, 120, 0.45), (3010, 200, 0.3), (3700, 250, 0.1)],
    "ae": [(660, 90, 1.0), (1720, 120, 0.5), (2410, 170, 0.25), (3400, 250, 0.1)],
}


def time_varying(x, response_at, sr=SR, frame=1024, hop=256):
    """Short-time filter: response_at(t_seconds) gives the response function for the
    frame centred at t. Windowed overlap-add, so sweeps stay smooth."""
    n = len(x)
    win = np.hanning(frame + 1)[:-1]
    padded = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros(len(padded))
    norm = np.zeros(len(padded))
    f = _freqs(frame, sr)
    for start in range(0, len(padded) - frame, hop):
        seg = padded[start:start + frame] * win
        centre = (start + frame / 2 - frame) / sr
        spectrum = np.fft.rfft(seg) * response_at(centre)(f)
        out[start:start + frame] += np.fft.irfft(spectrum, frame) * win
        norm[start:start + frame] += win * win
    out /= np.maximum(norm, 1e-3)
    return out[frame:frame + n]


# --- space and colour ------------------------------------------------------------------

def reverb_ir(rng, length, decay, sr=SR, damping=3000.0, predelay=0.012):
    """Impulse response of a hall: dense noise decaying by 60 dB in `decay` seconds,
    darker as it dies away."""
    n = samples(length, sr)
    t = seconds(n, sr)
    body = white(rng, n) * np.exp(-6.9 * t / decay)
    dark = apply_response(body, lowpass(damping, 1), sr)
    mix = np.clip(t / length, 0, 1)
    ir = body * (1 - mix) * 0.5 + dark * (0.5 + 0.5 * mix)
    pre = samples(predelay, sr)
    ir = np.concatenate([np.zeros(pre), ir])
    return ir / np.sqrt(np.sum(ir * ir))


def convolve(x, ir, circular=False):
    """Convolution by FFT; circular convolution wraps the tail onto the start (loops)."""
    if circular:
        n = len(x)
        k = np.zeros(n)
        m = min(n, len(ir))
        k[:m] = ir[:m]
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(k), n)
    size = len(x) + len(ir) - 1
    fft_size = 1 << int(np.ceil(np.log2(size)))
    y = np.fft.irfft(np.fft.rfft(x, fft_size) * np.fft.rfft(ir, fft_size), fft_size)
    return y[:size]


def drive(x, amount):
    """Soft saturation that keeps the level: thickens hits and voices."""
    return np.tanh(amount * x) / np.tanh(amount)


def normalise(x, peak_level=0.89):
    m = float(np.max(np.abs(x)))
    return x if m == 0 else x * (peak_level / m)


def place(dst, src, at, gain=1.0, wrap=False):
    """Add src into dst starting at sample `at`; with wrap, what overhangs the end
    comes back at the start (for loops)."""
    n = len(dst)
    if not wrap:
        src = src[:max(0, n - at)]
        dst[at:at + len(src)] += gain * src
        return
    i = 0
    while i < len(src):
        pos = (at + i) % n
        take = min(len(src) - i, n - pos)
        dst[pos:pos + take] += gain * src[i:i + take]
        i += take


def pan(mono, position):
    """Equal-power pan, position -1 (left) to +1 (right); returns (n, 2)."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)


# --- files -----------------------------------------------------------------------------

def write_wav(path, x, sr=SR):
    """16-bit PCM; mono for 1-D arrays, stereo for (n, 2). The caller normalises."""
    x = np.asarray(x, dtype=float)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())
