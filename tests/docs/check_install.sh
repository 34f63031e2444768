#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR man|bash|zsh|fish
#
# Installs the build into a fresh prefix and finds there what a user's system finds:
#   man   every manual page the build wrote, under share/man/man1, found by name on MANPATH;
#   bash  the completion script, loaded by bash-completion's loader from XDG_DATA_DIRS;
#   zsh   loaded by compinit from fpath;
#   fish  loaded from XDG_DATA_DIRS.
# Each shell's script must also be what the program prints for it.
set -uo pipefail
build=$1
check=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
export PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share" LC_ALL=C.UTF-8 MANPAGER=cat

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# script_is_printed SHELL PATH: the installed script is what the program prints.
script_is_printed() {
  cmp -s <(VESK_COMPLETE=$1 vesk-parse) "$prefix/share/$2" ||
    fail "share/$2 is not what VESK_COMPLETE=$1 vesk-parse prints"
}

case $check in
  man)
    # The same files, byte for byte, and found by name.
    built=$(cd "$build/share/man/man1" && ls)
    installed=$(cd "$prefix/share/man/man1" 2>/dev/null && ls)
    [ -n "$built" ] && [ "$built" = "$installed" ] || fail "installed pages differ: $installed"
    for page in $built; do
      cmp -s "$build/share/man/man1/$page" "$prefix/share/man/man1/$page" || fail "$page differs"
    done
    found=$(MANPATH="$prefix/share/man" man -w vesk-live-start 2>&1)
    [ "$found" = "$prefix/share/man/man1/vesk-live-start.1" ] || fail "man -w vesk-live-start: $found"
    MANPATH="$prefix/share/man" man vesk 2>/dev/null | grep -q '^ *vesk - Carrier vesk messaging' ||
      fail "man vesk does not show the root page"
    ;;
  bash)
    script_is_printed bash bash-completion/completions/vesk-parse
    out=$(bash -c 'source /usr/share/bash-completion/bash_completion
                   __load_completion vesk-parse && complete -p vesk-parse' 2>&1)
    [[ $out == "complete -o nosort -F "*" vesk-parse" ]] || fail "bash-completion: $out"
    ;;
  zsh)
    # (site-functions, or vendor-completions for a build configured for /usr)
    file=$(cd "$prefix/share" && find zsh -name _vesk-parse)
    script_is_printed zsh "$file"
    out=$(zsh -f -c 'fpath=("$1/share/${2%/*}" $fpath); autoload -Uz compinit
                     compinit -D; print -r -- ${_comps[vesk-parse]}' zsh "$prefix" "$file" 2>&1)
    [ "$out" = "_vesk-parse" ] || fail "zsh compinit: '$out'"
    ;;
  fish)
    script_is_printed fish fish/vendor_completions.d/vesk-parse.fish
    # (--no-config would skip the vendor folders too: an empty configuration instead.)
    out=$(XDG_CONFIG_HOME="$prefix/config" fish -c 'complete -C "vesk-parse live si"' 2>&1)
    [ "$out" = "$(printf 'signoff\tGraceful signoff with INIT_SIGNOFF')" ] || fail "fish: '$out'"
    ;;
  *)
    echo "usage: $0 BUILD_DIR man|bash|zsh|fish" >&2
    exit 64
    ;;
esac

echo "installed $check checked, $failures failure(s)"
[ "$failures" -eq 0 ]
