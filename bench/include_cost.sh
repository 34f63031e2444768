#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a user's build pays for including us: the compile time of a file that only
# includes one header, for each public header and umbrella, against a file with the
# standard headers ours build on, with CLI11's header as the peer, all in one run; then
# the stripped size a small program on the engine adds over an empty one, against the
# same program on CLI11.
#
#   bench/include_cost.sh [build-dir] [runs]      (defaults: build, 7)
#
# Times are the compiler's CPU time (user + system), the median of `runs` compiles;
# the files take turns, so a change in the machine's load falls on all of them alike.
# CXX and CXXFLAGS are honoured (default g++, -std=c++23 -O2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
cxx=${CXX:-g++}
read -r -a flags <<<"${CXXFLAGS:--std=c++23 -O2}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# label|text of the file
subjects=("standard basics|$(printf '#include <%s>\n' string vector expected span string_view optional)")
subjects+=("<vesk/cmdline/parse.h> (define and parse)|#include <vesk/cmdline/parse.h>")
subjects+=("<vesk/cmdline/cmdline.h> (everything)|#include <vesk/cmdline/cmdline.h>")
for h in "$root"/include/vesk/*/*.h; do
  rel=${h#"$root/include/"}
  case $rel in vesk/cmdline/parse.h | vesk/cmdline/cmdline.h) continue ;; esac
  subjects+=("<$rel>|#include <$rel>")
done
have_cli11=0
if [ -f /usr/include/CLI/CLI.hpp ]; then
  have_cli11=1
  subjects+=("<CLI/CLI.hpp> (CLI11, the peer)|#include <CLI/CLI.hpp>")
fi

n=${#subjects[@]}
for ((i = 0; i < n; i++)); do
  printf '%s\nint main() {}\n' "${subjects[i]#*|}" >"$work/tu$i.cpp"
  : >"$work/times$i"
done
cpu_seconds() {  # compile one file, print its CPU time
  /usr/bin/time -f '%U %S' -o "$work/t" "$cxx" "${flags[@]}" -I"$root/include" \
    -c "$1" -o /dev/null
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/t"
}
for ((r = 0; r < runs; r++)); do
  for ((i = 0; i < n; i++)); do cpu_seconds "$work/tu$i.cpp" >>"$work/times$i"; done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

base=$(median "$work/times0")
echo "Compile time of a file that only includes the header ($cxx ${flags[*]}, median of $runs, CPU seconds)"
echo
echo "| header | time | × standard basics |"
echo "|---|---|---|"
for ((i = 0; i < n; i++)); do
  m=$(median "$work/times$i")
  awk -v l="${subjects[i]%%|*}" -v m="$m" -v b="$base" \
    'BEGIN { printf "| `%s` | %.2f s | %.2f |\n", l, m, m / b }'
done

# Binary size: each program built and linked as a user's would be (static libraries of
# the build, -O2, stripped), less the empty program.
[ -f "$build/src/cmdline/libvesk_cmdline.a" ] || { echo "no $build/src/cmdline/libvesk_cmdline.a: build first for the sizes"; exit 0; }
size_of() { strip -o "$1.s" "$1" && stat -c %s "$1.s"; }
"$cxx" "${flags[@]}" "$root/bench/include_cost/empty.cpp" -o "$work/empty"
"$cxx" "${flags[@]}" -I"$root/include" "$root/bench/include_cost/small_vesk.cpp" \
  "$build/src/cmdline/libvesk_cmdline.a" "$build/src/text/libvesk_text.a" -o "$work/vesk"
empty=$(size_of "$work/empty")
ours=$(size_of "$work/vesk")
echo
echo "Stripped size a small program adds over an empty one (bench/include_cost/)"
echo
echo "| program | added |"
echo "|---|---|"
echo "| on vesk::cmdline | $(((ours - empty) / 1024)) KB |"
if [ $have_cli11 = 1 ]; then
  "$cxx" "${flags[@]}" "$root/bench/include_cost/small_cli11.cpp" -o "$work/cli11"
  peer=$(size_of "$work/cli11")
  echo "| on CLI11 | $(((peer - empty) / 1024)) KB |"
fi
