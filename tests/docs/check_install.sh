#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR man|bash|zsh|fish
#
# Installs the build into a fresh prefix and finds there what a user's system finds:
#   man   the pages of vesk-parse and vesk-docs the build wrote, compressed, found by name
#         on MANPATH (and none of the vesk grammar's own: no `vesk` command is installed);
#   bash  the completion scripts, loaded by bash-completion's loader from XDG_DATA_DIRS;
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

# script_is_printed SHELL PATH [PROGRAM VARIABLE]: the installed script is what the
# program (vesk-parse) prints for VARIABLE=SHELL.
script_is_printed() {
  local program=${3:-vesk-parse} variable=${4:-VESK_COMPLETE}
  cmp -s <(env "$variable=$1" "$program") "$prefix/share/$2" ||
    fail "share/$2 is not what $variable=$1 $program prints"
}

case $check in
  man)
    # The same files, byte for byte, and found by name.
    built=$(cd "$build/tools" && ls vesk-parse/cli-docs/vesk-parse/share/man/man1/*.gz \
            vesk-docs/cli-docs/vesk-docs/share/man/man1/*.gz | sed 's|.*/||' | sort)
    installed=$(cd "$prefix/share/man/man1" 2>/dev/null && ls)
    [ -n "$built" ] && [ "$built" = "$installed" ] || fail "installed pages differ: $installed"
    for page in $built; do
      case $page in vesk-docs*) tool=vesk-docs ;; *) tool=vesk-parse ;; esac
      cmp -s "$build/tools/$tool/cli-docs/$tool/share/man/man1/$page" \
        "$prefix/share/man/man1/$page" || fail "$page differs"
    done
    # gzip -9n: no file name and no time inside, so two builds give the same bytes.
    header=$(head -c 8 "$prefix/share/man/man1/vesk-parse.1.gz" | od -An -tx1 | tr -d ' \n')
    [ "$header" = 1f8b080000000000 ] || fail "vesk-parse.1.gz has a name or time: $header"
    found=$(MANPATH="$prefix/share/man" man -w vesk-parse-live-start 2>&1)
    [ "$found" = "$prefix/share/man/man1/vesk-parse-live-start.1.gz" ] ||
      fail "man -w vesk-parse-live-start: $found"
    MANPATH="$prefix/share/man" man vesk-parse 2>/dev/null | grep -q '^ *vesk-parse - Parse a vesk' ||
      fail "man vesk-parse does not show its root page"
    MANPATH="$prefix/share/man" man vesk-docs-diff 2>/dev/null | grep -q '^ *vesk-docs-diff - List' ||
      fail "man vesk-docs-diff does not show its page"
    found=$(MANPATH="$prefix/share/man" man -w vesk-live-start 2>&1) &&
      fail "the grammar's own page vesk-live-start is installed: $found"
    ;;
  bash)
    script_is_printed bash bash-completion/completions/vesk-parse
    script_is_printed bash bash-completion/completions/vesk-docs vesk-docs VESK_DOCS_COMPLETE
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
