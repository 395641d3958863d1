"""Writes the synthesised clips as 16-bit WAV files for build.sh to level and encode.

usage: python3 -m synth OUT_DIR GROUP...   (groups: hits attacks ui crowd music beds)
"""
import pathlib
import sys

from . import attacks, beds, crowd, dsp, hits, music, ui

# Fixed seeds: the same sources always give the same clips.
GROUPS = {
    "hits": (hits.build, 1000),
    "attacks": (attacks.build, 2000),
    "ui": (ui.build, 3000),
    "crowd": (crowd.build, 4000),
    "music": (music.build, 5000),
    "beds": (beds.build, 6000),
}


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out_dir = pathlib.Path(argv[0])
    for group in argv[1:]:
        build, seed = GROUPS[group]
        for name, (signal, rate) in _with_rates(build(out_dir, seed)).items():
            path = out_dir / (name + ".wav")
            path.parent.mkdir(parents=True, exist_ok=True)
            dsp.write_wav(path, dsp.normalise(signal), rate)
    return 0


def _with_rates(made):
    """Builders return either a signal (at the default rate) or (signal, rate)."""
    return {k: (v if isinstance(v, tuple) else (v, dsp.SR)) for k, v in made.items()}


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
