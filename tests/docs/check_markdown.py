#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""check_markdown.py HTML_FILE [TEXT...]

Reads a command reference as GitHub's renderer (cmark-gfm) turned it into HTML and checks
what a reader gets: only the elements the writer means (headings, paragraphs, the usage
block, lists, bold labels, code and links to headings), so that no help text turned into
emphasis, a tag, a link, a list or a table; every link leads to a heading, by the anchor
GitHub gives it; every heading but the first is linked to. Each TEXT must be shown as
written, whole, in some paragraph or list item.
"""
import html.parser
import re
import sys

ALLOWED = {"h1", "h2", "p", "pre", "code", "ul", "li", "strong", "a"}


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.errors = []
        self.headings = []
        self.links = []
        self.blocks = []  # the text of each paragraph and list item
        self.open = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag not in ALLOWED:
            self.errors.append(f"unexpected <{tag}>")
        if tag == "a":
            self.links.append(dict(attrs).get("href", ""))
        if tag in ("h1", "h2", "p", "li"):
            self.open.append(tag)
            self.text = []

    def handle_endtag(self, tag):
        if tag in ("h1", "h2", "p", "li") and self.open:
            self.open.pop()
            text = "".join(self.text)
            (self.headings if tag in ("h1", "h2") else self.blocks).append((tag, text))

    def handle_data(self, data):
        self.text.append(data)


def github_anchor(heading):
    # Lower case, punctuation other than '-' and '_' dropped, blanks as '-'.
    return re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        document = f.read()
    reader = Reader()
    reader.feed(document)
    errors = reader.errors
    h1 = [text for tag, text in reader.headings if tag == "h1"]
    h2 = [text for tag, text in reader.headings if tag == "h2"]
    if len(h1) != 1:
        errors.append(f"{len(h1)} h1 headings")
    anchors = [github_anchor(text) for text in h2]
    for link in reader.links:
        if not link.startswith("#") or link[1:] not in anchors:
            errors.append(f"link {link!r} leads to no heading")
    for anchor in anchors[1:]:
        if "#" + anchor not in reader.links:
            errors.append(f"no link to #{anchor}")
    texts = [text for _, text in reader.blocks]
    for expected in sys.argv[2:]:
        if not any(expected == t or t.endswith(": " + expected) for t in texts):
            errors.append(f"not shown as written: {expected!r}")
    for error in errors:
        print(f"FAIL: {sys.argv[1]}: {error}")
    print(f"{sys.argv[1]}: {len(h2)} commands, {len(reader.links)} links, {len(errors)} failure(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
