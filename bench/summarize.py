#!/usr/bin/env python3
"""Turns parse_bench's JSON output into the figures of the Performance section.

Usage:
  build/bin/parse_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_out=bench.json --benchmark_out_format=json
  python3 bench/summarize.py bench.json [--table]

Pairs parse_args/<vector> with cli11/<vector>, takes the median over the 42 parsing
vectors of each side, their ratio, the allocations, the per-word cost of list_words,
and checks them against the targets. With repetitions, each benchmark's own median
is used; without, its single run. Times are CPU times unless --real is given: on a
machine shared with other work the wall time also counts the waits for a core, while
on a quiet one the two agree. Standard library only.
"""

import json
import statistics
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

TARGET_MEDIAN_NS = 2000.0
TARGET_RATIO = 60.0
TARGET_FLATNESS = 0.25
ERROR_LABELS = ("vesk", "foobar", "missing_positional", "bad_number")


def load(path):
    """name -> {time_ns, cpu_ns, counters...}: the median aggregate where present."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs, medians = {}, {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            runs[b.get("run_name", b["name"])] = {"error": b.get("error_message", "error")}
            continue
        entry = dict(b)
        scale = TO_NS[b.get("time_unit", "ns")]
        entry["time_ns"] = b["real_time"] * scale
        entry["cpu_ns"] = b["cpu_time"] * scale
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = entry
        else:
            runs.setdefault(name, entry)
    runs.update(medians)
    return data.get("context", {}), runs


def fmt_ns(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.0f} ns"


def verdict(ok):
    return "met" if ok else "MISSED"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    context, runs = load(argv[1])
    show_table = "--table" in argv[2:]
    clock = "time_ns" if "--real" in argv[2:] else "cpu_ns"

    errors = {n: r["error"] for n, r in runs.items() if "error" in r}
    for name, message in sorted(errors.items()):
        print(f"error state: {name}: {message}")

    labels = [n.split("/", 1)[1] for n in runs if n.startswith("parse_args/")]
    parsing = [l for l in labels if l not in ERROR_LABELS]
    failing = [l for l in labels if l in ERROR_LABELS]

    def side(prefix, label):
        r = runs.get(f"{prefix}/{label}")
        return None if r is None or "error" in r else r

    if show_table:
        print(f"{'vector':40} {'parse_args':>11} {'allocs':>6} {'cli11':>11} {'allocs':>7} {'ratio':>6}")
        for label in parsing + failing:
            ours, peer = side("parse_args", label), side("cli11", label)
            if ours is None:
                continue
            line = f"{label:40} {fmt_ns(ours[clock]):>11} {ours.get('allocs', 0):6.1f}"
            if peer is not None:
                line += (f" {fmt_ns(peer[clock]):>11} {peer.get('allocs', 0):7.0f}"
                         f" {peer[clock] / ours[clock]:6.0f}x")
            print(line)
        print()

    ours = [side("parse_args", l) for l in parsing]
    ours = [r for r in ours if r is not None]
    peers = [side("cli11", l) for l in parsing]
    peers = [r for r in peers if r is not None]

    load_note = ""
    if context.get("load_avg"):
        load_note = f" (load average at start: {', '.join(f'{x:.2f}' for x in context['load_avg'])})"
    print(f"{'CPU' if clock == 'cpu_ns' else 'wall'} times; "
          f"host: {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, "
          f"Google Benchmark library built as {context.get('library_build_type', '?')}{load_note}")

    timed = [r for r in ours + peers]
    if timed:
        stretch = statistics.median(r["time_ns"] / r["cpu_ns"] for r in timed if r["cpu_ns"] > 0)
        print(f"wall time / CPU time, median over the parse benchmarks: {stretch:.2f}"
              f"{' (the machine was busy: other work held the cores)' if stretch > 1.1 else ''}")

    if ours:
        ours_median = statistics.median(r[clock] for r in ours)
        allocs = [r.get("allocs", 0.0) for r in ours]
        print(f"parse_args: median {fmt_ns(ours_median)} over {len(ours)} vectors "
              f"(min {fmt_ns(min(r[clock] for r in ours))}, "
              f"max {fmt_ns(max(r[clock] for r in ours))}); "
              f"allocs per parse: median {statistics.median(allocs):g}, max {max(allocs):g}, "
              f"{sum(1 for a in allocs if a == 0)} of {len(allocs)} vectors with none")
        print(f"  target median <= {fmt_ns(TARGET_MEDIAN_NS)}: {verdict(ours_median <= TARGET_MEDIAN_NS)}")
    if ours and peers:
        peer_median = statistics.median(r[clock] for r in peers)
        peer_allocs = statistics.median(r.get("allocs", 0.0) for r in peers)
        ratio = peer_median / ours_median
        per_vector = [side("cli11", l)[clock] / side("parse_args", l)[clock]
                      for l in parsing if side("cli11", l) and side("parse_args", l)]
        print(f"cli11: median {fmt_ns(peer_median)} over {len(peers)} vectors; "
              f"allocs per build and parse: median {peer_allocs:g}")
        print(f"ratio of medians: {ratio:.0f}x (per vector: min {min(per_vector):.0f}x, "
              f"median {statistics.median(per_vector):.0f}x, max {max(per_vector):.0f}x)")
        print(f"  target >= {TARGET_RATIO:.0f}x: {verdict(ratio >= TARGET_RATIO)}")

    for label in failing:
        o, p = side("parse_args", label), side("cli11", label)
        if o is None:
            continue
        line = f"error vector {label}: parse_args {fmt_ns(o[clock])}, {o.get('allocs', 0):g} allocs"
        if p is not None:
            line += f"; cli11 {fmt_ns(p[clock])}, {p.get('allocs', 0):g} allocs"
        print(line)

    tree = runs.get("build_tree")
    if tree and "error" not in tree:
        print(f"build_tree: {fmt_ns(tree[clock])}, {tree.get('allocs', 0):g} allocs")
        print(f"  target no allocation in building: {verdict(tree.get('allocs', 0) == 0)}")

    for name in sorted(n for n in runs if n.startswith("render/")):
        r = runs[name]
        if "error" in r:
            continue
        rate = r.get("bytes_per_second")
        rate_text = f", {rate / 1e6:.0f} MB/s" if rate else ""
        print(f"{name}: {fmt_ns(r[clock])}{rate_text}, {r.get('allocs', 0):g} allocs")

    for prefix in ("list_words", "list_words_floor"):
        words = {}
        for name, r in runs.items():
            if name.startswith(prefix + "/") and "error" not in r and "per_word" in r:
                words[int(name.split("/")[1])] = r
        if not words:
            continue
        for n in sorted(words):
            r = words[n]
            print(f"{prefix}/{n}: {fmt_ns(r[clock])}, {r['per_word'] * 1e9:.1f} ns/word, "
                  f"{r.get('allocs', 0):g} allocs")
        flat = [words[n]["per_word"] for n in sorted(words) if 1000 <= n <= 1000000]
        if len(flat) >= 2:
            spread = max(flat) / min(flat) - 1
            target = (f": target within {TARGET_FLATNESS:.0%}: {verdict(spread <= TARGET_FLATNESS)}"
                      if prefix == "list_words" else " (reference)")
            print(f"  {prefix}: per-word cost from 1,000 to 1,000,000 words varies by "
                  f"{spread:.0%}{target}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
