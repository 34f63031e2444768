#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_docs.sh PAGES_DIR REFERENCE ODD_DOCS_PROGRAM
#
# Puts every manual page the build wrote (PAGES_DIR/*.1) and the pages of a tree with
# hostile texts (written by ODD_DOCS_PROGRAM) to the tools readers use: mandoc's lint
# and groff's and man's warnings must all be silent, and each page must be plain ASCII.
# Then reads the hostile page as man shows it: every text must come out as written.
# The same for the Markdown: the reference REFERENCE and the hostile tree's, rendered by
# GitHub's renderer (cmark-gfm), are read back by check_markdown.py.
set -uo pipefail
pages_dir=$1
reference=$2
odd_program=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wide enough that no text of the hostile page is broken across lines when shown.
export LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=300

mkdir "$work/odd"
"$odd_program" "$work/odd" || { echo "odd-docs failed"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

shopt -s nullglob
pages=("$pages_dir"/*.1)
[ -f "$pages_dir/vesk.1" ] && [ ${#pages[@]} -gt 1 ] || fail "no pages of vesk in $pages_dir"
pages+=("$work/odd"/*.1)
for page in "${pages[@]}"; do
  name=${page##*/}
  out=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "$name: mandoc -Tlint exited with $?"
  [ -z "$out" ] || fail "$name: mandoc -Tlint -W warning: $out"
  out=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$out" ] || fail "$name: groff -ww: $out"
  out=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "$name: man --warnings -l: $out"
  if LC_ALL=C grep -q '[^ -~]' "$page"; then fail "$name: holds a byte outside printable ASCII"; fi
done

# What a reader of the hostile page sees.
shown=$(man -l "$work/odd/odd.1" 2>/dev/null)
expect() {
  grep -qF -- "$1" <<<"$shown" || fail "odd.1 as shown lacks: $1"
}
expect ".SH NOT A SECTION — café 😀 \\fBnot bold\\fR 'quote' \"double\" \`tick\`"
expect "-d, --dash-name"
expect "'leading quote, then a new line .also not a request"
expect "--value <V\\AL>"
expect "back\\slash \\e \\(em and a \\\" comment [default: -1]"
expect "[possible values: -dash, .dot, back\\slash]"
expect "bad byte �, C1 �, control end"
expect "such as .dotted or 'quoted might begin a line: .again .and 'again .so /etc/passwd"
expect "0.1-beta"
expect "odd-sub-cmd(1)"
# Section headings stand at the left margin: none may come from a text.
headings=$(grep -E '^[A-Z][A-Z ]*$' <<<"$shown" | tr '\n' ' ')
[ "$headings" = "NAME SYNOPSIS DESCRIPTION ARGUMENTS OPTIONS COMMANDS VERSION SEE ALSO " ] ||
  fail "odd.1 has the headings: $headings"
shown=$(man -l "$work/odd/odd-sub-cmd.1" 2>/dev/null)
expect "odd-sub-cmd - ..two dots"

# The Markdown, as GitHub shows it.
render() { cmark-gfm -e table -e strikethrough -e autolink --to html "$1" >"$2"; }
render "$reference" "$work/reference.html" || fail "cmark-gfm failed on $reference"
python3 "$here/check_markdown.py" "$work/reference.html" || fail "$reference as rendered"
render "$work/odd/odd.md" "$work/odd.html" || fail "cmark-gfm failed on odd.md"
python3 "$here/check_markdown.py" "$work/odd.html" \
  ".SH NOT A SECTION — café 😀 \\fBnot bold\\fR 'quote' \"double\" \`tick\`" \
  "- not a list item, *not em* _not em_ <b>not html</b> [not](a-link) a|b ~~not struck~~ \
\$not maths\$ &amp; #1 \\ back" \
  "1. not ordered" \
  "'leading quote, then a new line .also not a request" \
  "back\\slash \\e \\(em and a \\\" comment [default: -1]" \
  "bad byte �, C1 �, control end [possible values: -dash, .dot, back\\slash]" ||
  fail "odd.md as rendered"

echo "${#pages[@]} pages checked, $failures failure(s)"
[ "$failures" -eq 0 ]
