#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every public header, included by a user's program under strict warnings made errors,
# as C++20 and as C++23, with one compiler: a warning in our headers would stop the build
# of a project that sets these flags.
#   strict_headers.sh INCLUDE_DIR GENERATED_INCLUDE_DIR STD_EXPECTED CXX [FLAG...]
# STD_EXPECTED is 1 where vesk::expected is std::expected: then a C++20 program must stop
# with the header's own message instead.
set -euo pipefail
include=$1 generated=$2 std_expected=$3 cxx=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every header, the generated ones too, in a fixed order.
(cd "$include" && find vesk -name '*.h' | LC_ALL=C sort) >"$work/list"
(cd "$generated" && find vesk -name '*.h' | LC_ALL=C sort) >>"$work/list"
sed 's/.*/#include <&>/' "$work/list" >"$work/all.cpp"
echo 'int main() {}' >>"$work/all.cpp"
echo "$(wc -l <"$work/list") headers"

flags=(-Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wold-style-cast -Werror
       -I"$include" -I"$generated" "$@")
status=0
for std in 20 23; do
  if "$cxx" -std=c++$std "${flags[@]}" -fsyntax-only "$work/all.cpp" 2>"$work/err"; then
    if [ "$std_expected" = 1 ] && [ "$std" = 20 ]; then
      echo "C++20: compiled, though vesk::expected is std::expected here" >&2
      status=1
    else
      echo "C++$std: clean"
    fi
  elif [ "$std_expected" = 1 ] && [ "$std" = 20 ] &&
       grep -q 'This vesk was built to use std::expected' "$work/err"; then
    echo "C++20: refused with the header's message, as it must be where vesk::expected is std::expected"
  else
    echo "C++$std: not clean:" >&2
    head -n 40 "$work/err" >&2
    status=1
  fi
done
exit $status
