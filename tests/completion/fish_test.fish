#!/usr/bin/env fish
# SPDX-License-Identifier: MIT
# Completion in fish: loads the script vesk-parse writes and asks fish itself what it
# offers for each line of the cases (complete -C), comparing the words it lists.
#
# Usage: fish_test.fish BIN_DIR CASES_FILE ODD_CASES_FILE
set -l bin_dir (realpath $argv[1]); or exit 1
set -l cases (realpath $argv[2]); or exit 1
set -l odd_cases (realpath $argv[3]); or exit 1
set -gx PATH $bin_dir $PATH

set -l work (mktemp -d)
cd $work; and touch alpha.txt beta.md; or exit 1

env VESK_COMPLETE=fish vesk-parse | source; or exit 1
env ODD_WORDS_COMPLETE=fish odd-words | source; or exit 1

set -l failures 0
set -l count 0
while read -l row
    string match -qr '^(#|$)' -- $row; and continue
    set -l fields (string split \t -- $row)
    set -l line $fields[1]
    set -l want (string split ' ' -- "$fields[2]" | string match -v '' | env LC_ALL=C sort | string join ' ')
    set count (math $count + 1)
    # Each offered line is "word<TAB>description"; the word is what goes on the line.
    set -l got (complete -C"$line" | string replace -r '\t.*' '' | env LC_ALL=C sort | string join ' ')
    if test "$got" != "$want"
        printf 'FAIL  %s\n  expected: %s\n  got:      %s\n' $line "$want" "$got"
        set failures (math $failures + 1)
    end
end <$cases

# Each odd word is offered whole (fish escapes what it inserts itself).
while read -l row
    string match -qr '^(#|$)' -- $row; and continue
    set -l fields (string split \t -- $row)
    set -l line $fields[1]
    set count (math $count + 1)
    set -l want (string match -v '' -- $fields[2])
    set -l got (complete -C"$line" | string replace -r '\t.*' '')
    if test (count $got) -ne (count $want) -o "$got" != "$want"
        printf 'FAIL  %s\n  expected: %s\n  got:      %s\n' $line "$fields[2]" (string join ', ' -- $got)
        set failures (math $failures + 1)
    end
end <$odd_cases

# fish shows each description as the program shortened it: the first sentence ("e.g."
# does not end one), cut at a blank and marked.
set count (math $count + 1)
set -l menu (complete -C"odd-words --")
for want in --format\t"How the words are written, e.g. as text" \
        --out\t"The file that receives every word given on the line, one..."
    if not contains -- $want $menu
        printf 'FAIL  odd-words --\n  expected the line: %s\n  got:      %s\n' $want (string join ', ' -- $menu)
        set failures (math $failures + 1)
    end
end

# What was typed is passed as data: nothing in a word is run.
if test -e pwned
    echo "FAIL  a typed word was run by the shell"
    set failures (math $failures + 1)
end
cd /; and rm -rf $work

echo "fish: $count lines, $failures failed"
test $failures -eq 0
