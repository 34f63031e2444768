#!/usr/bin/env bash
# The engine's headers bring only the standard headers their types need: the one a
# parse needs leaves out files, memory resources, streams, variants and completion; the
# umbrella leaves out the two heavy ones that programs opt into.
#   light_headers.sh <c++ compiler> <include dir> <generated include dir>
set -euo pipefail
cxx=$1
include=$2
generated=$3
status=0
check() {  # header, then the standard headers it must not bring
  local header=$1
  shift
  local seen
  seen=$(printf '#include <%s>\n' "$header" |
    "$cxx" -std=c++23 -fsyntax-only -H -I"$include" -I"$generated" -x c++ - 2>&1 >/dev/null |
    sed -n 's/^\.* //p')
  for banned in "$@"; do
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
