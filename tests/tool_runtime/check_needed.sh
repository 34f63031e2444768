#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails if a program needs libstdc++.so or libgcc_s.so at run time: it is either fully
# static (no program interpreter, no needed library) or needs the C library alone.
# Usage: check_needed.sh READELF PROGRAM...
set -uo pipefail
readelf="$1"
shift
status=0
for program in "$@"; do
  # A file readelf cannot read as a program gives no verdict.
  if ! headers=$("$readelf" -h -l -d "$program" 2>&1) ||
     ! grep -qE '^ *Type: +(EXEC|DYN)' <<<"$headers"; then
    echo "FAIL $program: not read as a program; readelf gave:" >&2
    echo "$headers" >&2
    status=1
    continue
  fi
  needed=$(grep '(NEEDED)' <<<"$headers" | sed 's/.*\[\(.*\)\]/\1/')
  if grep -E '^(libstdc\+\+|libgcc_s)\.so' <<<"$needed" >&2; then
    echo "FAIL $program needs the shared runtime above (linked without VESK_STATIC_TOOL_RUNTIME?)" >&2
    status=1
  elif [ -z "$needed" ] && ! grep -q 'Requesting program interpreter' <<<"$headers"; then
    echo "ok   $program is static"
  elif grep -q '^libc\.so' <<<"$needed"; then
    echo "ok   $program needs: $(tr '\n' ' ' <<<"$needed")"
  else
    echo "FAIL $program: needs no libc.so yet is not static; readelf gave:" >&2
    echo "$headers" >&2
    status=1
  fi
done
exit $status
