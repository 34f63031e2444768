#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The stripped size of a program on the engine against the same program on CLI11, side
# by side in one run: a program of three options (sizes/three_*.cpp) and the todo
# example (examples/todo-cli on the engine, cli11_todo.cpp on CLI11).
#
#   bench/sizes.sh [BUILD_DIR]        (default: build; its libraries must be built)
#
# The libraries are those of BUILD_DIR as a user gets them: installed into a scratch
# prefix and found with find_package(vesk). All four programs are built in one CMake
# project (sizes/CMakeLists.txt) with BUILD_DIR's compiler and standard library, the
# same compile flags (-O2 -DNDEBUG, C++20) and the same link flags, then stripped. Two
# links are measured: with -Wl,--gc-sections (what a user adds to drop what the program
# does not call) and without any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "sizes.sh: $build is not a configured build" >&2; exit 2; }
from_cache() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
cxx=$(from_cache CMAKE_CXX_COMPILER)
cxx_flags=$(from_cache CMAKE_CXX_FLAGS)
build_type=$(from_cache CMAKE_BUILD_TYPE)
library_flags=$(from_cache "CMAKE_CXX_FLAGS_${build_type^^}")
for lib in cmdline/libvesk_cmdline.a config/libvesk_config.a text/libvesk_text.a; do
  [ -f "$build/src/$lib" ] || { echo "sizes.sh: no $build/src/$lib: build the libraries first" >&2; exit 2; }
done
[ -f /usr/include/CLI/CLI.hpp ] || { echo "sizes.sh: CLI11 not found (apt-get install libcli11-dev)" >&2; exit 2; }

work=$(mktemp -d /tmp/vesk-sizes.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --component vesk_development >/dev/null

compile_flags="-O2 -DNDEBUG"
links=("-Wl,--gc-sections" "")
programs=(three todo)
for i in "${!links[@]}"; do
  cmake -S "$root/bench/sizes" -B "$work/b$i" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="$compile_flags" -DCMAKE_EXE_LINKER_FLAGS="${links[i]}" >/dev/null
  cmake --build "$work/b$i" >/dev/null
done

bytes() { strip -o "$1.stripped" "$1" && stat -c %s "$1.stripped"; }
echo "Stripped sizes: ${cxx}${cxx_flags:+ $cxx_flags}, compiled with $compile_flags (C++20), the same"
echo "link flags for both; the libraries of $build ($build_type: $library_flags),"
echo "installed and found with find_package(vesk)"
echo
echo "| program | link flags (both) | engine | CLI11 | engine / CLI11 |"
echo "|---|---|---|---|---|"
for i in "${!links[@]}"; do
  for p in "${programs[@]}"; do
    ours=$(bytes "$work/b$i/$p-engine")
    peer=$(bytes "$work/b$i/$p-cli11")
    awk -v p="$p" -v l="${links[i]:-(none)}" -v a="$ours" -v b="$peer" 'BEGIN {
      printf "| %s | `%s` | %d B (%.0f KB) | %d B (%.0f KB) | %.2f |\n", p, l, a, a / 1024, b, b / 1024, a / b }'
  done
done
