#!/usr/bin/env python3
"""Measures how a fight sits on the screen and how often the fighters' bodies run into each other.

usage: python3 -m tools.review.framing [--kickline build/kickline] [--root DIR] [--scenes Levela0,...]
                               [--sizes 1280x800,1920x1080,2400x1080] [--seeds 1,2] [--jobs 3]
                               [--idle] [--by-scene] [--summary]

The output is a markdown table (--markdown is still taken, and changes nothing).

For every scene, screen size and seed it plays one whole match headless with the autoplay bot and
reads, frame by frame, the state dump (every joint's world position, the camera) and the GUI
dump (the HUD's power blocks, the touch buttons). Both dumps go through named pipes, so a long
match never lands on disk. Only frames that draw the fight HUD count (the VS, win and lose
screens cover the fight). Per frame it projects the joints through the orthographic camera and
counts:

- heads under bars: both heads (the top of each head) below the lowest edge of the power blocks;
- clear of buttons: no joint of either fighter inside a touch button's rectangle;
- button margin: over the whole match, how near any joint came to a touch button's rectangle, in
  1280 x 800 units of the screen's height (negative: that deep inside);
- pair centred: the midpoint of the two hips in the middle third of the screen width;
- heads overlap: the two head centres closer than two head radii;
- torsos overlap: the two chests closer (along the fight line and in depth) than two torso
  half-widths, at a height where they meet;
- glove in head: a hand closer to the other fighter's head centre than a head radius;
- joint jumps: a joint of a fighter that moved, relative to the fighter's own place, more than a
  tenth of a fighter's height (0.75) since the frame before, while that fighter plays no strike
  (states tagged "Attack" in its state machine file).

The scenes default to every ladder fight of the scene catalogue (Levela0 .. Levele3). A row sums the
seeds' matches; --by-scene gives one row per scene instead, with "a / b / c" for the sizes where a
column differs between them (16:10 first); --summary adds, per screen size, the worst scene of every column.
--idle leaves the player's side to nobody: the opponent wins, and the frames show the player
knocked out. The matches run --jobs at a time.

--set FIELD=VALUE (repeatable) passes a scene field override to the game, for a before/after of one
value (for example 'Fighters/Player/Model#Animator.pose_blend=0').
"""
import argparse
import concurrent.futures
import json
import math
import os
import queue
import subprocess
import sys
import tempfile
import threading

HEAD_RADIUS = 0.45   # the heroes' heads are about 0.9 units tall
TORSO_HALF = 0.8     # half the chest's width, shoulder to shoulder
FIGHTERS = ("Fighters/Player/Model/", "Fighters/Opponent/Model/")
KEY_JOINTS = ("HeadEnd", "Head", "Hips", "Chest", "L_HandJoint", "R_HandJoint")
ROOTS = ("Fighters/Player", "Fighters/Opponent")
JUMP = 0.75          # a tenth of a fighter's height
MACHINES = ("assets/anim/player.json", "assets/anim/opponent.json")


def attack_states(path):
    """Full names of the states tagged "Attack" in a state machine file."""
    with open(path) as f:
        doc = json.load(f)
    return {layer["name"] + "." + st["name"] for layer in doc["layers"] for st in layer["states"]
            if st.get("tag") == "Attack"}


def rotate_inverse(q, v):
    """v turned by the inverse of the unit quaternion q = (x, y, z, w)."""
    x, y, z, w = -q[0], -q[1], -q[2], q[3]
    tx = 2 * (y * v[2] - z * v[1])
    ty = 2 * (z * v[0] - x * v[2])
    tz = 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + (y * tz - z * ty), v[1] + w * ty + (z * tx - x * tz), v[2] + w * tz + (x * ty - y * tx))


class Frame:
    """What one frame needs: the camera, every fighter joint's world position, the HUD rectangles."""

    def __init__(self, state, gui):
        self.camera = None
        self.joints = ({}, {})
        self.roots = [None, None]
        self.states = ["", ""]
        for o in state["objects"]:
            path = o["path"]
            for i, root in enumerate(ROOTS):
                if path == root:
                    self.roots[i] = o["position"]
                if path == root + "/Model":
                    for c in o["components"]:
                        if c["type"] == "Animator" and c.get("live", {}).get("states"):
                            self.states[i] = c["live"]["states"][0]
            if path.endswith("Camera") and any(c["type"] == "Camera" for c in o["components"]):
                cam = next(c for c in o["components"] if c["type"] == "Camera")
                if cam["enabled"] and o["active"]:
                    self.camera = (o["position"], o["rotation"], cam["fields"]["orthographic_size"])
            for i, prefix in enumerate(FIGHTERS):
                if path.startswith(prefix) and o["active"]:
                    self.joints[i][path.rsplit("/", 1)[1]] = o["position"]
        self.bars = [e["rect"] for e in gui["elements"]
                     if e["kind"] == "box" and (e.get("picture") or "").find("_bar_") >= 0]
        self.buttons = [e["rect"] for e in gui["elements"] if e["kind"] == "touch-button"]

    def usable(self):
        return self.camera is not None and self.bars and all(
            all(k in j for k in KEY_JOINTS) for j in self.joints)

    def project(self, p, width, height):
        pos, rot, size = self.camera
        local = rotate_inverse(rot, (p[0] - pos[0], p[1] - pos[1], p[2] - pos[2]))
        scale = height / (2 * size)
        return width / 2 + local[0] * scale, height / 2 - local[1] * scale


def dist(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def head_centre(j):
    return [(j["Head"][i] + j["HeadEnd"][i]) / 2 for i in range(3)]


def joint_jumps(f, last, attacks):
    """Whether a fighter not striking moved a joint, relative to its own place, by more than JUMP."""
    if last is None or None in f.roots or None in last.roots:
        return False
    for i in range(2):
        # A strike's fastest frames may jump; a new round's first frames put everything back.
        if f.states[i] in attacks[i] or "Base Layer.Ready" in (f.states[i], last.states[i]):
            continue
        here, before = f.roots[i], last.roots[i]
        for name, p in f.joints[i].items():
            q = last.joints[i].get(name)
            if q is None:
                continue
            moved = [(p[k] - here[k]) - (q[k] - before[k]) for k in range(3)]
            if math.sqrt(sum(m * m for m in moved)) > JUMP:
                return True
    return False


def rect_distance(r, x, y):
    """How far the point is outside the rectangle (x, y, w, h); inside, minus its depth (0 on the edge)."""
    dx = max(r[0] - x, x - r[0] - r[2])
    dy = max(r[1] - y, y - r[1] - r[3])
    if dx < 0 and dy < 0:
        return max(dx, dy)
    return math.hypot(max(dx, 0), max(dy, 0))


def measure_frame(f, width, height):
    a, b = f.joints
    bar_bottom = max(r[1] + r[3] for r in f.bars)
    heads = [f.project(j["HeadEnd"], width, height) for j in (a, b)]
    out = {"heads_under_bars": all(y >= bar_bottom for _, y in heads)}
    margin = math.inf
    for j in (a, b):
        for p in j.values():
            x, y = f.project(p, width, height)
            for r in f.buttons:
                margin = min(margin, rect_distance(r, x, y))
    out["clear_of_buttons"] = margin > 0
    out["button_margin"] = margin * 800.0 / height
    mid = (f.project(a["Hips"], width, height)[0] + f.project(b["Hips"], width, height)[0]) / 2
    out["pair_centred"] = width / 3 <= mid <= 2 * width / 3
    ha, hb = head_centre(a), head_centre(b)
    out["heads_overlap"] = dist(ha, hb) < 2 * HEAD_RADIUS
    ca, cb = a["Chest"], b["Chest"]
    flat = math.hypot(ca[0] - cb[0], ca[2] - cb[2])
    out["torsos_overlap"] = flat < 2 * TORSO_HALF and abs(ca[1] - cb[1]) < 1.5
    out["glove_in_head"] = any(dist(j[h], other) < HEAD_RADIUS
                               for j, other in ((a, hb), (b, ha)) for h in ("L_HandJoint", "R_HandJoint"))
    return out


def read_lines(path, sink):
    with open(path) as f:
        for line in f:
            sink.put(line)
    sink.put(None)


def run_match(kickline, scene, width, height, seed, root, overrides=(), idle=False):
    """Plays one match and yields the measurement of every fight frame (idle: nobody plays the player,
    so the opponent wins and the player is the one knocked out)."""
    with tempfile.TemporaryDirectory() as tmp:
        state_pipe, gui_pipe = os.path.join(tmp, "state"), os.path.join(tmp, "gui")
        os.mkfifo(state_pipe)
        os.mkfifo(gui_pipe)
        cmd = [kickline, "--headless", "--scene", scene] + ([] if idle else ["--autoplay"]) + [
               "--matches", "1", "--seed", str(seed),
               "--size", "%dx%d" % (width, height), "--prefs", os.path.join(tmp, "prefs.json"),
               "--seconds", "400", "--dump-state-every", state_pipe, "--gui-dump-every", gui_pipe]
        if root:
            cmd += ["--root", root]
        for o in overrides:
            cmd += ["--set", o]
        attacks = [attack_states(os.path.join(root or ".", m)) for m in MACHINES]
        last = None
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
        states, guis = queue.Queue(64), queue.Queue(64)
        readers = [threading.Thread(target=read_lines, args=(p, q), daemon=True)
                   for p, q in ((state_pipe, states), (gui_pipe, guis))]
        for r in readers:
            r.start()
        while True:
            s, g = states.get(), guis.get()
            if s is None or g is None:
                break
            f = Frame(json.loads(s), json.loads(g))
            if f.usable():
                m = measure_frame(f, width, height)
                m["joint_jumps"] = joint_jumps(f, last, attacks)
                yield m
                last = f
            else:
                last = None
        proc.wait()


KEYS = ["heads_under_bars", "clear_of_buttons", "pair_centred", "heads_overlap", "torsos_overlap", "glove_in_head",
        "joint_jumps"]
HEAD = ["size", "scene", "frames", "heads under bars", "clear of buttons", "button margin", "pair centred",
        "heads overlap", "torsos overlap", "glove in head", "joint jumps"]


def measure_match(job):
    """Sums one match's frames: (frames, counts of KEYS, the smallest button margin)."""
    kickline, scene, size, seed, root, overrides, idle = job
    w, h = (int(v) for v in size.split("x"))
    counts = dict.fromkeys(KEYS, 0)
    n, margin = 0, math.inf
    for m in run_match(kickline, scene, w, h, seed, root, overrides, idle):
        n += 1
        margin = min(margin, m["button_margin"])
        for k in KEYS:
            counts[k] += m[k]
    print("framing: %s %s seed %d: %d frames" % (size, scene, seed, n), file=sys.stderr)
    return n, counts, margin


def ladder_scenes(root):
    """The ladder fights of the scene catalogue, in build order."""
    with open(os.path.join(root or ".", "assets/build.json")) as f:
        names = [s["name"] for s in json.load(f)["scenes"]]
    return ",".join(n for n in names if len(n) == 7 and n.startswith("Level") and n[5] in "abcde" and n[6].isdigit())


def row_cells(n, c, margin):
    share = ["%.0f%%" % (100.0 * c[k] / max(n, 1)) for k in KEYS[:3]]
    return [str(n), share[0], share[1], "%.0f" % margin, share[2]] + [str(c[k]) for k in KEYS[3:]]


def summary(rows):
    """Per size, the worst value of each column and the scene it comes from."""
    out = ["| size | " + " | ".join(HEAD[3:]) + " |", "|" + "---|" * (len(HEAD) - 2)]
    for size in dict.fromkeys(r[0] for r in rows):
        mine = [r for r in rows if r[0] == size]
        cells = []
        for k in KEYS[:2] + ["margin"] + KEYS[2:]:
            if k == "margin":
                worst = min(mine, key=lambda r: r[4])
                cells.append("%.0f (%s)" % (worst[4], worst[1]))
            elif k in KEYS[:3]:
                worst = min(mine, key=lambda r: r[3][k] / max(r[2], 1))
                cells.append("%.0f%% (%s)" % (100.0 * worst[3][k] / max(worst[2], 1), worst[1]))
            else:
                worst = max(mine, key=lambda r: r[3][k])
                cells.append("%d (%s)" % (worst[3][k], worst[1]) if worst[3][k] else "0")
        out.append("| %s | %s |" % (size, " | ".join(cells)))
    return out


def by_scene(rows, sizes):
    """One row per scene; the columns that depend on the screen give one value per size, in order."""
    head = ["scene", "frames", "heads under bars", "clear of buttons", "button margin", "pair centred", "heads overlap",
            "torsos overlap", "glove in head", "joint jumps"]
    out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for scene in dict.fromkeys(r[1] for r in rows):
        mine = [next(r for r in rows if r[1] == scene and r[0] == size) for size in sizes]
        cells = [row_cells(r[2], r[3], r[4]) for r in mine]
        joined = [" / ".join(c[i] for c in cells) if len({c[i] for c in cells}) > 1 else cells[0][i]
                  for i in range(len(cells[0]))]
        out.append("| %s | %s |" % (scene, " | ".join(joined)))
    return out


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kickline", default="build/kickline")
    ap.add_argument("--root", default="")
    ap.add_argument("--scenes", default="")
    ap.add_argument("--sizes", default="1280x800,1920x1080,2400x1080")
    ap.add_argument("--seeds", default="1,2")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--markdown", action="store_true")
    ap.add_argument("--summary", action="store_true")
    ap.add_argument("--idle", action="store_true")
    ap.add_argument("--by-scene", action="store_true")
    ap.add_argument("--set", action="append", default=[], dest="overrides")
    args = ap.parse_args(argv)
    scenes = (args.scenes or ladder_scenes(args.root)).split(",")
    seeds = [int(v) for v in args.seeds.split(",")]
    sizes = args.sizes.split(",")
    jobs = [(args.kickline, scene, size, seed, args.root, tuple(args.overrides), args.idle)
            for size in sizes for scene in scenes for seed in seeds]
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        results = list(pool.map(measure_match, jobs))
    rows = []
    for size in sizes:
        for scene in scenes:
            mine = [r for j, r in zip(jobs, results) if j[1] == scene and j[2] == size]
            counts = {k: sum(r[1][k] for r in mine) for k in KEYS}
            rows.append((size, scene, sum(r[0] for r in mine), counts, min(r[2] for r in mine)))
    if args.by_scene:
        print("\n".join(by_scene(rows, sizes)))
    else:
        print("| " + " | ".join(HEAD) + " |")
        print("|" + "---|" * len(HEAD))
        for size, scene, n, c, margin in rows:
            print("| %s | %s | %s |" % (size, scene, " | ".join(row_cells(n, c, margin))))
    if args.summary:
        print()
        print("\n".join(summary(rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
