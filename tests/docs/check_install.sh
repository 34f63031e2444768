#!/usr/bin/env bash
# check_install.sh BUILD_DIR
#
# Installs the build into a fresh prefix and finds there what a user's system finds:
# every manual page the build wrote, under share/man/man1 (`man` looks it up by name on
# MANPATH), and the completion scripts where each shell loads them by itself: bash
# through bash-completion on XDG_DATA_DIRS, zsh's compinit on fpath, fish on
# XDG_DATA_DIRS. A shell that is not installed is passed over, with a note.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
export PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share" LC_ALL=C.UTF-8 MANPAGER=cat

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pages: the same files, byte for byte, and found by name.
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

# The scripts are what the program prints for each shell.
for entry in bash:bash-completion/completions/vesk-parse zsh:zsh/site-functions/_vesk-parse \
             fish:fish/vendor_completions.d/vesk-parse.fish; do
  shell=${entry%%:*}
  cmp -s <(VESK_COMPLETE=$shell vesk-parse) "$prefix/share/${entry#*:}" ||
    fail "share/${entry#*:} is not what VESK_COMPLETE=$shell vesk-parse prints"
done

# Each shell loads its script by itself and completes.
if [ -r /usr/share/bash-completion/bash_completion ]; then
  out=$(bash -c 'source /usr/share/bash-completion/bash_completion
                 __load_completion vesk-parse && complete -p vesk-parse' 2>&1)
  [[ $out == "complete -o nosort -F "*" vesk-parse" ]] || fail "bash-completion: $out"
else
  echo "note: bash-completion is not installed; its loading is not checked"
fi
if command -v zsh >/dev/null; then
  out=$(zsh -f -c 'fpath=("$1/share/zsh/site-functions" $fpath); autoload -Uz compinit
                   compinit -D; print -r -- ${_comps[vesk-parse]}' zsh "$prefix" 2>&1)
  [ "$out" = "_vesk-parse" ] || fail "zsh compinit: '$out'"
else
  echo "note: zsh is not installed; its loading is not checked"
fi
if command -v fish >/dev/null; then
  # (--no-config would skip the vendor folders too: an empty configuration instead.)
  out=$(XDG_CONFIG_HOME="$prefix/config" fish -c 'complete -C "vesk-parse live si"' 2>&1)
  [ "$out" = "$(printf 'signoff\tGraceful signoff with INIT_SIGNOFF')" ] || fail "fish: '$out'"
else
  echo "note: fish is not installed; its loading is not checked"
fi

echo "installed pages and completion scripts checked, $failures failure(s)"
[ "$failures" -eq 0 ]
