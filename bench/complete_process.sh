#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times one whole Tab round trip, as the bash script makes it (vesk-parse started with
# VESK_COMPLETE=bash and "1 poll --", answering "nofiles" and the long options of poll),
# against an empty C program (the least any program costs to start) and an empty C++
# program, all built the same way, with hyperfine in one run, and prints the medians
# and the ratio of the round trip to the empty C program. Builds nothing.
#
# Usage: bench/complete_process.sh [BIN_DIR [OTHER_BIN_DIR]]   (default: build/bin)
#   OTHER_BIN_DIR  another build's vesk-parse, timed in the same run as complete_other
#                  (say one configured with -DVESK_STATIC_TOOL_RUNTIME=OFF)
#   RUNS=N     timed runs of each program (default 300)
#   WARMUP=N   untimed runs first (default 30)
#   OUT=FILE   where the hyperfine JSON goes (default: a temporary file, kept)
set -euo pipefail

bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}"
other_dir="${2:-}"
runs="${RUNS:-300}"
warmup="${WARMUP:-30}"
out="${OUT:-$(mktemp --suffix=.json /tmp/vesk-complete-process.XXXXXX)}"

programs=("$bin_dir/vesk-parse" "$bin_dir/empty_c" "$bin_dir/empty_main")
[ -z "$other_dir" ] || programs+=("$other_dir/vesk-parse")
for exe in "${programs[@]}"; do
  if [ ! -x "$exe" ]; then
    echo "complete_process.sh: $exe not found; build the targets vesk-parse, empty_c and empty_main first" >&2
    exit 2
  fi
done
command -v hyperfine >/dev/null || { echo "complete_process.sh: hyperfine not found (apt-get install hyperfine)" >&2; exit 2; }

# The answer must be the real one, or the timing is of an error path.
for parse in "$bin_dir/vesk-parse" ${other_dir:+"$other_dir/vesk-parse"}; do
  answer=$(VESK_COMPLETE=bash "$parse" 1 poll --)
  if [ "$(head -n 1 <<<"$answer")" != nofiles ] || ! grep -qx -- --timeout <<<"$answer"; then
    echo "complete_process.sh: $parse did not answer the request with the options of poll:" >&2
    echo "$answer" >&2
    exit 2
  fi
done

other=()
[ -z "$other_dir" ] || other=(--command-name complete_other "$other_dir/vesk-parse 1 poll --")

# The variable is set for hyperfine itself, so every program starts with the very same
# environment and none goes through `env`: the script runs vesk-parse directly with the
# variable set, and the empty programs ignore it. --shell=none: no shell start-up in the
# figures, which would swamp a ~1 ms program.
VESK_COMPLETE=bash hyperfine --shell=none --warmup "$warmup" --runs "$runs" --export-json "$out" \
  --command-name complete "$bin_dir/vesk-parse 1 poll --" \
  "${other[@]}" \
  --command-name empty_main "$bin_dir/empty_main" \
  --command-name empty_c "$bin_dir/empty_c"

python3 "$(dirname "$0")/medians.py" "$out" complete empty_c 1.3 \
  ${other_dir:+complete_other} empty_main
echo "hyperfine JSON: $out"
