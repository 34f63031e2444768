#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the lines of C++ code in each file named: lines that hold something besides
blanks and comments (// to the end of the line, /* to */). Comment markers inside string
and character literals, raw strings included, are text, not comments.

Usage: bench/code_lines.py FILE...   (prints each file's count, then the total)
"""
import re
import sys

RAW_STRING = re.compile(r'R"([^()\\\s]{0,16})\(')


def code_lines(text):
    count = 0
    in_comment = False
    raw_end = None  # the closing )delim" of a raw string left open on an earlier line
    for line in text.splitlines():
        code = False
        i = 0
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    break
                in_comment, i = False, end + 2
            elif raw_end is not None:
                code = True
                end = line.find(raw_end, i)
                if end < 0:
                    break
                i, raw_end = end + len(raw_end), None
            elif line.startswith("//", i):
                break
            elif line.startswith("/*", i):
                in_comment, i = True, i + 2
            elif line[i].isspace():
                i += 1
            else:
                code = True
                raw = RAW_STRING.match(line, i)
                if raw:
                    raw_end, i = ")" + raw.group(1) + '"', raw.end()
                elif line[i] in "\"'":
                    # To the closing quote, over escapes; a literal never spans lines.
                    quote, i = line[i], i + 1
                    while i < len(line) and line[i] != quote:
                        i += 2 if line[i] == "\\" else 1
                    i += 1
                else:
                    i += 1
        count += code
    return count


def main(paths):
    if not paths:
        sys.exit("usage: code_lines.py FILE...")
    total = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            n = code_lines(f.read())
        total += n
        print(f"{n:6} {path}")
    print(f"{total:6} total")


if __name__ == "__main__":
    main(sys.argv[1:])
