"""The menu music: a 24-bar martial loop in D minor at 140 beats a minute.

Taiko and kit drive it, a sixteenth-note bass pulses under a koto riff, a bamboo flute
sings the tune in the middle part, brass stabs push the last part, and a taiko roll in
the final bar throws it back to the start. Every note that rings past the end (the gong,
the reverb) is folded back onto the beginning, so the loop has no seam.
"""
import numpy as np

from . import dsp, drums, instruments as ins

BPM = 140
STEP = dsp.SR * 60 // BPM // 4          # one sixteenth: 4725 samples, exact at 44.1 kHz
BAR = 16 * STEP
BARS = 24
LENGTH = BARS * BAR                     # 1 814 400 samples, 41.14 s

# Chord roots per bar of the 8-bar progression: Dm Dm Bb C Dm Dm Bb A.
ROOTS = [38, 38, 34, 36, 38, 38, 34, 33]      # MIDI, second octave
MINOR = {38: "m", 34: "M", 36: "M", 33: "M"}

# The flute tune over the progression: (sixteenth, length in sixteenths, MIDI note).
TUNE = [
    (0, 6, 74), (6, 2, 72), (8, 4, 74), (12, 4, 77),
    (16, 8, 81), (24, 4, 79), (28, 4, 77),
    (32, 6, 77), (38, 2, 79), (40, 4, 77), (44, 4, 74),
    (48, 6, 76), (54, 2, 77), (56, 8, 79),
    (64, 6, 81), (70, 2, 79), (72, 4, 81), (76, 4, 84),
    (80, 8, 86), (88, 4, 84), (92, 4, 81),
    (96, 6, 82), (102, 2, 81), (104, 4, 79), (108, 4, 77),
    (112, 8, 76), (120, 4, 73), (124, 4, 76),
]


def _pattern(steps):
    return [i for i, c in enumerate(steps) if c == "x"]


class Track:
    """A stereo bus of the loop: mono sounds placed at sixteenths and panned."""

    def __init__(self, position=0.0, gain=1.0):
        self.mono = np.zeros(LENGTH)
        self.position = position
        self.gain = gain

    def hit(self, sound, step, gain=1.0, offset=0):
        dsp.place(self.mono, sound, (step * STEP + offset) % LENGTH, gain, wrap=True)

    def stereo(self):
        return dsp.pan(self.mono * self.gain, self.position)


def _chord_tones(root):
    third = 3 if MINOR[root] == "m" else 4
    return [0, 7, 12, 12 + third, 19, 12 + third, 12, 7]


def render(rng):
    taiko = Track(0.0, 0.9)
    kit = Track(0.0, 0.55)
    hats = Track(0.3, 0.22)
    rims = Track(-0.35, 0.25)
    bass = Track(0.0, 0.55)
    koto = Track(-0.4, 0.42)
    flute = Track(0.25, 0.5)
    brass_l = Track(-0.6, 0.22)
    brass_r = Track(0.6, 0.22)
    gong = Track(0.0, 0.3)

    big = [drums.taiko(rng, 1.2, 78, 44) for _ in range(3)]
    small = [drums.taiko(rng, 0.6, 120, 70) for _ in range(3)]
    kick, snare, rim = drums.kick(rng), drums.snare(rng), drums.rim(rng)
    hat_closed = [drums.hat(rng, 0.045) for _ in range(4)]
    hat_open = drums.hat(rng, 0.18)

    taiko_steps = _pattern("x.........x.....")
    taiko_more = _pattern("x.....x...x...x.")
    kick_steps = _pattern("x......x.x......")
    snare_steps = _pattern("....x.......x...")
    rim_steps = _pattern("..x....x...x..xx")

    for bar in range(BARS):
        s0 = bar * 16
        section = bar // 8                  # 0: A, 1: B, 2: C
        last = bar == BARS - 1
        for i, st in enumerate(taiko_more if section == 2 else taiko_steps):
            if last and st >= 8:
                continue
            taiko.hit(big[(bar + i) % 3], s0 + st, 1.0 if st == 0 else 0.75)
        if section >= 1 or bar >= 4:
            for st in kick_steps:
                kit.hit(kick, s0 + st, 0.9 if section else 0.6)
        if section >= 1:
            for st in snare_steps:
                kit.hit(snare, s0 + st, 0.8 if not last else 1.0)
            for st in range(16):
                accent = 1.0 if st % 4 == 2 else 0.55 if st % 2 else 0.35
                hats.hit(hat_open if st == 14 and bar % 2 else hat_closed[st % 4], s0 + st, accent)
        if section != 1 or bar % 2:
            for st in rim_steps:
                rims.hit(rim, s0 + st, 0.8 if st % 4 else 1.0)
        if last:
            # taiko roll back into the top of the loop
            for k, st in enumerate(range(8, 16)):
                taiko.hit(small[k % 3], s0 + st, 0.45 + 0.08 * k)
            for st in (12, 14):
                taiko.hit(big[st % 3], s0 + st, 0.9)

        root = ROOTS[bar % 8]
        for eighth in range(8):
            up = 12 if eighth in (3, 7) else 0
            note = ins.bass(root + up, STEP * 2 / dsp.SR * 0.9)
            bass.hit(note, s0 + eighth * 2, 1.0 if eighth % 2 == 0 else 0.8)

        if section != 1:
            tones = _chord_tones(root)
            for st in range(16):
                if section == 0 and bar < 2 and st % 2:
                    continue
                midi = root + 36 + tones[st % 8] - 12
                koto.hit(ins.koto(midi, 0.5, rng), s0 + st, 1.0 if st % 4 == 0 else 0.6)

        if section == 2:
            stab_steps = [0, 3, 6, 10, 12] if not last else [0, 3, 6]
            for st in stab_steps:
                length = 0.12 if st != 12 else 0.3
                chord = [root + 12, root + 19, root + 24]
                brass_l.hit(ins.brass(chord, length), s0 + st, 1.0)
                brass_r.hit(ins.brass(chord, length), s0 + st, 1.0, offset=200)

        if bar in (0, 16):
            gong.hit(drums.gong(rng, 5.0, 98.0), s0)

    for start, steps, midi in TUNE:
        for part_bar in (8, 16):
            length = steps * STEP / dsp.SR
            bend = 1.0 if steps >= 6 else 0.0
            note = ins.flute(midi, length * 0.95, rng, bend_from=bend)
            flute.hit(note, part_bar * 16 + start, 1.0)
            if part_bar == 16:
                flute.hit(ins.flute(midi - 12, length * 0.95, rng), part_bar * 16 + start, 0.45)

    tracks = [taiko, kit, hats, rims, bass, koto, flute, brass_l, brass_r, gong]
    dry = sum(t.stereo() for t in tracks)
    sends = {id(koto): 0.5, id(flute): 0.7, id(taiko): 0.25, id(brass_l): 0.4,
             id(brass_r): 0.4, id(gong): 0.6, id(rims): 0.3, id(kit): 0.15}
    send = sum(t.stereo() * sends.get(id(t), 0.0) for t in tracks)
    wet = np.zeros_like(send)
    for ch in range(2):
        ir = dsp.reverb_ir(rng, 2.2, 1.9, damping=3500, predelay=0.02)
        wet[:, ch] = dsp.convolve(send[:, ch], ir, circular=True)
    mix = dry + 0.8 * wet * (np.std(send) / (np.std(wet) + 1e-9))
    mix = dsp.apply_response_stereo(mix, dsp.highpass(30, 2))
    mix = dsp.drive(dsp.normalise(mix, 1.0), 1.4)
    return dsp.normalise(mix)


def build(out_dir, seed):
    return {"music/menu_loop": render(np.random.default_rng(seed))}
