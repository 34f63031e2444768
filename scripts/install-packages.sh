#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages vesk needs, for one of three jobs:
#   main  build and run the cli_parse suite
#   test  build and run every test (and the benchmarks the default build makes)
#   ci    all of test, plus the sanitizer, fuzz and libc++ builds, callgrind, hyperfine
#         and the Debian package checks
# Quiet when everything is there; otherwise says what it installs, as root or through
# sudo. `--list` prints the packages of the job instead. This is the one list: the
# README's commands and .ci/run both call it.
#
# Usage: scripts/install-packages.sh [--list] main|test|ci
set -euo pipefail

list_only=0
if [ "${1:-}" = --list ]; then
  list_only=1
  shift
fi
job=${1:-}

main=(g++ cmake ninja-build libgtest-dev libgmock-dev)
test=("${main[@]}"
      python3 unicode-data libxml2-utils           # harness reports read back, Unicode tables
      bash-completion zsh fish                     # completion in the real shells
      mandoc groff man-db cmark-gfm                # manual pages and the reference, as readers see them
      python3-jsonschema                           # the command-line description's schema
      libtomlplusplus-dev                          # vesk::config
      libbenchmark-dev libcli11-dev                # the benchmarks (CLI11 as the peer)
      clang-19)                                    # the public headers under a second compiler
ci=("${test[@]}"
    libclang-rt-19-dev                             # sanitizers and libFuzzer
    libc++-19-dev libc++abi-19-dev googletest      # the libc++ build (GoogleTest from its sources)
    libfast-float-dev                              # its reader of doubles (libc++ 19 has no from_chars)
    valgrind hyperfine                             # instruction counts, process timings
    dpkg-dev lintian pkg-config make               # the .deb packages, their checks and consumers
    g++-mingw-w64-x86-64-posix wine wine64)        # the Windows build, its tests run under wine

case $job in
  main) packages=("${main[@]}") ;;
  test) packages=("${test[@]}") ;;
  ci) packages=("${ci[@]}") ;;
  *)
    echo "usage: $0 [--list] main|test|ci" >&2
    exit 64
    ;;
esac

if [ "$list_only" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "$0: not a Debian system; install the equivalents of: ${packages[*]}" >&2
  exit 0
fi

# One query for all: a package dpkg has never heard of is simply not listed.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null |
            awk '$2 == "installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF -- "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$0: these packages are missing; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "installing ${missing[*]}" >&2
# apt's own lines go to standard error: standard output stays the job's.
"${as_root[@]}" apt-get update -qq >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
