#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the examples the way a user's project would consume vesk:
#   1. against the installed package at PREFIX (find_package), after checking that the
#      installed headers and CMake files stand on their own;
#   2. against a copy of PREFIX moved elsewhere (the package must be relocatable);
#   3. with vesk built along from this source tree (add_subdirectory), with GoogleTest
#      and Google Benchmark made unfindable;
#   4. through the installed pkg-config files, with plain make (examples/pkg-config),
#      against PREFIX and the moved copy;
# and, in 1., installs the todo example as a user would, for `man todo` and a Tab in an
# interactive bash on a pseudo-terminal.
# Neither GoogleTest, Google Benchmark, CLI11 nor clang is used by any of it.
#
# Usage: examples/check.sh PREFIX   (PREFIX: a fresh `cmake --install build --prefix PREFIX`)
# Environment: CXX (default g++); STD, the C++ standard the consumers compile as (default
# 20, the least vesk asks of its users); KEEP=1 keeps the work folder.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 PREFIX   (a folder vesk was installed into)" >&2
  exit 64
fi
prefix=$(cd "$1" && pwd)
# lib/cmake/vesk, or lib/<multiarch>/cmake/vesk under /usr.
package_dir=$(dirname "$(find "$prefix" -path '*/cmake/vesk/vesk-config.cmake' -print -quit)")
if [ "$package_dir" = . ]; then
  echo "$0: no vesk-config.cmake under $prefix" >&2
  exit 64
fi
examples=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$examples")
work=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT

cxx=${CXX:-g++}
std=${STD:-20}
# What a careful consumer builds with; our headers must not add warnings of their own.
# Our test and benchmark dependencies are made unfindable: no consumer may need them.
configure_args=(-G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD="$std"
                -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF
                "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror"
                -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# build NAME BUILD_DIR CMAKE_ARGS...: configures and builds one example.
build() {
  local name=$1 dir=$2
  shift 2
  cmake -S "$examples/$name" -B "$dir" "${configure_args[@]}" "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" >"$dir.build.log" 2>&1 || { cat "$dir.build.log"; return 1; }
}

# expect STATUS STREAM PATTERN -- COMMAND...: runs COMMAND and checks its exit status and
# that PATTERN (grep -E) matches its stdout or stderr (STREAM: out or err).
expect() {
  local want=$1 stream=$2 pattern=$3
  shift 4
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" != "$want" ]; then
    fail "'${1##*/} ${*:2}': status $status, expected $want"
  elif ! grep -Eq -- "$pattern" "$work/$stream"; then
    fail "'${1##*/} ${*:2}': std$stream does not match /$pattern/"
  else
    return 0
  fi
  sed 's/^/  stdout: /' "$work/out" >&2
  sed 's/^/  stderr: /' "$work/err" >&2
}

# check_examples DIR: runs the CLI example and the harness example's tests built in DIR.
check_examples() {
  local todo=$1/todo-cli/todo
  # Its grammar and records agree: todo-check names each defect on stderr.
  "$1/todo-cli/todo-check" || fail "todo-check found defects in todo's grammar or records"
  expect 0 out '^add: priority=3 due=none remind=none estimate=none tags=\[home, shop\] template=none title="buy milk -- now"$' -- \
    "$todo" add -p 3 --tag home --tag=shop buy milk -- now
  expect 0 out '^list: all=false limit=20 sort=created$' -- "$todo" list
  expect 0 out '^list: all=true limit=5 sort=due$' -- "$todo" ls -a --limit 5 --sort due
  expect 0 out '^add: priority=1 due=-2 ' -- "$todo" add --due -2 call back
  expect 2 err "tip: .*'priority'" -- "$todo" list --sort priorty
  # The program's own duration type: written back in its shortest form, or refused with
  # its own reason.
  expect 0 out '^add: priority=1 due=1 remind=1m30s estimate=none tags=\[\] template=none title="call back"$' -- \
    "$todo" add --due 1 --remind=90s call back
  expect 0 out ' remind=1h30m ' -- "$todo" add --due 1 --remind 1h30m call back
  expect 2 err "^error: invalid value '1h30' for '--remind <DURATION>': expected a duration such as 90s, 5m or 1h30m$" -- \
    "$todo" add --due 1 --remind 1h30 call back
  expect 0 out '^ +--remind <DURATION> ' -- "$todo" help add
  expect 0 out 'possible values: created, priority, due' -- "$todo" help list
  expect 0 out '^done: id=18446744073709551615$' -- "$todo" done 18446744073709551615
  expect 0 out '^Usage: todo \[OPTIONS\] <COMMAND>$' -- "$todo" --help
  expect 0 out '^Usage: todo add' -- "$todo" help add
  expect 0 out '^todo 1\.0\.0$' -- "$todo" --version
  expect 2 err '^error: .*-1' -- "$todo" done -1
  expect 2 err '^Usage: todo done' -- "$todo" done x
  expect 2 err "^error: .*'--limit" -- "$todo" list --limit
  expect 2 err "tip: .*'add'" -- "$todo" ad milk
  expect 2 err '^Usage: todo' -- "$todo"
  expect 0 out '^--sort' -- env TODO_COMPLETE=bash "$todo" 2 ls -a --s
  # The sort key's words, all of them in order for an empty word, and those it begins.
  expect 0 out '^nofiles created priority due$' -- \
    bash -c 'TODO_COMPLETE=bash "$0" 2 list --sort "" | paste -sd " " -' "$todo"
  expect 0 out '^priority$' -- env TODO_COMPLETE=bash "$todo" 3 ls -a --sort p
  expect 0 out '^complete -o nosort -F _todo_complete todo$' -- env TODO_COMPLETE=bash "$todo"
  expect 0 out '^--no-color$' -- env TODO_COMPLETE=bash "$todo" 0 --n

  # todo's own options, shown after '|' when not at their defaults: a counted flag and a
  # negatable one, the last of --color / --no-color winning.
  expect 0 out '^list: all=false limit=20 sort=created \| verbose=3$' -- "$todo" -vvv list
  expect 0 out '\| verbose=2 color=false$' -- "$todo" -v --color --verbose --no-color list
  expect 0 out '\| color=true$' -- "$todo" --no-color --color list
  # The same flag colours the errors, read before the parse that fails.
  expect 2 err $'^\e\\[' -- "$todo" --color done x
  expect 2 err '^error: ' -- env CLICOLOR_FORCE=1 "$todo" --no-color done x
  expect 0 out '^ +-v, --verbose\.\.\. ' -- "$todo" --help
  expect 0 out '^ +--\[no-\]color +Color the output \[default: true\] \[env: TODO_COLOR=\]$' -- \
    env -u TODO_COLOR "$todo" --help
  # The environment stands in for the line (an empty variable is unset), the line wins,
  # and a value from it is checked like a typed one.
  expect 0 out '^list: all=false limit=7 sort=created \| color=false \(env\)$' -- \
    env TODO_LIMIT=7 TODO_COLOR=false "$todo" list
  expect 0 out '^list: all=false limit=5 sort=created \| color=true$' -- \
    env TODO_LIMIT=7 TODO_COLOR=false "$todo" --color list --limit 5
  expect 0 out '^list: all=false limit=20 sort=created$' -- env TODO_LIMIT= "$todo" list
  expect 2 err "^error: invalid value '0' for '--limit <N>': not in the range 1 to 100 \(from the environment variable TODO_LIMIT\)$" -- \
    env TODO_LIMIT=0 "$todo" list
  expect 0 out '\[env: TODO_LIMIT=7\] \[range: 1 to 100\]$' -- env TODO_LIMIT=7 "$todo" help list
  # Ranges, and a floating-point value: finite only, written back in its shortest form.
  expect 2 err "^error: invalid value '101' for '--limit <N>': not in the range 1 to 100$" -- \
    "$todo" list --limit 101
  expect 0 out ' estimate=2\.5 ' -- "$todo" add --estimate 2.5 x
  expect 0 out ' estimate=1000 ' -- "$todo" add --estimate 1e3 x
  expect 2 err "^error: invalid value '1000\.5' for '--estimate <HOURS>': not in the range 0 to 1000$" -- \
    "$todo" add --estimate 1000.5 x
  expect 2 err "^error: invalid value 'inf' for '--estimate <HOURS>'" -- "$todo" add --estimate inf x
  expect 0 out '^ +--estimate <HOURS> .*\[range: 0 to 1000\]$' -- "$todo" help add
  # A reminder needs a due day; a template gives the title.
  expect 2 err "^error: the argument '--remind <DURATION>' cannot be used without '--due <DAYS>'$" -- \
    "$todo" add --remind 5m call back
  expect 2 err "^error: the argument '<TITLE>\.\.\.' is required unless '--template <NAME>' is given$" -- \
    "$todo" add -p 2
  expect 0 out ' template=weekly title=""$' -- "$todo" add --template weekly
  # A response file: its words, quotes and line breaks included, stand where it is named.
  printf 'add --tag "home office"\n--due 2 "buy milk"\n' >"$work/milk.args"
  expect 0 out '^add: priority=1 due=2 remind=none estimate=none tags=\[home office\] template=none title="buy milk"$' -- \
    "$todo" "@$work/milk.args"
  # A config file, named by --config or TODO_CONFIG: line > environment > file > default.
  printf 'verbose = 1\ncolor = false\n\n[list]\nlimit = 9\nsort = "due"\n' >"$work/todo.toml"
  expect 0 out '^list: all=false limit=9 sort=due \| verbose=1 \(file\) color=false \(file\) config=.*/todo\.toml$' -- \
    env -u TODO_LIMIT "$todo" --config "$work/todo.toml" list
  expect 0 out '^list: all=false limit=7 sort=due \| verbose=2 color=false \(file\) config=.*/todo\.toml \(env\)$' -- \
    env TODO_LIMIT=7 TODO_CONFIG="$work/todo.toml" "$todo" -vv list
  expect 0 out '^list: all=false limit=5 sort=due ' -- \
    env TODO_LIMIT=7 "$todo" --config "$work/todo.toml" list --limit 5
  expect 0 out '^list: all=false limit=20 sort=created$' -- env -u TODO_LIMIT -u TODO_CONFIG "$todo" list
  printf '[list]\nlimt = 3\n' >"$work/typo.toml"
  expect 2 err "^error: .*/typo\.toml:2:1: unknown key 'limt' in \[list\]$" -- \
    "$todo" --config "$work/typo.toml" list
  printf '[list]\nlimit = 300\n' >"$work/big.toml"
  expect 2 err "^error: invalid value '300' for '--limit <N>': not in the range 1 to 100 \(from .*/big\.toml:2:9\)$" -- \
    "$todo" --config "$work/big.toml" list
  expect 2 err "^error: cannot read the config file '.*/none\.toml'" -- "$todo" --config "$work/none.toml" list

  # One CTest test per case of the harness example, all passing.
  local cases listed
  cases=$("$1/harness-tests/size_tests" --list --format terse | grep -c ': test$')
  listed=$(ctest --test-dir "$1/harness-tests" -N | grep -c 'Test *#')
  [ "$cases" -ge 1 ] && [ "$cases" = "$listed" ] ||
    fail "ctest lists $listed tests for $cases harness cases"
  ctest --test-dir "$1/harness-tests" --output-on-failure --no-tests=error >"$work/ctest.log" 2>&1 ||
    { cat "$work/ctest.log"; fail "ctest of the harness example"; }
  grep -q '100% tests passed' "$work/ctest.log" || fail "ctest did not pass every test"
  # Its cases are named by their file relative to the example, not by where it was built.
  VESK_TEST_BOOTSTRAP=1 expect 0 out '"source_path":"size_tests\.cpp"' -- \
    "$1/harness-tests/size_tests" -Z unstable-options --list --format json
  # Its runner settings turn the experimental options on: no -Z needed.
  expect 0 out '^<testsuites>$' -- "$1/harness-tests/size_tests" --format junit
  expect 0 out "^test result: ok\\. $cases passed; " -- \
    "$1/harness-tests/size_tests" --isolate --timeout 60
  local shards
  shards=$(for i in 0 1 2; do "$1/harness-tests/size_tests" --shard "$i/3" --list --format terse; done |
           sort | paste -sd ' ' -)
  [ "$shards" = "$("$1/harness-tests/size_tests" --list --format terse | sort | paste -sd ' ' -)" ] ||
    fail "the three shards of size_tests are not its cases: $shards"
}

echo "--- the installed package at $prefix"
# Nothing the package loads may ask for our test or benchmark dependencies.
if grep -rniE '^[^#]*(gtest|googletest|benchmark|cli11)' "$package_dir"; then
  fail "the installed CMake package mentions a test or benchmark dependency"
fi
# Every installed header compiles on its own, warning-free, with nothing but the installed
# include folder: a header that includes a private one (or a generated one that is not
# installed) fails here.
compile_header() {
  printf '#include <%s>\n' "$1" |
    "$cxx" -std=c++"$std" -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$prefix/include" -x c++ -
}
export -f compile_header
export cxx prefix std
(cd "$prefix/include" && find vesk -name '*.h' | sort) |
  xargs -P "$(nproc)" -n 1 bash -c 'compile_header "$0"' ||
  fail "an installed header does not compile on its own"
# ... and all of them beside a user's own F, CASE, ASSERT and CHECK, with every macro
# they define VESK_-prefixed.
std_expected=$(sed -n 's/^#define VESK_STD_EXPECTED \([01]\)$/\1/p' "$prefix/include/vesk/build_config.h")
"$source_dir/tests/headers/user_macros.sh" "$prefix/include" "$prefix/include" "$std_expected" \
  "$cxx" >/dev/null || fail "the installed headers clash with a user's macros"

# The version file: any 7.x up to the installed one is accepted (the examples ask for
# 7.0), a newer minor or another major version (6.x held range bounds as long double,
# 5.x had the harness's unprefixed
# macros, 4.x declared records apart from their grammar, 3.x returned std::expected,
# 2.x had Arena::resource(), 1.x the libraries outside vesk::) is refused. WANTED:STATUS.
mkdir -p "$work/version"
for want in 7.0:0 7.1:1 6.0:1 5.1:1 4.1:1 3.4:1 8.0:1; do
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(v LANGUAGES CXX)\nfind_package(vesk %s CONFIG REQUIRED)\n' \
    "${want%:*}" >"$work/version/CMakeLists.txt"
  status=0
  cmake -S "$work/version" -B "$work/version/build-${want%:*}" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" >/dev/null 2>&1 || status=1
  [ "$status" = "${want#*:}" ] || fail "find_package(vesk ${want%:*}): configure status $status"
done

# A program compiled against the other C++ standard library is refused by find_package
# with the reason, not left to fail at its link.
if other_cxx=$(command -v clang++-19 || command -v clang++); then
  mismatch=-stdlib=libc++
  grep -q 'VESK_BUILT_WITH_LIBCXX 1' "$prefix/include/vesk/build_config.h" && mismatch=-stdlib=libstdc++
  mkdir -p "$work/stdlib"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(v LANGUAGES CXX)\nfind_package(vesk CONFIG REQUIRED)\n' \
    >"$work/stdlib/CMakeLists.txt"
  expect 1 err 'was built with lib(std)?c\+\+' -- \
    cmake -S "$work/stdlib" -B "$work/stdlib/build" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$other_cxx" -DCMAKE_CXX_FLAGS="$mismatch"
fi

# vesk::vesk-docs is defined only where the tool is installed beside the package: the
# libraries alone (as a package of the development files holds them) still make a whole
# package, without it. WANTED:PREFIX:STATUS.
cp -a "$prefix" "$work/libraries-only"
rm -f "$work/libraries-only/bin/vesk-docs"
mkdir -p "$work/components"
for want in "docs:$prefix:0" ":$work/libraries-only:0" "docs:$work/libraries-only:1"; do
  IFS=: read -r component where expected <<<"$want"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(v LANGUAGES CXX)\nfind_package(vesk 7.0 CONFIG REQUIRED %s)\n' \
    "${component:+COMPONENTS $component}" >"$work/components/CMakeLists.txt"
  status=0
  cmake -S "$work/components" -B "$work/components/build-$expected-${component:-none}-$(basename "$where")" \
    -DCMAKE_PREFIX_PATH="$where" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null 2>&1 || status=1
  [ "$status" = "$expected" ] ||
    fail "find_package(vesk COMPONENTS ${component:-none}) in $where: configure status $status"
done

# tab_line PREFIX KEYS: the line an interactive login bash shows after KEYS (Tabs among
# them) on a pseudo-terminal, with PREFIX's programs on PATH and its share/ where
# bash-completion's loader looks (tests/support/bash_tab.py).
tab_line() {
  HOME="$work" python3 "$source_dir/tests/support/bash_tab.py" --prefix "$1" "$2"
}

echo "--- the examples with find_package(vesk), against $prefix"
mkdir -p "$work/installed"
build todo-cli "$work/installed/todo-cli" -DCMAKE_PREFIX_PATH="$prefix"
build harness-tests "$work/installed/harness-tests" -DCMAKE_PREFIX_PATH="$prefix"
check_examples "$work/installed"
# todo's tests: its grammar and records in step (todo-check), and the gate a program sets
# on its own command line with the installed vesk-docs: it passes for todo as released,
# and a planted breaking change (an option renamed) fails it.
ctest --test-dir "$work/installed/todo-cli" --output-on-failure --no-tests=error \
  >"$work/gate.log" 2>&1 || { cat "$work/gate.log"; fail "todo's tests (check and gate)"; }
# has_gate DIR: todo built in DIR found vesk::vesk-docs beside the package it used.
has_gate() {
  ctest --test-dir "$1/todo-cli" -N | grep -q ' todo_cli_gate$' ||
    fail "todo in $1 has no todo_cli_gate: find_package(vesk) gave no vesk::vesk-docs"
}
has_gate "$work/installed"
sed 's/"long": "limit"/"long": "max"/' "$examples/todo-cli/released/1.0.0.json" >"$work/planted.json"
expect 1 out "^breaking: todo list: --max: long name changed from '--limit' to '--max'\$" -- \
  "$prefix/bin/vesk-docs" diff --semver "$examples/todo-cli/released/1.0.0.json" "$work/planted.json"
# todo installed as a user installs it: its pages (made by vesk_add_cli_docs with the
# installed vesk-docs, compressed) found by man, and its completion found by bash itself.
todo_prefix=$work/todo-prefix
cmake --install "$work/installed/todo-cli" --prefix "$todo_prefix" >"$work/todo-install.log" 2>&1 ||
  { cat "$work/todo-install.log"; fail "cmake --install of the todo example"; }
pages=$(cd "$todo_prefix/share/man/man1" 2>/dev/null && echo *)
[ "$pages" = "todo-add.1.gz todo-done.1.gz todo-list.1.gz todo.1.gz" ] ||
  fail "the todo example installs the pages '$pages'"
expect 0 out "^$todo_prefix/share/man/man1/todo-list\.1\.gz\$" -- \
  env MANPATH="$todo_prefix/share/man" man -w todo-list
expect 0 out '^ *todo - Keep a to-do list$' -- \
  env MANPATH="$todo_prefix/share/man" MANPAGER=cat LC_ALL=C.UTF-8 man todo
expect 0 out '^ *--limit <N>$' -- env MANPATH="$todo_prefix/share/man" MANPAGER=cat man todo-list
for script in bash-completion/completions/todo zsh/site-functions/_todo \
              fish/vendor_completions.d/todo.fish; do
  [ -s "$todo_prefix/share/$script" ] || fail "the todo example installs no share/$script"
done
got=$(tab_line "$todo_prefix" $'todo li\t--so\t')
[ "$got" = "[todo list --sort ]" ] || fail "bash: 'todo li<Tab>--so<Tab>' gave: $got"

echo "--- the examples against a moved copy of the package"
# A user may copy or repackage an install: nothing in it may point back to where it was
# first installed.
cp -a "$prefix" "$work/moved-prefix"
mkdir -p "$work/moved"
build todo-cli "$work/moved/todo-cli" -DCMAKE_PREFIX_PATH="$work/moved-prefix"
build harness-tests "$work/moved/harness-tests" -DCMAKE_PREFIX_PATH="$work/moved-prefix"
if grep -rlF "$prefix/" "$work/moved-prefix/${package_dir#"$prefix/"}" "$work/moved"/*/build.ninja \
     "$work/moved/harness-tests"/*.cmake; then
  fail "the moved package still refers to $prefix"
fi
check_examples "$work/moved"
has_gate "$work/moved"

echo "--- the examples with vesk built from $source_dir (add_subdirectory)"
# Not being the top-level project, vesk builds none of its tests, benchmarks or tools,
# so GoogleTest and Google Benchmark must not even be looked for (find_package of a
# disabled package marked REQUIRED stops the configure).
mkdir -p "$work/subdir"
build todo-cli "$work/subdir/todo-cli" -DVESK_SOURCE_DIR="$source_dir"
build harness-tests "$work/subdir/harness-tests" -DVESK_SOURCE_DIR="$source_dir"
for dir in "$work/subdir/todo-cli/vesk" "$work/subdir/harness-tests/vesk"; do
  for part in tests bench fuzz tools; do
    [ ! -e "$dir/$part" ] || fail "vesk built its $part inside a consumer ($dir/$part)"
  done
done
check_examples "$work/subdir"

echo "--- the pkg-config files, and the example built on them with plain make"
# check_pkg_config PREFIX NAME: checks the .pc files under PREFIX (an install or a moved
# copy of one), links a program on each library through them, and builds and runs the
# make example in $work/make-NAME.
check_pkg_config() {
  local where=$1 name=$2 pc_dir
  pc_dir=$(dirname "$(find "$where" -path '*/pkgconfig/vesk-cmdline.pc' -print -quit)")
  if [ "$pc_dir" = . ]; then
    fail "no vesk-cmdline.pc under $where"
    return
  fi
  # One file per library the package holds: vesk-config only where vesk::config was built.
  local wanted="vesk-cli.pc vesk-cmdline.pc" lib warnings
  [ ! -e "$package_dir/vesk-config-file-targets.cmake" ] || wanted+=" vesk-config.pc"
  wanted+=" vesk-harness.pc vesk-text.pc"
  local present
  present=$(cd "$pc_dir" && echo *.pc)
  [ "$present" = "$wanted" ] || fail "$pc_dir holds $present, expected $wanted"
  # Nothing in a moved copy may point back to where it was installed.
  if [ "$where" != "$prefix" ] && grep -lF "$prefix/" "$pc_dir"/*.pc; then
    fail "the moved .pc files still refer to $prefix"
  fi
  export PKG_CONFIG_PATH=$pc_dir
  for lib in $wanted; do
    lib=${lib%.pc}
    expect 0 out "^$version\$" -- pkg-config --modversion "$lib"
    # pkgconf only warns of what it can still read: a warning fails here too.
    warnings=$(pkg-config --validate "$pc_dir/$lib.pc" 2>&1) ||
      fail "pkg-config --validate refuses $lib.pc"
    [ -z "$warnings" ] || fail "pkg-config --validate warns on $lib.pc: $warnings"
    expect 0 out "^-I$where/" -- pkg-config --cflags "$lib"
  done
  expect 0 out ' -pthread -ldl( |$)' -- pkg-config --static --libs vesk-harness
  # No word twice: each archive once, after those that need it.
  local words repeated
  for lib in $wanted; do
    words=$(pkg-config --static --cflags --libs "${lib%.pc}" | tr -s ' ' '\n' | sed '/^$/d')
    repeated=$(sort <<<"$words" | uniq -d)
    [ -z "$repeated" ] || fail "pkg-config --static --cflags --libs ${lib%.pc} repeats: $repeated"
  done
  expect 0 out 'libvesk_cli\.a .*libvesk_cmdline\.a .*libvesk_text\.a' -- pkg-config --static --libs vesk-cli

  # A program using each library the make example does not, linked with nothing but
  # what pkg-config gives (a missing Requires.private leaves symbols undefined).
  local -A programs=(
    [vesk-text]='#include <vesk/text/debug_quote.h>
int main() { return vesk::text::debug_quoted("a") == "\"a\"" ? 0 : 1; }'
    [vesk-cli]='#include <vesk/cli/cli.h>
int main() { return vesk::cli::Cli::parse_args({"vesk", "--version"}) ? 1 : 0; }'
    [vesk-config]='#include <vesk/config/config_file.h>
int main() {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "t");
  return vesk::config::ConfigFile::parse(root, "", "t.toml") ? 0 : 1;
}')
  mkdir -p "$work/make-$name"
  for lib in "${!programs[@]}"; do
    [ -e "$pc_dir/$lib.pc" ] || continue
    # shellcheck disable=SC2046  # pkg-config's words are meant to be split
    printf '%s\n' "${programs[$lib]}" >"$work/make-$name/$lib.cpp"
    "$cxx" -std=c++"$std" -Wall -Wextra -Wpedantic -Werror "$work/make-$name/$lib.cpp" \
      -o "$work/make-$name/$lib" $(pkg-config --static --cflags --libs "$lib") ||
      { fail "a program on $lib does not build through pkg-config ($where)"; continue; }
    "$work/make-$name/$lib" >/dev/null || fail "the program on $lib linked through pkg-config fails"
  done

  make -C "$examples/pkg-config" O="$work/make-$name" CXX="$cxx" STD="c++$std" \
    CXXFLAGS="-Wall -Wextra -Wpedantic -Werror" >"$work/make-$name.log" 2>&1 ||
    { cat "$work/make-$name.log"; fail "make of the pkg-config example against $where"; }
  unset PKG_CONFIG_PATH
  local greet=$work/make-$name/greet
  expect 0 out '^Hello, ann\.$' -- "$greet" ann
  expect 0 out '^HELLO, ann!$' -- "$greet" --times 2 -l ann
  [ "$("$greet" --times 3 ann | wc -l)" = 3 ] || fail "greet --times 3 did not greet three times"
  expect 2 err "^error: the following required argument was not provided: <NAME>$" -- "$greet"
  expect 0 out '^test result: ok\. 2 passed; 0 failed; ' -- "$work/make-$name/greet_tests"
}
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$package_dir/vesk-config-version.cmake")
check_pkg_config "$prefix" installed
check_pkg_config "$work/moved-prefix" moved

if [ "$failures" -ne 0 ]; then
  echo "examples: $failures check(s) failed" >&2
  exit 1
fi
echo "examples: all checks passed"
