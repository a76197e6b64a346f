#!/usr/bin/env python3
"""Runs two builds of a bench in turn, round after round, and compares them.

  bench/interleave.py ROUNDS BEFORE AFTER [METRIC ...] -- [BENCH ARGS ...]

BEFORE and AFTER are the two binaries of one bench. Each round runs BEFORE
then AFTER (the next round AFTER first, and so on), so a machine that speeds
up or slows down moves both alike. A metric is "time" (the benchmark's own
time) or the name of one of its counters; without any, "time". Printed per
benchmark and metric: min and median over the rounds of each side, and
after over before for both.
"""
import json
import statistics
import subprocess
import sys


def run(binary, args):
    out = subprocess.run([binary, "--benchmark_format=json", *args], capture_output=True, text=True)
    if out.returncode != 0:
        sys.stderr.write(out.stderr[-2000:])
        sys.exit(f"{binary} exited with {out.returncode}")
    result = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{binary}: {b['name']}: {b.get('error_message')}")
        values = {k: v for k, v in b.items() if isinstance(v, (int, float))}
        values["time"] = b["real_time"]
        result[b["name"]] = values
    return result


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[: argv.index("--")]
    rounds, before, after, metrics = int(argv[0]), argv[1], argv[2], argv[3:] or ["time"]
    seen = {"before": {}, "after": {}}
    for r in range(rounds):
        order = [("before", before), ("after", after)]
        for side, binary in order if r % 2 == 0 else reversed(order):
            for name, values in run(binary, extra).items():
                for m in metrics:
                    if m in values:
                        seen[side].setdefault((name, m), []).append(values[m])
    print(f"{'benchmark':58} {'metric':22} {'before min':>10} {'median':>10} {'after min':>10} {'median':>10}"
          f" {'min a/b':>8} {'med a/b':>8}")
    for key in sorted(seen["before"], key=lambda k: list(seen["before"]).index(k)):
        b, a = seen["before"][key], seen["after"].get(key)
        if not a:
            continue
        bm, bd, am, ad = min(b), statistics.median(b), min(a), statistics.median(a)
        print(f"{key[0]:58} {key[1]:22} {bm:10.3f} {bd:10.3f} {am:10.3f} {ad:10.3f}"
              f" {am / bm if bm else 0:8.2f} {ad / bd if bd else 0:8.2f}")


if __name__ == "__main__":
    main()
