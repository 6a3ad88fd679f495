#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lines per second of quatrelo-sim on a long random script: games at every level played by
random pointer moves, locks, keys, ticks and time-outs, with pauses, new games, the high-score
panel and names entered whenever a game ends in the table.

    tools/bench/sim_bench.py [--lines N] [--rounds R] [--seed S] SIM [SIM ...]

Every round runs each simulator given once on the same script, in turn, so that two builds
compared side by side share the machine's load alike. Prints each round and the median per
simulator; with two simulators also the ratio of the medians (second / first)."""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

# Every draw of the game takes a card (0 to 38) or a square (0 to 15): numbers below 16 serve
# both, so the stream never fails whatever the game draws them for.
STREAM_BATCH = 40


def script_lines(count, seed):
    rng = random.Random(seed)
    lines = ["level %d" % rng.randrange(5), "rand " + " ".join(
        str(rng.randrange(16)) for _ in range(STREAM_BATCH)), "button 0"]
    # Weighted choices of a player's actions; Esc (which ends the run), the demo and the
    # dump are left out.
    actions = (["move"] * 30 + ["release"] * 12 + ["tick"] * 20 + ["timeout"] * 6 +
               ["arrow"] * 10 + ["space"] * 4 + ["pause"] * 2 + ["rand"] * 8 + ["name"] * 2 +
               ["play"] * 2 + ["other"] * 1)
    while len(lines) < count:
        action = rng.choice(actions)
        if action == "move":
            lines.append("move %d" % rng.randrange(16))
        elif action == "release":
            lines.append("release 1")
        elif action == "tick":
            lines.append("tick")
        elif action == "timeout":
            lines.append("timeout")
        elif action == "arrow":
            lines.append("key %d" % rng.randrange(37, 41))
        elif action == "space":
            lines.append("key 32")
        elif action == "pause":
            lines += ["press 2", "key 80"]
        elif action == "rand":
            lines.append("rand " + " ".join(str(rng.randrange(16)) for _ in range(STREAM_BATCH)))
        elif action == "name":
            lines += ["name player %d" % rng.randrange(1000), "ok"]
        elif action == "play":
            lines += ["rand " + " ".join(str(rng.randrange(16)) for _ in range(STREAM_BATCH)),
                      "button 0"]
        else:
            lines += ["button 3", "level %d" % rng.randrange(5), "button 1",
                      "rand " + " ".join(str(rng.randrange(16)) for _ in range(STREAM_BATCH)),
                      "button 0"]
    return lines[:count]


def run(sim, script):
    start = time.monotonic()
    with open(script, "rb") as source:
        done = subprocess.run([sim], stdin=source, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, check=False)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (sim, done.returncode,
                                         done.stderr.decode(errors="replace")[-400:]))
    return done.stdout.count(b"\n") / seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lines", type=int, default=200000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=23)
    parser.add_argument("sims", nargs="+", metavar="SIM")
    options = parser.parse_args()
    env_note = "QT_QPA_PLATFORM=%s" % os.environ.get("QT_QPA_PLATFORM", "(unset)")
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "random.sim")
        with open(script, "w") as out:
            out.write("\n".join(script_lines(options.lines, options.seed)) + "\n")
        print("quatrelo-sim on %d random lines (seed %d), %d rounds, %s" %
              (options.lines, options.seed, options.rounds, env_note))
        rates = {sim: [] for sim in options.sims}
        for round_number in range(1, options.rounds + 1):
            for sim in options.sims:
                rates[sim].append(run(sim, script))
            print("  round %d: %s" % (round_number, ", ".join(
                "%.1f k lines/s" % (rates[sim][-1] / 1000) for sim in options.sims)))
        medians = [statistics.median(rates[sim]) for sim in options.sims]
        for sim, median in zip(options.sims, medians):
            print("median %.1f k lines/s  %s" % (median / 1000, sim))
        if len(medians) == 2:
            print("ratio of the medians (second / first): %.2f" % (medians[1] / medians[0]))


if __name__ == "__main__":
    main()
