#!/usr/bin/env zsh
# SPDX-License-Identifier: MIT
# Completion in zsh: starts an interactive zsh on a pseudo-terminal (the zpty module),
# loads compinit and the script vesk-parse writes, types each line of the cases with a
# Tab and records every match the completion system adds, then compares the words.
#
# Usage: zsh_test.zsh BIN_DIR CASES_FILE ODD_CASES_FILE
emulate -L zsh
setopt pipe_fail

bin_dir=${1:A}
cases=${2:A}
odd_cases=${3:A}
[[ -x $bin_dir/vesk-parse && -r $cases && -r $odd_cases ]] ||
  { print -u2 "usage: zsh_test.zsh BIN_DIR CASES_FILE ODD_CASES_FILE"; exit 2 }

work=$(mktemp -d)
trap 'zpty -d vesk 2>/dev/null; rm -rf $work' EXIT
mkdir $work/here && touch $work/here/alpha.txt $work/here/beta.md || exit 1
PATH=$bin_dir:$PATH VESK_COMPLETE=zsh vesk-parse >$work/_vesk-parse || exit 1
PATH=$bin_dir:$PATH ODD_WORDS_COMPLETE=zsh odd-words >$work/_odd-words || exit 1
matches=$work/matches
buffer=$work/buffer

zmodload zsh/zpty || exit 1
# A bare interactive zsh in the test folder, with nothing from the user's start-up files.
zpty vesk "cd ${(q)work}/here && PATH=${(q)bin_dir}:\$PATH exec zsh -f -i"

# Sends keys, then a command whose output (not its echo) shows that zsh has read them.
# `clear` ends what was typed first: "\C-e\C-u" drops a line being completed.
integer step=0
sync_after() {
  local keys=$1 clear=$2 out
  (( ++step ))
  zpty -n -w vesk "$keys$clear"'print -r -- SYNC$(( '$step' * 7 ))'$'\n'
  # Read what is there until the mark shows, for at most 20 seconds.
  local chunk deadline=$(( SECONDS + 20 ))
  out=""
  while (( SECONDS < deadline )); do
    if zpty -r -t vesk chunk; then
      out+=$chunk
      if [[ $out == *SYNC$(( step * 7 ))* ]]; then
        shown=${out//$'\r'/}
        return 0
      fi
    else
      sleep 0.02
    fi
  done
  print -ru2 -- "zsh did not answer after: $keys"
  print -ru2 -- "${(q+)out}"
  exit 1
}

# compadd is wrapped to append each match it adds (not the calls that only fill arrays),
# with the part of the word that compset set aside before it (IPREFIX),
# and Tab runs completion and then writes an end mark, so that the next keys are sent
# only once completion is over (zsh cuts completion short when more keys are waiting).
sync_after "PS1=''; autoload -Uz compinit && compinit -u -D && source ${(q)work}/_vesk-parse && source ${(q)work}/_odd-words; \
compadd() { if (( \${@[(I)-[OAD]]} )); then builtin compadd \"\$@\"; return; fi; \
local -a m; builtin compadd -O m \"\$@\"; (( \$#m )) && print -rl -- \"\$IPREFIX\"\${^m[@]} >>${(q)matches}; \
builtin compadd \"\$@\"; }; \
tab-then-mark() { zle complete-word; print -r -- \"\$BUFFER\" >${(q)buffer}; \
print -r -- END_OF_COMPLETION >>${(q)matches}; }; \
zle -N tab-then-mark; bindkey '^I' tab-then-mark" $'\n'

# Types a line and Tab, and waits (at most 20 seconds) for the end mark.
complete_line() {
  : >$matches
  zpty -n -w vesk "$1"$'\t'
  local deadline=$(( SECONDS + 20 ))
  until [[ "$(<$matches)" == *END_OF_COMPLETION ]]; do
    (( SECONDS < deadline )) || { print -ru2 -- "no completion for: $1"; exit 1 }
    sleep 0.02
  done
  sync_after "" $'\C-e\C-u'
}

integer failures=0 count=0
while IFS=$'\t' read -r line expected; do
  [[ -z $line || $line == \#* ]] && continue
  (( ++count ))
  complete_line "$line"
  got=${(j: :)${(ou)${(f)"$(<$matches)"}:#END_OF_COMPLETION}}
  want=${(j: :)${(ou)${(s: :)expected}}}
  if [[ $got != $want ]]; then
    print -r -- "FAIL  $line"$'\n'"  expected: $want"$'\n'"  got:      $got"
    (( ++failures ))
  fi
done <$cases

# Each odd word is offered as it is, what zsh puts on the line reads back (split and
# unquoted as the shell would) as that one word, and running the line passes it whole.
while IFS=$'\t' read -r line expected; do
  [[ -z $line || $line == \#* ]] && continue
  (( ++count ))
  complete_line "$line"
  got=(${(f)"$(<$matches)"})
  got=(${got:#END_OF_COMPLETION})
  if [[ -z $expected ]]; then
    (( $#got == 0 )) || { print -r -- "FAIL  $line: offered ${(j:, :)got}"; (( ++failures )) }
    continue
  fi
  inserted=(${(z)"$(<$buffer)"})
  # Then the completed line is run: odd-words prints each argument it got as "[...]".
  sync_after "$(<$buffer)" $'\n'
  ran=(${(M)${(f)shown}:#\[*\]})
  if [[ $#got -ne 1 || $got[1] != $expected || ${(Q)inserted[-1]} != $expected ||
        $ran[-1] != "[$expected]" ]]; then
    print -r -- "FAIL  $line"$'\n'"  expected: $expected"$'\n'"  offered:  ${(j:, :)got}"$'\n'"  line:     $(<$buffer)"$'\n'"  ran:      ${(j:, :)ran}"
    (( ++failures ))
  fi
done <$odd_cases

# The menu lists the candidates in the program's order, described ones among the others,
# and each description as the program shortened it.
(( ++count ))
complete_line "vesk-parse poll x --"
listing=$(print -r -- $shown | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
listed=(${${(M)${(f)listing}:#--*}%% *})
answer=(${${(f)"$(PATH=$bin_dir:$PATH VESK_COMPLETE=zsh vesk-parse 2 poll x --)"}[2,-1]%%$'\t'*})
shortened='--session-id     -- Use this session ID instead of generating one (accepts...'
if [[ $listed != $answer || $listing != *$shortened* ]]; then
  print -r -- "FAIL  the menu of: vesk-parse poll x --"$'\n'"  expected: $answer"$'\n'"  and:      $shortened"$'\n'"  shown:"$'\n'"$listing"
  (( ++failures ))
fi

if [[ -e $work/here/pwned ]]; then
  print "FAIL  a typed word was run by the shell"
  (( ++failures ))
fi

print "zsh: $count lines, $failures failed"
(( failures == 0 ))
