#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the same command lines through examples/todo-cli (on our engine) and its twin on
# CLI11 (bench/cli11_todo.cpp): the status and stdout must be the same. Errors are
# compared by status alone, since the wording is each library's own.
#
# Usage: bench/todo_twins.sh TODO TODO_CLI11   (the two programs)
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TODO TODO_CLI11" >&2
  exit 64
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'verbose = 1\ncolor = false\n\n[list]\nlimit = 9\nsort = "due"\n' >todo.toml
printf '[list]\nlimt = 3\n' >typo.toml

# One case a line: the environment (env's words) and the arguments, split on spaces.
# Neither variable is set unless a case sets it.
cases=(
  "add -p 3 --tag home --tag=shop --due 1 --remind 90m buy milk -- now"
  "add --estimate 1e3 --due -2 --template weekly"
  "ls -a --limit 5 --sort priority"
  "-vvv --no-color --color list"
  "-v list -vv --all"
  "-v --color --verbose --no-color done 18446744073709551615"
  "TODO_LIMIT=7 TODO_COLOR=false list"
  "TODO_LIMIT=7 TODO_COLOR=false --color list --limit 5"
  "TODO_LIMIT= list"
  "--config todo.toml list"
  "TODO_CONFIG=todo.toml -vv list --limit 3"
  "TODO_LIMIT=0 list"
  "add --remind 5m call back"
  "add -p 2"
  "list --sort priorty"
  "done -1"
  "--config typo.toml list"
  "--config none.toml list"
  ""
)

failures=0
for case in "${cases[@]}"; do
  read -ra words <<<"$case"
  vars=()
  while [ ${#words[@]} -gt 0 ] && [[ ${words[0]} == TODO_*=* ]]; do
    vars+=("${words[0]}")
    words=("${words[@]:1}")
  done
  results=()
  for program in "$1" "$2"; do
    status=0
    out=$(env -u TODO_LIMIT -u TODO_COLOR -u TODO_CONFIG "${vars[@]}" "$program" "${words[@]}" \
          2>/dev/null) || status=$?
    results+=("status $status: $out")
  done
  if [ "${results[0]}" != "${results[1]}" ]; then
    printf "'%s' differs:\n  %s\n  %s\n" "$case" "${results[0]}" "${results[1]}" >&2
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  echo "todo twins: $failures of ${#cases[@]} lines differ" >&2
  exit 1
fi
echo "todo twins: all ${#cases[@]} lines agree"
