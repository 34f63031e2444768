#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Our headers share a user's translation unit with the user's own macros. Two checks:
# 1. a program that defines F, ASSERT, CASE, CHECK, EXPECT and SKIP as macros of its own
#    includes every public header and builds warning-free, its macros intact after;
# 2. every macro a public header defines or undefines is VESK_-prefixed, so none can
#    clash with, or delete, a user's.
# The short-names header is opt-in by design (it defines ASSERT, CASE, ...): it is left
# out of the first check, and of the second but for what it undefines.
#   user_macros.sh INCLUDE_DIR GENERATED_INCLUDE_DIR STD_EXPECTED CXX [FLAG...]
set -euo pipefail
include=$(cd "$1" && pwd) generated=$(cd "$2" && pwd) std_expected=$3 cxx=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
short_names=vesk/harness/short_names.h

# An installed tree holds the generated headers beside the others: then both are one.
(cd "$include" && find vesk -name '*.h' | LC_ALL=C sort) >"$work/list"
[ "$generated" = "$include" ] ||
  (cd "$generated" && find vesk -name '*.h' | LC_ALL=C sort) >>"$work/list"
grep -vx "$short_names" "$work/list" | sed 's/.*/#include <&>/' >"$work/headers.inc"

cat >"$work/user.cpp" <<'CPP'
#define F 42
#define CASE 7
#define ASSERT(x) user_check(x)
#define CHECK(x) user_check(x)
#define EXPECT(x) user_check(x)
#define SKIP "user's"
constexpr bool user_check(bool b) { return b; }
#include "headers.inc"
static_assert(F == 42 && CASE == 7, "a header changed the user's F or CASE");
static_assert(ASSERT(true) && CHECK(true) && EXPECT(true), "a header changed a user's check");
static_assert(sizeof(SKIP) == 7, "a header changed the user's SKIP");
int main() {}
CPP

flags=(-Wall -Wextra -Wpedantic -Werror -I"$include" -I"$generated" "$@")
# Where vesk::expected is std::expected a C++20 program is refused by design.
stds=(23)
[ "$std_expected" = 1 ] || stds=(20 23)
status=0
for std in "${stds[@]}"; do
  if "$cxx" -std=c++$std "${flags[@]}" -fsyntax-only -I"$work" "$work/user.cpp" 2>"$work/err"; then
    echo "C++$std: every header beside the user's F, CASE, ASSERT, CHECK, EXPECT, SKIP"
  else
    echo "C++$std: a header clashes with the user's macros:" >&2
    head -n 40 "$work/err" >&2
    status=1
  fi
done

# Every header, the opt-in one too, preprocessed with the directives kept (-dD); the
# line markers tell which file each #define or #undef stands in.
sed 's/.*/#include <&>/' "$work/list" >"$work/all.cpp"
"$cxx" -std=c++23 -E -dD -I"$include" -I"$generated" "$@" "$work/all.cpp" >"$work/pre"
awk -v inc="$include/" -v gen="$generated/" -v opt_in="$include/$short_names" '
  /^# [0-9]+ "/ { file = $3; gsub(/"/, "", file); next }
  /^#(define|undef) / {
    if (file == opt_in && $1 == "#define") next
    if (index(file, inc) == 1 || index(file, gen) == 1) {
      name = $2; sub(/\(.*/, "", name)
      if (name !~ /^VESK_/) print substr(file, length(inc) + 1) ": " $1 " " name
    }
  }' "$work/pre" | sed "s|^$generated/||" | sort -u >"$work/bad"
if [ -s "$work/bad" ]; then
  echo "macros without the VESK_ prefix:" >&2
  cat "$work/bad" >&2
  status=1
else
  echo "$(wc -l <"$work/list") headers: every macro VESK_-prefixed"
fi
exit $status
