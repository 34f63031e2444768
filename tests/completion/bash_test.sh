#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Completion in bash: loads the script vesk-parse writes, sets the completion variables
# as bash does for each line of the cases, calls the registered function and compares
# COMPREPLY. With --plain, bash-completion is not loaded: the script must not depend on
# it.
#
# What readline then inserts is checked in a real interactive bash by
# bash_readline_test.py.
#
# Usage: bash_test.sh BIN_DIR CASES_FILE [--plain]
set -uo pipefail

bin_dir=$(cd "$1" && pwd) || exit 1
cases=$(realpath "$2") || exit 1
plain=${3:-}
export PATH="$bin_dir:$PATH"

if [[ $plain != --plain ]]; then
  for f in /usr/share/bash-completion/bash_completion /etc/bash_completion; do
    [[ -r $f ]] && { source "$f"; break; }
  done
  declare -F _get_comp_words_by_ref >/dev/null || { echo "bash-completion not found" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && touch alpha.txt beta.md

source <(VESK_COMPLETE=bash vesk-parse) || exit 1
source <(ODD_WORDS_COMPLETE=bash odd-words) || exit 1

# Splits a line into COMP_WORDS the way bash's readline does: at blanks outside quotes
# and not escaped, and with '=' and ':' as words of their own while COMP_WORDBREAKS holds
# them.
# Quotes and backslashes stay in the words, as bash leaves them.
split_line() {
  local line=$1 word="" quote="" c i
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $c == "\\" && $quote != "'" ]]; then
      word+=${line:i:2}
      i=$((i + 1))
    elif [[ -n $quote ]]; then
      word+=$c
      [[ $c == "$quote" ]] && quote=""
    elif [[ $c == "'" || $c == '"' || $c == '`' ]]; then
      quote=$c
      word+=$c
    elif [[ $c == " " ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      word=""
    elif [[ ($c == "=" || $c == ":") && $COMP_WORDBREAKS == *"$c"* ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      COMP_WORDS+=("$c")
      word=""
    else
      word+=$c
    fi
  done
  COMP_WORDS+=("$word")  # the word under the cursor, empty after a blank
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
}

sorted() { tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' '; }

# Completes `line` as bash would, filling COMPREPLY.
complete_line() {
  local line=$1 spec function
  split_line "$line"
  spec=$(complete -p "${COMP_WORDS[0]}") || return 1
  function=${spec##*-F }
  function=${function%% *}
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_TYPE=9
  COMP_KEY=9
  COMPREPLY=()
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

failures=0
count=0
fail() {
  printf 'FAIL  %s\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3"
  failures=$((failures + 1))
}

check_cases() {
  local line expected last kept got want reply
  while IFS=$'\t' read -r line expected; do
    [[ -z $line || $line == "#"* ]] && continue
    [[ $1 == with-equals && $line != *=* ]] && continue
    count=$((count + 1))
    complete_line "$line"
    # bash replaces only the part of the last word after its last '=' or ':'; what goes
    # before that part stays as typed.
    last=${line##* }
    kept=${last%"${COMP_WORDS[COMP_CWORD]}"}
    got=$(for reply in "${COMPREPLY[@]}"; do printf '%s%s ' "$kept" "$reply"; done | sorted)
    want=$(printf '%s' "$expected" | sorted)
    [[ $got == "$want" ]] || fail "$line" "$want" "$got"
  done <"$cases"
}

check_cases all
# The lines with '=' once more where bash does not split the line at '='.
saved_breaks=$COMP_WORDBREAKS
COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
check_cases with-equals
COMP_WORDBREAKS=$saved_breaks

# What was typed is passed as data: nothing in a word is run.
if [[ -e pwned ]]; then
  echo "FAIL  a typed word was run by the shell"
  failures=$((failures + 1))
fi

echo "bash${plain:+ $plain}: $count lines, $failures failed"
((failures == 0))
