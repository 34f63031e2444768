#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts the instructions of one cli::Cli::parse_args call (build the whole tree, parse,
# convert, release) for a fixed set of command lines, with callgrind, through vesk-parse.
# Instruction counts do not move with the load of the machine as timings do.
#
# Usage: bench/instructions.sh [BIN_DIR]        (default: build/bin)
#
# Only parse_args is counted (--toggle-collect): not the program's start-up, nor the
# printing of the result. LD_BIND_NOW=1 resolves the program's library calls at start-up,
# as a long-running caller has them resolved after its first call; without it the first
# call of each library function (memcpy, memcmp, ...) would add a lookup of a few hundred
# instructions that no later parse pays. Build with the default preset (RelWithDebInfo):
# the figures are for that build.
set -euo pipefail

bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}"
exe="$bin_dir/vesk-parse"
[ -x "$exe" ] || { echo "instructions.sh: $exe not found; build the target vesk-parse first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind not found (apt-get install valgrind)" >&2; exit 2; }

work="$(mktemp -d /tmp/vesk-instructions.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# label, then the words after the program name
lines=(
  "setup|setup testid"
  "poll_all|poll myid --setup --live --psyche --timeout 1000 --session-id abc --pulse-interval 30 --once"
  "live_signoff|live signoff id yes -m done"
  "error_help_on_empty|"
  "error_unknown_subcommand|foobar"
)
list_words=()
for ((i = 0; i < 1000; i++)); do list_words+=("w$i"); done

count() {  # label, words...: prints the label and the instructions per call
  local label="$1"
  shift
  local out="$work/$label.out"
  LD_BIND_NOW=1 valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='*cli::Cli::parse_args*' "$exe" "$@" >/dev/null 2>"$work/$label.log" || true
  [ -s "$out" ] || { echo "instructions.sh: callgrind failed for $label:" >&2; cat "$work/$label.log" >&2; exit 1; }
  local total calls
  total="$(sed -n 's/^totals: *//p' "$out")"
  # The calls of parse_args itself, from the call records of its caller, main.
  calls="$(awk '/^cfn=.*cli::Cli::parse_args/ {getline; print $1}' "$out" | sed 's/calls=//' | head -1)"
  calls="${calls:-1}"
  printf '%-28s %9d instructions per call\n' "$label" "$((total / calls))"
}

for entry in "${lines[@]}"; do
  label="${entry%%|*}"
  words="${entry#*|}"
  # shellcheck disable=SC2086  # the words are split on purpose
  count "$label" $words
done
count "list_1000_words" new-alarm selfid 120 "${list_words[@]}"
