#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns parse_bench's JSON output into the figures of the Performance section.

Usage:
  build/bin/parse_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_out=bench.json --benchmark_out_format=json
  python3 bench/summarize.py bench.json [--table] [--real] [--svg PATH]

Pairs parse_args/<vector> with cli11/<vector>, takes the median over the 42 parsing
vectors of each side, their ratio, the allocations, the per-word cost of list_words,
and checks them against the targets. With repetitions, each benchmark's own median
is used; without, its single run. Times are CPU times unless --real is given: on a
machine shared with other work the wall time also counts the waits for a core, while
on a quiet one the two agree. Standard library only, except that --svg PATH also draws
the per-vector times of both sides on a log scale, which needs matplotlib
(python3-matplotlib).
"""

import json
import statistics
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

TARGET_MEDIAN_NS = 1000.0
TARGET_RATIO = 150.0
TARGET_FLATNESS = 0.25
TARGET_BUILD_NS = 500.0
# `vesk` alone fails with the root's whole help: the error path's budget.
TARGET_HELP_ON_EMPTY_NS = 3000.0
TARGET_HELP_ON_EMPTY_ALLOCS = 34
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


def write_svg(path, rows, clock, context):
    """Draws one row per vector, ours against CLI11's, on a log time axis.

    rows: (label, is_error, ours_ns, peer_ns or None), in the order to draw from the top.
    Returns the exit status: 2 when matplotlib is missing, 1 when there is nothing to draw.
    """
    try:
        # Imported here so that the summary itself keeps to the standard library.
        import matplotlib
        from matplotlib.figure import Figure
        from matplotlib.ticker import FuncFormatter, LogLocator, NullFormatter
    except ImportError:
        print(f"--svg needs matplotlib, which {sys.executable} cannot import: "
              f"install python3-matplotlib (Debian) and run this with the system python3",
              file=sys.stderr)
        return 2
    # A fixed salt makes the ids in the file the same on every run, and text stays text
    # (no glyph outlines) so the file stays small.
    matplotlib.rcParams["svg.hashsalt"] = "vesk-parse-bench"
    matplotlib.rcParams["svg.fonttype"] = "none"

    if not rows:
        print("--svg: no parse_args/<vector> results to draw", file=sys.stderr)
        return 1
    ratios = [p / o for _, failing, o, p in rows if not failing and p is not None]
    title = "parse_args vs CLI11, per vector"
    if ratios:
        title += f" (median ratio {statistics.median(ratios):.0f}x)"
    clock_name = "CPU time" if clock == "cpu_ns" else "wall time"
    subtitle = (f"{clock_name} per build, parse and convert; "
                f"run of {context.get('date', '?')[:10]}, {context.get('num_cpus', '?')} CPUs "
                f"at {context.get('mhz_per_cpu', '?')} MHz")

    # A Figure without pyplot never touches an interactive backend.
    fig = Figure(figsize=(8, 11), layout="constrained")
    # Room at the edges: a viewer's fallback font may set the text a little wider.
    fig.get_layout_engine().set(w_pad=0.1, h_pad=0.1)
    ax = fig.add_subplot()
    ys = list(range(len(rows)))
    ax.scatter([o / 1e3 for _, _, o, _ in rows], ys, s=18, color="tab:blue", zorder=2,
               label="parse_args/<vector>: vesk on cmdline")
    paired = [(y, o, p) for y, (_, _, o, p) in zip(ys, rows) if p is not None]
    if paired:
        ax.scatter([p / 1e3 for _, _, p in paired], [y for y, _, _ in paired], s=18,
                   color="tab:orange", marker="s", zorder=2,
                   label="cli11/<vector>: same grammar in CLI11")
    for y, o, p in paired:
        ax.plot([o / 1e3, p / 1e3], [y, y], color="0.75", linewidth=0.8, zorder=1)

    ax.set_yticks(ys, [label + (" (error)" if failing else "") for label, failing, _, _ in rows],
                  fontsize=7)
    for tick, (_, failing, _, _) in zip(ax.get_yticklabels(), rows):
        if failing:
            tick.set_color("tab:red")
    ax.set_ylim(len(rows) - 0.5, -0.5)
    if paired:
        # Each row's ratio as a tick label on the right, so the layout makes room for it.
        right = ax.twinx()
        right.set_ylim(ax.get_ylim())
        right.set_yticks([y for y, _, _ in paired], [f"{p / o:.0f}x" for _, o, p in paired],
                         fontsize=7, color="0.35")
        right.tick_params(axis="y", length=0)
        right.set_ylabel("ratio cli11 / parse_args", fontsize=8, color="0.35")
    # A line above the error group, unless it is all there is.
    first_error = next((y for y, row in zip(ys, rows) if row[1]), 0)
    if first_error > 0:
        ax.axhline(first_error - 0.5, color="0.5", linewidth=0.6, linestyle="--")

    ax.set_xscale("log")
    ax.xaxis.set_major_locator(LogLocator(subs=(1, 2, 5)))
    ax.xaxis.set_major_formatter(FuncFormatter(lambda x, _: f"{x:g}"))
    ax.xaxis.set_minor_formatter(NullFormatter())
    ax.set_xlabel(f"{clock_name} per parse (µs, log scale)")
    ax.grid(axis="x", which="major", color="0.9", linewidth=0.6)
    ax.set_axisbelow(True)
    ax.set_title(f"{title}\n{subtitle}", fontsize=10)
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.035), ncol=2, fontsize=8,
              frameon=False)
    # No date in the file, so a rerun on the same JSON gives the same bytes.
    fig.savefig(path, format="svg", metadata={"Date": None})
    return 0


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    context, runs = load(argv[1])
    show_table = "--table" in argv[2:]
    svg_path = None
    if "--svg" in argv[2:]:
        at = argv.index("--svg", 2)
        if at + 1 >= len(argv):
            print(__doc__, file=sys.stderr)
            return 2
        svg_path = argv[at + 1]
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
        if label == "vesk":
            ok = o[clock] <= TARGET_HELP_ON_EMPTY_NS and o.get("allocs", 0) <= TARGET_HELP_ON_EMPTY_ALLOCS
            print(f"  target <= {fmt_ns(TARGET_HELP_ON_EMPTY_NS)} and <= "
                  f"{TARGET_HELP_ON_EMPTY_ALLOCS} allocs: {verdict(ok)}")

    tree = runs.get("build_tree")
    if tree and "error" not in tree:
        print(f"build_tree: {fmt_ns(tree[clock])}, {tree.get('allocs', 0):g} allocs")
        print(f"  target <= {fmt_ns(TARGET_BUILD_NS)} and no allocation: "
              f"{verdict(tree[clock] <= TARGET_BUILD_NS and tree.get('allocs', 0) == 0)}")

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

    if svg_path:
        # Parsing vectors sorted by our time, then the error vectors as their own group.
        rows = []
        for group, is_error in ((parsing, False), (failing, True)):
            group_rows = []
            for label in group:
                o, p = side("parse_args", label), side("cli11", label)
                if o is not None:
                    group_rows.append((label, is_error, o[clock], None if p is None else p[clock]))
            rows += sorted(group_rows, key=lambda row: row[2])
        status = write_svg(svg_path, rows, clock, context)
        if status:
            return status
        print(f"wrote {svg_path}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
