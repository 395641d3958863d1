"""Mutates every shipped data file (and flips and cuts every sound) and runs the game headless on each mutant.

Each mutant lives in a scratch project whose assets/ is a tree of links to the real one, with the
mutated file written in place of its link. The game starts on a scene that reads the file and runs
--frames 600. Every run is counted as one of:
  refused    exit 2 or 3 with a message naming the mutated file (a clean refusal)
  unnamed    exit 2 or 3 with a message that does not name the file
  warned     ran to the end and said why (a warning or error line)
  accepted   ran to the end without a word
  crashed    killed by a signal, or an abort
  hung       a --frames 600 run still alive after the watchdog (60 s by default)
"accepted" is not a fault by itself (many mutants are harmless), except for a value that does not fit
its type (the "huge" mutations), which must never pass silently.

  python3 -m tools.mutate.mutation_check --binary build/kickline [--sample N] [--seed S] [--jobs J]
Exit 1 when any run crashed or hung, or a value that does not fit its type was accepted silently.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from .. import facts

ROOT = facts.REPO
# Beyond single precision: no field of any number type can hold these.
HUGE = ["1e39", "-1e39", "1e300"]
# Whole numbers that wrap in 32 bits (a float field may hold them, so accepting one is no fault by itself).
WRAP = ["18446744073709551615", "4294967297", "-2147483649", "2147483648"]


# Written by the generators for their own records; the game never reads them.
NOT_READ = {"assets/models/manifest.json"}


def shipped_files():
    out = []
    for base, _, files in os.walk(os.path.join(ROOT, "assets")):
        for f in files:
            rel = os.path.relpath(os.path.join(base, f), ROOT)
            if f.endswith((".json", ".glb", ".ogg")) and rel not in NOT_READ:
                out.append(rel)
    return sorted(out)


def scene_names():
    with open(os.path.join(ROOT, "assets/build.json")) as f:
        return {e["file"]: e["name"] for e in json.load(f)["scenes"]}


def start_scene_for(path, scenes, texts):
    """A scene that reads `path`, directly or through a template or state machine it names."""
    if path in scenes:
        return scenes[path]
    if path in ("assets/build.json", "assets/input.json"):
        return "Main"
    users = {path}
    for _ in range(3):  # a scene names a template that names the file
        for p, t in texts.items():
            if any(u in t for u in users):
                users.add(p)
    for f, name in sorted(scenes.items()):
        if f in users:
            return name
    # Named by no scene (the default skin is read only when a control without a style is drawn,
    # which no shipped scene does): no run reaches it.
    return None


# --- JSON mutations ---

def nodes(value, path=()):
    yield path, value
    if isinstance(value, dict):
        for k, v in value.items():
            yield from nodes(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from nodes(v, path + (i,))


def replace_at(doc, path, new):
    if not path:
        return new
    parent = doc
    for p in path[:-1]:
        parent = parent[p]
    parent[path[-1]] = new
    return doc


class Raw:
    """JSON text put into a document as it stands (numbers beyond what Python writes, deep nesting)."""
    counter = 0

    def __init__(self, text):
        Raw.counter += 1
        self.token = "@@raw%d@@" % Raw.counter
        self.text = text


def dump_with_raw(doc, raws):
    text = json.dumps(doc, indent=1)
    for r in raws:
        text = text.replace('"%s"' % r.token, r.text)
    return text


def mutate_json(text, kind, rng):
    doc = json.loads(text)
    all_nodes = list(nodes(doc))
    raws = []
    if kind in ("huge", "wrap", "negative"):
        numbers = [(p, v) for p, v in all_nodes if isinstance(v, (int, float)) and not isinstance(v, bool)]
        if kind == "wrap":
            numbers = [(p, v) for p, v in numbers if isinstance(v, int)]
        if not numbers:
            return None
        p, v = rng.choice(numbers)
        if kind in ("huge", "wrap"):
            r = Raw(rng.choice(HUGE if kind == "huge" else WRAP))
            raws.append(r)
            doc = replace_at(doc, p, r.token)
        else:
            doc = replace_at(doc, p, -abs(v) - 1)
    elif kind == "type-swap":
        p, v = rng.choice(all_nodes[1:] or all_nodes)
        choices = ["text", 7, 1.5, [], {}, None, True]
        doc = replace_at(doc, p, rng.choice([c for c in choices if type(c) is not type(v)]))
    elif kind == "delete-key":
        objects = [(p, v) for p, v in all_nodes if isinstance(v, dict) and v]
        if not objects:
            return None
        p, v = rng.choice(objects)
        del v[rng.choice(sorted(v.keys()))]
    elif kind == "deep":
        p, v = rng.choice(all_nodes[1:] or all_nodes)
        depth = rng.choice([300, 100000])
        r = Raw("[" * depth + "]" * depth)
        raws.append(r)
        doc = replace_at(doc, p, r.token)
    return dump_with_raw(doc, raws).encode()


def split_glb(data):
    if len(data) < 20 or data[:4] != b"glTF":
        return None
    (json_len,) = struct.unpack_from("<I", data, 12)
    return data[20:20 + json_len].decode("utf-8", "replace"), data[20 + json_len:]


def join_glb(json_text, rest):
    j = json_text.encode()
    while len(j) % 4:
        j += b" "
    total = 12 + 8 + len(j) + len(rest)
    return b"glTF" + struct.pack("<III", 2, total, len(j)) + b"JSON" + j + rest


def mutate_bytes(data, kind, rng):
    if kind == "truncate":
        return data[:rng.randrange(0, max(1, len(data)))]
    out = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        if out:
            out[rng.randrange(len(out))] ^= 1 << rng.randrange(8)
    return bytes(out)


JSON_KINDS = ["huge", "wrap", "negative", "type-swap", "delete-key", "deep"]
BYTE_KINDS = ["flip", "truncate"]


def make_mutant(path, kind, rng):
    with open(os.path.join(ROOT, path), "rb") as f:
        data = f.read()
    if kind in BYTE_KINDS:
        return mutate_bytes(data, kind, rng)
    if path.endswith(".glb"):
        parts = split_glb(data)
        if not parts:
            return None
        m = mutate_json(parts[0], kind, rng)
        return None if m is None else join_glb(m.decode(), parts[1])
    return mutate_json(data.decode(), kind, rng)


def run_one(binary, case, watchdog):
    path, kind, seed, scene, data = case
    work = tempfile.mkdtemp(prefix="kl-mutant-")
    try:
        subprocess.run(["cp", "-as", os.path.join(ROOT, "assets"), os.path.join(work, "assets")], check=True)
        target = os.path.join(work, path)
        os.unlink(target)
        with open(target, "wb") as f:
            f.write(data)
        cmd = [binary, "--headless", "--root", work, "--prefs", os.path.join(work, "prefs.json"), "--frames", "600",
               "--scene", scene]
        try:
            r = subprocess.run(cmd, capture_output=True, timeout=watchdog)
        except subprocess.TimeoutExpired:
            return "hung", ""
        out = (r.stdout + r.stderr).decode("utf-8", "replace")
        if r.returncode < 0 or r.returncode >= 128:
            return "crashed", out[-400:]
        if r.returncode in (2, 3):
            return ("refused" if path in out else "unnamed"), out.strip().splitlines()[-1] if out.strip() else ""
        if r.returncode != 0:
            return "crashed", "exit %d: %s" % (r.returncode, out[-300:])
        return ("warned" if re.search(r"^(warning|error):", out, re.M) else "accepted"), ""
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/kickline"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--per-file", type=int, default=len(JSON_KINDS + BYTE_KINDS), help="mutants of each file")
    ap.add_argument("--sample", type=int, default=0, help="run only this many mutants, drawn with the seed")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--watchdog", type=float, default=60.0, help="seconds before a run counts as hung")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()

    scenes = scene_names()
    texts = {}
    for p in shipped_files():
        if p.endswith(".json"):
            with open(os.path.join(ROOT, p)) as f:
                texts[p] = f.read()
    rng = random.Random(args.seed)
    cases = []
    kinds = JSON_KINDS + BYTE_KINDS
    unread = []
    for path in shipped_files():
        scene = start_scene_for(path, scenes, texts)
        if scene is None:
            unread.append(path)
            continue
        # A sound is bytes only: flipped and cut.
        file_kinds = BYTE_KINDS if path.endswith(".ogg") else kinds
        for i in range(args.per_file):
            kind = file_kinds[i % len(file_kinds)]
            seed = rng.randrange(1 << 30)
            data = make_mutant(path, kind, random.Random(seed))
            if data is not None:
                cases.append((path, kind, seed, scene, data))
    if args.sample:
        cases = random.Random(args.seed).sample(cases, min(args.sample, len(cases)))

    counts = collections.Counter()
    by_kind = collections.defaultdict(collections.Counter)
    faults = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_one, args.binary, c, args.watchdog): c for c in cases}
        for fut in concurrent.futures.as_completed(futures):
            path, kind, seed, scene, _ = futures[fut]
            result, detail = fut.result()
            counts[result] += 1
            by_kind[kind][result] += 1
            silent_misfit = result == "accepted" and kind == "huge"
            if result in ("crashed", "hung") or silent_misfit or (args.verbose and result == "unnamed"):
                faults.append("%-8s %-10s %s (seed %d, scene %s) %s" % (
                    "misfit" if silent_misfit else result, kind, path, seed, scene, detail.replace("\n", " | ")[:300]))

    columns = ["refused", "unnamed", "warned", "accepted", "crashed", "hung"]
    print("%-11s %s" % ("mutation", " ".join("%9s" % c for c in columns)))
    for kind in kinds:
        print("%-11s %s" % (kind, " ".join("%9d" % by_kind[kind][c] for c in columns)))
    print("%-11s %s" % ("total", " ".join("%9d" % counts[c] for c in columns)))
    misfits = by_kind["huge"]["accepted"]
    print("mutants %d; silent acceptances of a value that does not fit its type: %d" % (len(cases), misfits))
    if unread:
        print("read by no scene, so not mutated: " + ", ".join(unread))
    for f in sorted(faults):
        print(f)
    return 1 if counts["crashed"] or counts["hung"] or misfits else 0


if __name__ == "__main__":
    sys.exit(main())
