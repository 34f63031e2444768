#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What building todo's command from its records costs against the same grammar written
# as constant tables: the instructions of one build of each tree, counted with callgrind
# (only the build function, not the program's start-up). record_setup first checks that
# the two trees describe the same command line.
#
# Usage: bench/record_setup.sh [BIN_DIR]        (default: build/bin)
set -euo pipefail

bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}"
exe="$bin_dir/record_setup"
[ -x "$exe" ] || { echo "record_setup.sh: $exe not found; build the target record_setup" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "record_setup.sh: valgrind not found" >&2; exit 2; }
"$exe" || exit 1

work="$(mktemp -d /tmp/vesk-record-setup.XXXXXX)"
trap 'rm -rf "$work"' EXIT
for which in tables declared; do
  LD_BIND_NOW=1 valgrind --tool=callgrind --callgrind-out-file="$work/$which.out" \
    --toggle-collect="${which}::build*" "$exe" "$which" >/dev/null 2>"$work/$which.log" || true
  total="$(sed -n 's/^totals: *//p' "$work/$which.out")"
  printf '%-10s %9d instructions to build todo'"'"'s tree\n' "$which" "$total"
done
