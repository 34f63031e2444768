#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the harness fixture and cli_parse from a copy of this source tree in another
# folder, and checks that their reports (failures in every format, and the listings)
# are byte for byte those of the build in BUILD_DIR, apart from times and thread ids,
# and that neither names the folder it was built in.
#
# Usage: tests/harness/reports_elsewhere.sh BUILD_DIR   (a configured and built tree)
# Environment: CXX (default g++), KEEP=1 keeps the work folder.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/bin/harness_fixture" ] || [ ! -x "$1/bin/cli_parse" ]; then
  echo "usage: $0 BUILD_DIR   (a build holding bin/harness_fixture and bin/cli_parse)" >&2
  exit 64
fi
here=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT

# The same sources under a longer, different path.
copy="$work/another/place/vesk"
mkdir -p "$copy"
(cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$copy")
cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DVESK_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$copy/build" --target harness_fixture cli_parse >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
there="$copy/build"

# reports BUILD ROOT: every report of interest, times and thread ids masked.
reports() {
  local bin=$1/bin root=$2
  local cases=(pass_one fail_plain fail_assert fail_assert_eq fail_unwrap ignored_case
               status_three throw_int expect_failure_missed)
  {
    for format in pretty terse json junit; do
      echo "--- fixture, $format"
      VESK_TEST_BOOTSTRAP=1 "$bin/harness_fixture" -Z unstable-options --format "$format" \
        --test-threads 1 "${cases[@]}" 2>&1 || true
      echo "--- fixture, $format, --nocapture"
      VESK_TEST_BOOTSTRAP=1 "$bin/harness_fixture" -Z unstable-options --format "$format" \
        --test-threads 1 --nocapture fail_plain 2>&1 || true
    done
    echo "--- fixture, listing"
    VESK_TEST_BOOTSTRAP=1 "$bin/harness_fixture" -Z unstable-options --list --format json
    echo "--- cli_parse, listing"
    VESK_TEST_BOOTSTRAP=1 "$bin/cli_parse" -Z unstable-options --list --format json
    echo "--- cli_parse, run"
    "$bin/cli_parse" --test-threads 1
  } | sed -E -e 's/finished in [0-9]+\.[0-9]+s/finished in X.XXs/' \
              -e "s/(' |&apos; )\([0-9]+\)/\1(TID)/g" \
              -e 's/(exec_time":|time=")[0-9.]+/\1T/g'
  # The build folder (and the source folder above it) must appear nowhere.
  if "$bin/harness_fixture" --test-threads 1 "${cases[@]}" 2>&1 | grep -F "$root"; then
    echo "a report names $root" >&2
    return 1
  fi
}

reports "$here" "$source_dir" >"$work/here.txt"
reports "$there" "$copy" >"$work/there.txt"
grep -q 'tests/harness/fixture.cpp:' "$work/here.txt" ||
  { echo "no relative source location in the reports" >&2; exit 1; }
if ! diff -u "$work/here.txt" "$work/there.txt"; then
  echo "reports differ between a build in $source_dir and one in $copy" >&2
  exit 1
fi
echo "reports: the same from $source_dir and $copy ($(wc -l <"$work/here.txt") lines)"
