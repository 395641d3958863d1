"""The balance harness: fixed strategies and the autoplay bot play single matches through the real
game binary, headless, over many seeds, on every fight of every ladder, and a table per fight of the
ladder (1 to 4) says how they fared.

Each match starts at its fight's scene from a store holding the "AttackTime" that the ladder has
reached there (2.5, 1.7, 0.9, 0.1) and ends when its result screen shows. Run from the project root
after a build:
    python3 -m tools.balance.balance [--seeds N] [--ladders abcde] [--fights 1234]
                                     [--strategies a,b,...] [--bot-seeds N] [--jobs 4] [--markdown FILE] [--check]
                                     [--set OVERRIDE]...
--bot-seeds plays the autoplay bot over more seeds than the fixed strategies (its steps from fight to
fight are a few matches in 16 wide); --set passes a field override to every run (to try a value
before it goes into the scenes); --check exits 1 when a target fails (see check() below); --markdown
writes the tables as markdown.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

from . import strategies

ATTACK_TIME = {1: 2.5, 2: 1.7, 3: 0.9, 4: 0.1}
MATCH_SECONDS = 240  # three full rounds with their intros and banners fit well inside
PLAYER, OPPONENT = "Fighters/Player", "Fighters/Opponent"


def run_match(binary, root, ladder, fight, strategy, seed, sets=()):
    """One match; returns what the trace says about it."""
    with tempfile.TemporaryDirectory(prefix="kl-balance-") as tmp:
        prefs = os.path.join(tmp, "prefs.json")
        with open(prefs, "w") as f:
            json.dump({"version": 1, "int": {"Sound": 0}, "float": {"AttackTime": ATTACK_TIME[fight]}, "string": {}}, f)
        trace = os.path.join(tmp, "trace.jsonl")
        args = [binary, "--headless", "--root", root, "--scene", "Level%s%d" % (ladder, fight - 1), "--seed", str(seed),
                "--seconds", str(MATCH_SECONDS), "--matches", "1", "--prefs", prefs, "--trace", trace]
        for s in sets:
            args += ["--set", s]
        script = strategies.script(strategy, MATCH_SECONDS)
        if script is None:
            args.append("--autoplay")
        else:
            path = os.path.join(tmp, "input.txt")
            with open(path, "w") as f:
                f.write(script)
            args += ["--input", path]
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr.strip()[-400:]))
        with open(trace) as f:
            events = [json.loads(line) for line in f]
    return read_match(events)


def read_match(events):
    """Rounds (who won, how long), hits given and taken, and the match's result. A round's length
    runs from its scene load: the fighters are free from the first frame, under the round intro."""
    rounds, loaded = [], None
    given = taken = 0
    result = None
    for e in events:
        kind = e["event"]
        if kind == "scene":
            loaded = e["time"]
        elif kind == "hit" and result is None:
            if e["target"] == OPPONENT:
                given += 1
            elif e["target"] == PLAYER:
                taken += 1
        elif kind == "prefs" and result is None:
            if e["key"] in ("Win", "Lose") and e["value"] > 0 and loaded is not None:
                rounds.append((e["key"] == "Win", e["time"] - loaded))
            elif e["key"] == "LvlCompleteAdCallDB" and e["value"] == 1:
                result = True
            elif e["key"] == "LvlFailedAdCallDB" and e["value"] == 1:
                result = False
    return {"won": bool(result), "decided": result is not None, "rounds": rounds, "given": given, "taken": taken}


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def summarise(matches):
    """Figures of one strategy on one fight, over its matches."""
    n = len(matches)
    won = sum(m["won"] for m in matches)
    won_rounds = [length for m in matches for w, length in m["rounds"] if w]
    all_rounds = [length for m in matches for _, length in m["rounds"]]
    return {
        "matches": n, "won": won, "rate": won / n if n else 0.0,
        "clean": sum(1 for m in matches if m["won"] and m["taken"] == 0),
        "round": median(all_rounds), "won_round": median(won_rounds),
        "given": statistics.mean(m["given"] for m in matches) if n else 0.0,
        "taken": statistics.mean(m["taken"] for m in matches) if n else 0.0,
        "undecided": sum(1 for m in matches if not m["decided"]),
    }


# The targets, for every ladder: what no fixed strategy may do, what idle must do, and the bot's steps.
def check(results, ladders, fights, names):
    failures = []
    for ladder in ladders:
        for fight in fights:
            for name in names:
                s = results[(name, ladder, fight)]
                if name == "autoplay":
                    continue
                if name == "idle" and s["won"] > 0:
                    failures.append("%s fight %d: idle won %d" % (ladder, fight, s["won"]))
                if fight >= 3 and s["rate"] > 0.2:
                    failures.append("%s fight %d: %s won %.0f%%" % (ladder, fight, name, 100 * s["rate"]))
                if s["clean"] > 0:
                    failures.append("%s fight %d: %s won %d without a hit taken" % (ladder, fight, name, s["clean"]))
        if "autoplay" in names and len(fights) > 1:
            rates = [results[("autoplay", ladder, f)]["rate"] for f in fights]
            if any(b > a for a, b in zip(rates, rates[1:])):
                failures.append("%s: the bot's win rate does not fall fight by fight: %s" %
                                (ladder, " ".join("%.0f%%" % (100 * r) for r in rates)))
    if "autoplay" in names:
        for fight in fights:
            won = [length for ladder in ladders for m in results[("autoplay", ladder, fight, "raw")]
                   for w, length in m["rounds"] if w]
            if won and median(won) < 15:
                failures.append("fight %d: the bot's won rounds last %.1f s (median)" % (fight, median(won)))
    return failures


def table(results, ladders, fight, names):
    head = ("| strategy | won | worst ladder | won without a hit | round s | bot's won round s | hits given | hits taken |\n"
            "|---|---|---|---|---|---|---|---|\n")
    rows = []
    for name in names:
        per = [results[(name, l, fight)] for l in ladders]
        pooled = summarise([m for l in ladders for m in results[(name, l, fight, "raw")]])
        worst = max(per, key=lambda s: s["rate"])
        worst_ladder = ladders[per.index(worst)]
        rows.append("| %s | %d/%d (%.0f%%) | %s %.0f%% | %d | %.1f | %s | %.1f | %.1f |" % (
            name, pooled["won"], pooled["matches"], 100 * pooled["rate"], worst_ladder, 100 * worst["rate"],
            pooled["clean"], pooled["round"],
            "%.1f" % pooled["won_round"] if name == "autoplay" and pooled["won"] else "–",
            pooled["given"], pooled["taken"]))
    return "Fight %d (AttackTime %s)\n\n%s%s\n" % (fight, ATTACK_TIME[fight], head, "\n".join(rows))


def bot_by_ladder(results, ladders, fights):
    """The autoplay bot's share of matches won, ladder by ladder and fight by fight."""
    head = "| ladder | " + " | ".join("fight %d" % f for f in fights) + " |\n|---|" + "---|" * len(fights) + "\n"
    rows = ["| %s | %s |" % (l, " | ".join("%.0f%%" % (100 * results[("autoplay", l, f)]["rate"]) for f in fights))
            for l in ladders]
    return "The autoplay bot by ladder\n\n%s%s\n" % (head, "\n".join(rows))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", default=os.path.join(root, "build", "kickline"))
    p.add_argument("--root", default=root)
    p.add_argument("--seeds", type=int, default=16)  # a ladder's rate moves 1/16 a match
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--bot-seeds", type=int, help="seeds for the autoplay bot (default: --seeds)")
    p.add_argument("--ladders", default="abcde")
    p.add_argument("--fights", default="1234")
    p.add_argument("--strategies", default=",".join(strategies.NAMES))
    p.add_argument("--jobs", type=int, default=4)  # at most 8: the machine is shared
    p.add_argument("--markdown")
    p.add_argument("--check", action="store_true")
    p.add_argument("--set", action="append", default=[], help="a field override for every run (kickline --set)")
    a = p.parse_args()
    names = a.strategies.split(",")
    for n in names:
        if n not in strategies.NAMES:
            p.error("unknown strategy %r (known: %s)" % (n, ", ".join(strategies.NAMES)))
    ladders, fights = list(a.ladders), [int(f) for f in a.fights]
    seeds = range(a.first_seed, a.first_seed + a.seeds)
    bot_seeds = range(a.first_seed, a.first_seed + (a.bot_seeds or a.seeds))
    jobs = [(l, f, n, s) for l in ladders for f in fights for n in names
            for s in (bot_seeds if n == "autoplay" else seeds)]
    raw = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 8))) as pool:
        futures = {pool.submit(run_match, a.binary, a.root, *job, sets=a.set): job for job in jobs}
        for fut in concurrent.futures.as_completed(futures):
            l, f, n, s = futures[fut]
            raw.setdefault((n, l, f), []).append((s, fut.result()))
    results = {}
    for (n, l, f), ms in raw.items():
        ms = [m for _, m in sorted(ms, key=lambda x: x[0])]
        results[(n, l, f, "raw")] = ms
        results[(n, l, f)] = summarise(ms)
    bot_note = ", the bot %d..%d" % (bot_seeds[0], bot_seeds[-1]) if "autoplay" in names and bot_seeds != seeds else ""
    out = ["Ladders %s, seeds %d..%d%s, one match each.\n" % ("".join(ladders), seeds[0], seeds[-1], bot_note)]
    for f in fights:
        out.append(table(results, ladders, f, names))
    if "autoplay" in names:
        out.append(bot_by_ladder(results, ladders, fights))
    failures = check(results, ladders, fights, names)
    out.append("Targets: " + ("all hold" if not failures else "%d fail\n- " % len(failures) + "\n- ".join(failures)) + "\n")
    text = "\n".join(out)
    print(text)
    if a.markdown:
        with open(a.markdown, "w") as f:
            f.write(text)
    undecided = sum(results[k]["undecided"] for k in results if len(k) == 3)
    if undecided:
        print("warning: %d matches were not decided within %d s" % (undecided, MATCH_SECONDS), file=sys.stderr)
    return 1 if a.check and failures else 0


if __name__ == "__main__":
    sys.exit(main())
