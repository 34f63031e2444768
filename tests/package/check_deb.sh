#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_deb.sh DEB_DIR
#
# The Debian packages as a user gets them (run as root, on a machine that may be
# changed: CI's). Removes any earlier install first, so a run stopped half-way never
# leaves the next one testing an old package; checks what the packages hold and depend
# on, and runs lintian on them; installs them with dpkg -i; then, with nothing set by hand
# (no MANPATH, no `source` line, no fpath): man finds the pages, an interactive bash
# completes through bash-completion's loader, zsh and fish find their scripts, and a
# consumer builds with find_package(vesk) and with pkg-config, whose words for each
# library repeat none; finally removes them with dpkg -r and checks that no file of
# theirs is left.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 DEB_DIR   (the folder \`cmake --workflow --preset deb\` wrote the packages into)" >&2
  exit 64
fi
[ "$(id -u)" = 0 ] || { echo "$0: installs packages: run it as root" >&2; exit 64; }
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# Exactly one of each: packages of an earlier version beside them would leave it unclear
# which is tested.
dev_debs=("$1"/libvesk-dev_*.deb)
tools_debs=("$1"/vesk_*.deb)
if [ ${#dev_debs[@]} -ne 1 ] || [ ${#tools_debs[@]} -ne 1 ] || [ ! -f "${dev_debs[0]}" ] ||
   [ ! -f "${tools_debs[0]}" ]; then
  echo "$0: $1 must hold one libvesk-dev_*.deb and one vesk_*.deb; it holds:" "${dev_debs[@]}" "${tools_debs[@]}" >&2
  exit 64
fi
dev_deb=${dev_debs[0]}
tools_deb=${tools_debs[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
remove_installed() {
  local installed=()
  for p in vesk libvesk-dev; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] && installed+=("$p")
  done
  [ ${#installed[@]} -eq 0 ] || dpkg -r "${installed[@]}" >/dev/null
}

remove_installed || { echo "$0: could not remove an earlier install" >&2; exit 1; }

# What the packages hold: files under /usr only, and the dependencies they declare.
dev_files=$(dpkg-deb -c "$dev_deb")
tools_files=$(dpkg-deb -c "$tools_deb")
for files in "$dev_files" "$tools_files"; do
  outside=$(awk '{ print $6 }' <<<"$files" | grep -vE '^\./(usr(/.*)?)?$')
  [ -z "$outside" ] || fail "a package holds files outside /usr: $outside"
done
grep -q '/usr/include/vesk/cmdline/cmdline.h$' <<<"$dev_files" || fail "libvesk-dev has no headers"
grep -q '/pkgconfig/vesk-cmdline.pc$' <<<"$dev_files" || fail "libvesk-dev has no pkg-config files"
for page in vesk-parse vesk-parse-live-start vesk-docs vesk-docs-diff; do
  grep -q "/usr/share/man/man1/$page.1.gz\$" <<<"$tools_files" || fail "vesk has no page $page.1.gz"
done
grep -q '/usr/share/man/man1/vesk-live-start\.' <<<"$tools_files" &&
  fail "vesk ships the page of a vesk command it does not install"
# Each package has its copyright file and changelogs, and a version with a Debian
# revision that the latest changelog entry names.
for deb in "$dev_deb" "$tools_deb"; do
  package=$(dpkg-deb -f "$deb" Package)
  version=$(dpkg-deb -f "$deb" Version)
  [[ $version =~ -[0-9]+$ ]] || fail "$package: version $version has no Debian revision"
  for file in copyright changelog.Debian.gz changelog.gz; do
    grep -q " \./usr/share/doc/$package/$file\$" <<<"$(dpkg-deb -c "$deb")" ||
      fail "$package has no /usr/share/doc/$package/$file"
  done
  latest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/changelog.Debian.gz" |
           gzip -dc | head -n 1)
  [[ $latest == "vesk ($version) "* ]] ||
    fail "$package $version: the latest entry of its changelog is '$latest'"
done
# lintian, as Debian checks packages: no error and no warning. An override only for a
# tag that does not apply, with its reason (packaging/debian/*.lintian-overrides).
if ! command -v lintian >/dev/null; then
  fail "lintian not found (Debian package lintian)"
elif ! out=$(lintian --fail-on error,warning "$dev_deb" "$tools_deb" 2>&1); then
  fail "lintian:"
  grep -v '^running with root privileges' <<<"$out"
fi
# The tools carry their C++ run time (the packages keep the C library shared, for its
# security updates; a default build makes static PIEs): what dpkg-shlibdeps read off
# them is at most the C library.
tools_depends=$(dpkg-deb -f "$tools_deb" Depends)
only_libc='^(libc6( \([^)]*\))?)?$'
[[ $tools_depends =~ $only_libc ]] || fail "vesk depends on more than libc6: '$tools_depends'"

dpkg -i "$dev_deb" "$tools_deb" >/dev/null || { echo "FAIL: dpkg -i"; exit 1; }
export LC_ALL=C.UTF-8 MANPAGER=cat
unset MANPATH XDG_DATA_DIRS

# The manual pages, found by name.
found=$(man -w vesk-parse-live-start 2>&1)
[ "$found" = /usr/share/man/man1/vesk-parse-live-start.1.gz ] ||
  fail "man -w vesk-parse-live-start: $found"
man vesk-parse-live-start 2>/dev/null | grep -q '^ *vesk-parse-live-start - ' ||
  fail "man vesk-parse-live-start shows no NAME line"
for page in vesk-parse vesk-docs; do
  man "$page" 2>/dev/null | grep -q "^ *$page - " || fail "man $page shows no NAME line"
done

# An interactive login bash, as a user's terminal starts it: bash-completion's loader
# (from /etc/profile.d) must find vesk-parse's script by itself. `li` begins three
# commands: two Tabs list them. `live si` begins one: Tab inserts it (the line is then
# made an echo between brackets, to print what Tab left).
got=$(HOME="$work" python3 "$source_dir/tests/support/bash_tab.py" --words \
      $'vesk-parse li\t\t' $'vesk-parse live si\t')
listed=$(sed -n 1p <<<"$got")
for word in list list-working live; do
  [[ " $listed " == *" $word "* ]] || fail "bash: 'vesk-parse li<Tab><Tab>' did not list $word: $listed"
done
[ "$(sed -n 4p <<<"$got")" = "[vesk-parse live signoff ]" ] ||
  fail "bash: 'vesk-parse live si<Tab>' gave: $(sed -n 4p <<<"$got")"

# zsh's compinit and fish, each with no setting of ours.
out=$(cd "$work" && HOME="$work" zsh -f -c 'autoload -Uz compinit; compinit -D; print -r -- ${_comps[vesk-parse]}' 2>&1)
[ "$out" = _vesk-parse ] || fail "zsh compinit: '$out'"
out=$(HOME="$work" XDG_CONFIG_HOME="$work/config" fish -c 'complete -C "vesk-parse live si"' 2>&1)
[ "$out" = "$(printf 'signoff\tGraceful signoff with INIT_SIGNOFF')" ] || fail "fish: '$out'"

# Consumers: CMake projects with find_package(vesk), the gate through the installed
# vesk-docs among them, and a plain Makefile with pkg-config.
for example in todo-cli harness-tests; do
  if cmake -S "$source_dir/examples/$example" -B "$work/$example" -G Ninja >"$work/log" 2>&1 &&
     cmake --build "$work/$example" >>"$work/log" 2>&1 &&
     ctest --test-dir "$work/$example" --output-on-failure >>"$work/log" 2>&1; then :
  else
    fail "examples/$example with find_package(vesk):"; cat "$work/log"
  fi
done
"$work/todo-cli/todo" --version >/dev/null 2>&1 || fail "todo --version"
# The CMake package of libvesk-dev finds the tool of the package vesk: todo has its gate.
ctest --test-dir "$work/todo-cli" -N | grep -q ' todo_cli_gate$' ||
  fail "todo has no todo_cli_gate: find_package(vesk) gave no vesk::vesk-docs"
if make -f "$source_dir/examples/pkg-config/Makefile" O="$work/pkg-config" >"$work/log" 2>&1 &&
   [ "$("$work/pkg-config/greet" ann --loud)" = "HELLO, ann!" ] &&
   "$work/pkg-config/greet_tests" >>"$work/log" 2>&1; then :
else
  fail "examples/pkg-config with make and pkg-config:"; cat "$work/log"
fi
# pkg-config's words for each library: none twice (the archives named once each, in link
# order).
for pc in /usr/lib/*/pkgconfig/vesk-*.pc; do
  words=$(pkg-config --static --cflags --libs "$(basename "$pc" .pc)" | tr -s ' ' '\n' | sed '/^$/d')
  repeated=$(sort <<<"$words" | uniq -d)
  [ -z "$repeated" ] || fail "pkg-config --static --cflags --libs $(basename "$pc" .pc) repeats: $repeated"
done

# Removed: no file of either package left behind, nor a folder of their own.
dpkg -r vesk libvesk-dev >/dev/null || fail "dpkg -r"
while read -r path; do
  [ -e "$path" ] && fail "${path} left after dpkg -r"
done < <(awk '$1 !~ /^d/ || $6 ~ /\/(vesk|libvesk-dev)\/$/ { sub(/^\./, "", $6); print $6 }' <<<"$dev_files
$tools_files")

echo "Debian packages checked: $failures failure(s)"
[ "$failures" -eq 0 ]
