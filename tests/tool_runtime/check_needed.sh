#!/usr/bin/env bash
# Fails if a program needs libstdc++.so or libgcc_s.so at run time.
# Usage: check_needed.sh READELF PROGRAM...
set -uo pipefail
readelf="$1"
shift
status=0
for program in "$@"; do
  if ! dynamic=$("$readelf" -d "$program"); then
    echo "FAIL $program: readelf could not read it" >&2
    status=1
    continue
  fi
  needed=$(grep '(NEEDED)' <<<"$dynamic" | sed 's/.*\[\(.*\)\]/\1/')
  # A program that needs no C library was not read right: no verdict from it.
  if ! grep -q '^libc\.so' <<<"$needed"; then
    echo "FAIL $program: no libc.so among its needed libraries; readelf -d gave:" >&2
    echo "$dynamic" >&2
    status=1
    continue
  fi
  if grep -E '^(libstdc\+\+|libgcc_s)\.so' <<<"$needed" >&2; then
    echo "FAIL $program needs the shared runtime above (linked without -static-libstdc++ -static-libgcc?)" >&2
    status=1
    continue
  fi
  echo "ok   $program needs: $(tr '\n' ' ' <<<"$needed")"
done
exit $status
