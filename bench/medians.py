#!/usr/bin/env python3
"""Prints the median of each of two hyperfine commands and their ratio against a target.

Usage: medians.py HYPERFINE_JSON NAME BASELINE TARGET
"""
import json
import statistics
import sys

path, name, baseline, target = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
results = {r["command"]: r for r in json.load(open(path))["results"]}
med = {n: statistics.median(r["times"]) for n, r in results.items()}
for n in (name, baseline):
    print(f"{n}: median {med[n] * 1e3:.3f} ms over {len(results[n]['times'])} runs")
ratio = med[name] / med[baseline]
verdict = "met" if ratio <= target else "MISSED"
print(f"ratio {name} / {baseline}: {ratio:.2f} (target <= {target:g}: {verdict})")
