#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the median of hyperfine commands and the ratio of one to a baseline against a target.

Usage: medians.py HYPERFINE_JSON NAME BASELINE TARGET [OTHER...]

Each OTHER (another command of the same run) gets its median and its ratio to the
baseline too, with no target. The mean CPU time (user + system) of each is printed
beside its median: on a loaded machine it moves less than the wall time.
"""
import json
import statistics
import sys

path, name, baseline, target = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
others = sys.argv[5:]
results = {r["command"]: r for r in json.load(open(path))["results"]}
med = {n: statistics.median(r["times"]) for n, r in results.items()}
for n in (name, *others, baseline):
    r = results[n]
    print(f"{n}: median {med[n] * 1e3:.3f} ms over {len(r['times'])} runs "
          f"(CPU user + system, mean: {(r['user'] + r['system']) * 1e3:.2f} ms)")
ratio = med[name] / med[baseline]
verdict = "met" if ratio <= target else "MISSED"
print(f"ratio {name} / {baseline}: {ratio:.2f} (target <= {target:g}: {verdict})")
for n in others:
    print(f"ratio {n} / {baseline}: {med[n] / med[baseline]:.2f}")
