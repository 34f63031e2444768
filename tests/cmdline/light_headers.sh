#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine's headers bring only the standard headers their types need: the one a
# parse needs leaves out files, memory resources, streams, variants and completion; the
# umbrella leaves out the two heavy ones that programs opt into.
#   light_headers.sh <c++ compiler> <include dir> <generated include dir> [flag...]
set -euo pipefail
cxx=$1
include=$2
generated=$3
shift 3
flags=("$@")  # the build's own, such as -stdlib=libc++
status=0
# What the standard basics our types are made of bring by themselves: a standard library
# whose <string> brings <tuple> (libc++ does) is not ours to mend.
basics=$(printf '#include <%s>\n' string string_view span vector optional cstdint |
  "$cxx" -std=c++23 "${flags[@]}" -fsyntax-only -H -x c++ - 2>&1 | sed -n 's/^\.* //p')
check() {  # header, then the standard headers it must not bring
  local header=$1
  shift
  local seen
  local trace
  if ! trace=$(printf '#include <%s>\n' "$header" |
    "$cxx" -std=c++23 "${flags[@]}" -fsyntax-only -H -I"$include" -I"$generated" -x c++ - 2>&1); then
    echo "<$header> does not compile:"
    printf '%s\n' "$trace" | grep -v '^\.' | head -n 20
    exit 1
  fi
  seen=$(printf '%s\n' "$trace" | sed -n 's/^\.* //p')
  for banned in "$@"; do
    grep -Eq "(^|/)$banned\$" <<<"$basics" && continue
    if grep -Eq "(^|/)$banned\$" <<<"$seen"; then
      echo "<$header> brings <$banned>:"
      printf '%s\n' "$seen" | grep -E "(^|/)$banned\$"
      status=1
    fi
  done
}
check vesk/cmdline/parse.h filesystem memory_resource iterator istream ostream streambuf \
  variant tuple memory functional vesk/cmdline/complete.h vesk/cmdline/docs.h vesk/cmdline/check.h \
  vesk/cmdline/record.h
check vesk/cmdline/cmdline.h filesystem memory_resource
exit $status
