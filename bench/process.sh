#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole cli_parse run (43 cases) against an empty C++ program built the same
# way, with hyperfine, and prints both medians and their ratio. Builds nothing.
#
# Usage: bench/process.sh [BIN_DIR]        (default: build/bin)
#   RUNS=N     timed runs of each program (default 300)
#   WARMUP=N   untimed runs first (default 30)
#   OUT=FILE   where the hyperfine JSON goes (default: a temporary file, kept)
set -euo pipefail

bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}"
runs="${RUNS:-300}"
warmup="${WARMUP:-30}"
out="${OUT:-$(mktemp --suffix=.json /tmp/vesk-process.XXXXXX)}"

for exe in cli_parse empty_main; do
  if [ ! -x "$bin_dir/$exe" ]; then
    echo "process.sh: $bin_dir/$exe not found; build the targets cli_parse and empty_main first" >&2
    exit 2
  fi
done
command -v hyperfine >/dev/null || { echo "process.sh: hyperfine not found (apt-get install hyperfine)" >&2; exit 2; }

# --shell=none: no shell start-up in the figures, which would swamp a ~1 ms program.
hyperfine --shell=none --warmup "$warmup" --runs "$runs" --export-json "$out" \
  --command-name cli_parse "$bin_dir/cli_parse" \
  --command-name empty_main "$bin_dir/empty_main"

python3 "$(dirname "$0")/medians.py" "$out" cli_parse empty_main 2
echo "hyperfine JSON: $out"
