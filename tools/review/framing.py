#!/usr/bin/env python3
"""Measures how a fight sits on the screen and how often the fighters' bodies run into each other.

usage: python3 -m tools.review.framing [--kickline build/kickline] [--scenes Levela0,Levela1,...]
                               [--sizes 1280x800,1920x1080,2400x1080] [--seed 1] [--markdown]

For every scene and screen size it plays one whole match headless with the autoplay bot and
reads, frame by frame, the state dump (every joint's world position, the camera) and the GUI
dump (the HUD's power blocks, the touch buttons). Both dumps go through named pipes, so a long
match never lands on disk. Only frames that draw the fight HUD count (the VS, win and lose
screens cover the fight). Per frame it projects the joints through the orthographic camera and
counts:

- heads under bars: both heads (the top of each head) below the lowest edge of the power blocks;
- clear of buttons: no joint of either fighter inside a touch button's rectangle;
- pair centred: the midpoint of the two hips in the middle third of the screen width;
- heads overlap: the two head centres closer than two head radii;
- torsos overlap: the two chests closer (along the fight line and in depth) than two torso
  half-widths, at a height where they meet;
- glove in head: a hand closer to the other fighter's head centre than a head radius;
- joint jumps: a joint of a fighter that moved, relative to the fighter's own place, more than a
  tenth of a fighter's height (0.75) since the frame before, while that fighter plays no strike
  (states tagged "Attack" in its state machine file).

--set FIELD=VALUE (repeatable) passes a scene field override to the game, for a before/after of one
value (for example 'Fighters/Player/Model#Animator.pose_blend=0').
"""
import argparse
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


def measure_frame(f, width, height):
    a, b = f.joints
    bar_bottom = max(r[1] + r[3] for r in f.bars)
    heads = [f.project(j["HeadEnd"], width, height) for j in (a, b)]
    out = {"heads_under_bars": all(y >= bar_bottom for _, y in heads)}
    inside = False
    for j in (a, b):
        for p in j.values():
            x, y = f.project(p, width, height)
            if any(r[0] <= x <= r[0] + r[2] and r[1] <= y <= r[1] + r[3] for r in f.buttons):
                inside = True
    out["clear_of_buttons"] = not inside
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


def run_match(kickline, scene, width, height, seed, root, overrides=()):
    """Plays one match and yields the measurement of every fight frame."""
    with tempfile.TemporaryDirectory() as tmp:
        state_pipe, gui_pipe = os.path.join(tmp, "state"), os.path.join(tmp, "gui")
        os.mkfifo(state_pipe)
        os.mkfifo(gui_pipe)
        cmd = [kickline, "--headless", "--scene", scene, "--autoplay", "--matches", "1", "--seed", str(seed),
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


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kickline", default="build/kickline")
    ap.add_argument("--root", default="")
    ap.add_argument("--scenes", default="Levela0,Levela1,Levela2,Levela3")
    ap.add_argument("--sizes", default="1280x800,1920x1080,2400x1080")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--markdown", action="store_true")
    ap.add_argument("--set", action="append", default=[], dest="overrides")
    args = ap.parse_args(argv)
    keys = ["heads_under_bars", "clear_of_buttons", "pair_centred", "heads_overlap", "torsos_overlap", "glove_in_head",
            "joint_jumps"]
    rows = []
    for size in args.sizes.split(","):
        w, h = (int(v) for v in size.split("x"))
        for scene in args.scenes.split(","):
            counts = dict.fromkeys(keys, 0)
            n = 0
            for m in run_match(args.kickline, scene, w, h, args.seed, args.root, args.overrides):
                n += 1
                for k in keys:
                    counts[k] += m[k]
            rows.append((size, scene, n, counts))
            print("framing: %s %s: %d frames" % (size, scene, n), file=sys.stderr)
    head = ["size", "scene", "frames", "heads under bars", "clear of buttons", "pair centred",
            "heads overlap", "torsos overlap", "glove in head", "joint jumps"]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for size, scene, n, c in rows:
        share = ["%.0f%%" % (100.0 * c[k] / max(n, 1)) for k in keys[:3]]
        frames = [str(c[k]) for k in keys[3:]]
        print("| %s | %s | %d | %s |" % (size, scene, n, " | ".join(share + frames)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
