#!/usr/bin/env bash
# Times one whole Tab round trip, as the bash script makes it (vesk-parse started with
# VESK_COMPLETE=bash and "1 poll --", answering "nofiles" and the long options of poll),
# against an empty C++ program built the same way, with hyperfine, and prints both
# medians and their ratio. Builds nothing.
#
# Usage: bench/complete_process.sh [BIN_DIR]        (default: build/bin)
#   RUNS=N     timed runs of each program (default 300)
#   WARMUP=N   untimed runs first (default 30)
#   OUT=FILE   where the hyperfine JSON goes (default: a temporary file, kept)
set -euo pipefail

bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}"
runs="${RUNS:-300}"
warmup="${WARMUP:-30}"
out="${OUT:-$(mktemp --suffix=.json /tmp/vesk-complete-process.XXXXXX)}"

for exe in vesk-parse empty_main; do
  if [ ! -x "$bin_dir/$exe" ]; then
    echo "complete_process.sh: $bin_dir/$exe not found; build the targets vesk-parse and empty_main first" >&2
    exit 2
  fi
done
command -v hyperfine >/dev/null || { echo "complete_process.sh: hyperfine not found (apt-get install hyperfine)" >&2; exit 2; }

# The answer must be the real one, or the timing is of an error path.
answer=$(VESK_COMPLETE=bash "$bin_dir/vesk-parse" 1 poll --)
if [ "$(head -n 1 <<<"$answer")" != nofiles ] || ! grep -qx -- --timeout <<<"$answer"; then
  echo "complete_process.sh: vesk-parse did not answer the request with the options of poll:" >&2
  echo "$answer" >&2
  exit 2
fi

# The variable is set for hyperfine itself, so both programs start with the very same
# environment and neither goes through `env`: the script runs vesk-parse directly with
# the variable set, and empty_main ignores it. --shell=none: no shell start-up in the
# figures, which would swamp a ~1 ms program.
VESK_COMPLETE=bash hyperfine --shell=none --warmup "$warmup" --runs "$runs" --export-json "$out" \
  --command-name complete "$bin_dir/vesk-parse 1 poll --" \
  --command-name empty_main "$bin_dir/empty_main"

python3 "$(dirname "$0")/medians.py" "$out" complete empty_main 1.5
echo "hyperfine JSON: $out"
