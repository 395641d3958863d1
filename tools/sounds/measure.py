"""Measures every encoded clip and checks the limits the game depends on.

usage: python3 measure.py SOUNDS_DIR [--markdown]

Decodes each .ogg with sox and reports length, size, peak, RMS and the loudest 300 ms
(how loud the clip feels at its strongest). Exits non-zero when a clip clips, when a
fighter sound is long enough to block the next hit on its audio source, when a round
announcement runs too long, when a clip starts or ends off silence, when a loop clicks where it wraps, when the whole set is
too big for the web download, or when the announcer is not the loudest voice of the fight.
"""
import pathlib
import subprocess
import sys

import numpy as np

RATE = 44100
TOTAL_LIMIT = 2 * 1024 * 1024
FIGHTER_LIMIT = 0.4        # hurt, attack and block clips share one gated source
ANNOUNCE_LIMIT = 3.0       # the round intro moves on after a few seconds
CLIP_LIMIT_DB = -0.1
LEVEL_MARGIN_DB = 2.0      # announcer over hits over music, at their loudest 300 ms
EDGE_LIMIT = 0.01          # a clip's first and last samples stay under -40 dBFS: no click at start or stop
ANNOUNCEMENTS = {"announcer/round_1.ogg", "announcer/round_2.ogg", "announcer/round_final.ogg",
                 "announcer/fight.ogg"}


def decode(path, native=False):
    """Mono at RATE for loudness; with native, every channel at the file's own rate."""
    conv = [] if native else ["-r", str(RATE), "-c", "1"]
    raw = subprocess.run(["sox", str(path), "-t", "f32", "-e", "floating-point", *conv, "-"],
                         check=True, capture_output=True).stdout
    x = np.frombuffer(raw, dtype="<f4").astype(float)
    if native:
        channels = int(subprocess.run(["soxi", "-c", str(path)], check=True, capture_output=True,
                                      text=True).stdout)
        x = x.reshape(-1, channels)
    return x


def seam_jump(path):
    """How far the last sample of a loop is from the first, against the loop's own
    sample-to-sample steps: above 1 the wrap-around is a click."""
    x = decode(path, native=True)
    steps = np.abs(np.diff(x, axis=0))
    return float(np.max(np.abs(x[0] - x[-1]) / (np.percentile(steps, 99.9, axis=0) + 1e-9)))


def edge_level(path):
    """The larger of the first and the last sample, over all channels."""
    x = decode(path, native=True)
    return float(max(np.max(np.abs(x[0])), np.max(np.abs(x[-1]))))


def length_of(path):
    out = subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True)
    return float(out.stdout)


def db(x):
    return 20 * np.log10(max(x, 1e-9))


def loudest(x, window=0.3):
    n = int(window * RATE)
    if len(x) <= n:
        return np.sqrt(np.mean(x * x))
    power = np.convolve(x * x, np.ones(n) / n, mode="valid")
    return np.sqrt(np.max(power))


def peak_of_channels(path):
    """Peak over all channels, before the mono fold-down of decode()."""
    out = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True).stderr
    top = 0.0
    for line in out.splitlines():
        if line.startswith(("Maximum amplitude", "Minimum amplitude")):
            top = max(top, abs(float(line.split(":")[1])))
    return top


def measure(root):
    rows = []
    for path in sorted(root.rglob("*.ogg")):
        x = decode(path)
        rows.append({
            "file": path.relative_to(root).as_posix(),
            "length": length_of(path),
            "size": path.stat().st_size,
            "peak": db(peak_of_channels(path)),
            "rms": db(np.sqrt(np.mean(x * x))),
            "loudest": db(loudest(x)),
            "seam": seam_jump(path) if path.name.endswith("_loop.ogg") else 0.0,
            "edge": edge_level(path),
        })
    return rows


def problems(rows):
    found = []
    total = sum(r["size"] for r in rows)
    if total >= TOTAL_LIMIT:
        found.append(f"all sounds take {total} bytes, the limit is {TOTAL_LIMIT}")
    for r in rows:
        name = r["file"]
        if r["peak"] > CLIP_LIMIT_DB:
            found.append(f"{name} peaks at {r['peak']:.2f} dBFS")
        fighter = name.startswith(("hits/", "attacks/"))
        if fighter and r["length"] >= FIGHTER_LIMIT:
            found.append(f"{name} lasts {r['length']:.3f} s, fighter sounds stay under {FIGHTER_LIMIT} s")
        if name in ANNOUNCEMENTS and r["length"] >= ANNOUNCE_LIMIT:
            found.append(f"{name} lasts {r['length']:.3f} s, announcements stay under {ANNOUNCE_LIMIT} s")
        if not name.endswith("_loop.ogg") and r["edge"] > EDGE_LIMIT:
            found.append(f"{name} starts or ends {r['edge']:.3f} off silence")
        if name.endswith("_loop.ogg") and r["seam"] > 1.0:
            found.append(f"{name} jumps at its loop point ({r['seam']:.2f} of its largest steps)")
    by_name = {r["file"]: r for r in rows}
    voice = [r["loudest"] for n, r in by_name.items() if n.startswith("announcer/")]
    hits = [r["loudest"] for n, r in by_name.items() if n.startswith("hits/")]
    music = [r["loudest"] for n, r in by_name.items() if n.startswith("music/")]
    if voice and hits and min(voice) < max(hits) + LEVEL_MARGIN_DB:
        found.append(f"an announcer clip is not {LEVEL_MARGIN_DB} dB louder than the loudest hit")
    if hits and music and max(music) > min(hits) - LEVEL_MARGIN_DB:
        found.append(f"the music is not {LEVEL_MARGIN_DB} dB quieter than the hits")
    return found


def print_table(rows, markdown):
    total = sum(r["size"] for r in rows)
    if markdown:
        print("| file | length (s) | size (KiB) | peak (dBFS) | RMS (dBFS) | loudest 300 ms (dBFS) |")
        print("|---|---|---|---|---|---|")
        for r in rows:
            print(f"| `{r['file']}` | {r['length']:.3f} | {r['size'] / 1024:.1f} | {r['peak']:.1f} "
                  f"| {r['rms']:.1f} | {r['loudest']:.1f} |")
        print(f"| total | | {total / 1024:.1f} | | | |")
        return
    print(f"{'file':34} {'length s':>9} {'KiB':>7} {'peak':>6} {'rms':>6} {'loud':>6}")
    for r in rows:
        print(f"{r['file']:34} {r['length']:9.3f} {r['size'] / 1024:7.1f} {r['peak']:6.1f} "
              f"{r['rms']:6.1f} {r['loudest']:6.1f}")
    print(f"{'total':34} {'':9} {total / 1024:7.1f}  ({total} bytes)")


def main(argv):
    if not argv:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rows = measure(pathlib.Path(argv[0]))
    print_table(rows, "--markdown" in argv)
    found = problems(rows)
    for p in found:
        print("measure: " + p, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
