"""Kills the game with SIGKILL at random moments of a scripted store session, many times.

Each run starts from a save of 42000 coins and no heroes, agrees to the privacy notice, opens the
garage and buys every hero in turn (2000 + 5000 + 15000 + 20000 coins), and is killed at a random
moment of the session. After each kill the save must be whole, the old file or a newer one: valid
JSON in the store's layout, and the coins plus the prices of the owned heroes exactly 42000.
Temporary files left by a killed flush must be gone after the next start.

  python3 -m tools.soak.save_kill_soak --binary build/kickline [--runs 1000] [--seed 1] [--jobs J]
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from .. import facts

ROOT = facts.REPO
PRICES = {"BikeTwoPurcahsed": 2000, "BikeThreePurcahsed": 5000, "BikeFourPurcahsed": 15000, "BikeFivePurcahsed": 20000}
START = {"version": 1, "int": {"CashDB": 42000}, "float": {}, "string": {}}
SCRIPT = "0.3 tap AgreeBtnClicked\n0.6 tap PlayClick_Click\n" + "".join(
    "%.1f tap BikeRightBtn\n%.1f tap BikeBuyBtn\n" % (1.0 + i, 1.4 + i) for i in range(4))


def check(path):
    with open(path) as f:
        doc = json.load(f)
    if doc.get("version") != 1 or set(doc) != {"version", "int", "float", "string"}:
        return "not the store's layout"
    ints = doc["int"]
    spent = sum(p for k, p in PRICES.items() if ints.get(k) == 1)
    if ints.get("CashDB", 0) + spent != 42000:
        return "coins %d and heroes worth %d do not add up to 42000" % (ints.get("CashDB", 0), spent)
    return None


def one(binary, seed, session_seconds):
    work = tempfile.mkdtemp(prefix="kl-soak-")
    try:
        prefs = os.path.join(work, "prefs.json")
        with open(prefs, "w") as f:
            json.dump(START, f)
        with open(os.path.join(work, "buy.txt"), "w") as f:
            f.write(SCRIPT)
        cmd = [binary, "--headless", "--root", ROOT, "--scene", "MainDup", "--prefs", prefs, "--input",
               os.path.join(work, "buy.txt"), "--seconds", "6"]
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(random.Random(seed).uniform(0.0, session_seconds))
        p.send_signal(signal.SIGKILL)
        p.wait()
        fault = check(prefs)
        if fault:
            return "seed %d: %s" % (seed, fault)
        # The next start clears what a killed flush left behind.
        subprocess.run(cmd[:-2] + ["--frames", "1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        left = [n for n in os.listdir(work) if n.startswith("prefs.json.tmp-")]
        if left:
            return "seed %d: %s left behind after the next start" % (seed, ", ".join(left))
        return check(prefs) and "seed %d: %s after the next start" % (seed, check(prefs))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/kickline"))
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    args = ap.parse_args()
    # How long a whole session takes here: kills land anywhere inside it.
    t0 = time.time()
    work = tempfile.mkdtemp(prefix="kl-soak-")
    with open(os.path.join(work, "prefs.json"), "w") as f:
        json.dump(START, f)
    with open(os.path.join(work, "buy.txt"), "w") as f:
        f.write(SCRIPT)
    subprocess.run([args.binary, "--headless", "--root", ROOT, "--scene", "MainDup", "--prefs",
                    os.path.join(work, "prefs.json"), "--input", os.path.join(work, "buy.txt"), "--seconds", "6"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = time.time() - t0
    whole = check(os.path.join(work, "prefs.json"))
    with open(os.path.join(work, "prefs.json")) as f:
        ints = json.load(f)["int"]
    owned = sum(1 for k in PRICES if ints.get(k) == 1)
    shutil.rmtree(work, ignore_errors=True)
    if whole or owned != 4:
        print("save soak: the unkilled session did not buy every hero (%s, %d owned)" % (whole, owned))
        return 1
    rng = random.Random(args.seed)
    seeds = [rng.randrange(1 << 30) for _ in range(args.runs)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        faults = [f for f in pool.map(lambda s: one(args.binary, s, session), seeds) if f]
    print("save soak: %d kills in a %.2f s session, %d faults" % (args.runs, session, len(faults)))
    for f in faults[:20]:
        print("  " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
