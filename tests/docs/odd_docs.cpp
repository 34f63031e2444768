// SPDX-License-Identifier: MIT
// File: tests/docs/odd_docs.cpp
//
// odd-docs DIR: writes the manual pages and the Markdown reference (odd.md) of a small
// tree whose texts hold everything roff or Markdown could misread (a leading '.' or
// '\'', backslashes and font escapes, hyphens, quotes, emphasis, tags, links, list
// markers, non-ASCII, bytes that are not UTF-8, controls, line breaks, long lines), so
// that check_docs.sh can put the tools readers use to them and check what a reader sees.
#include <cstdio>
#include <fstream>
#include <string>

#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/docs.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: odd-docs DIR\n", stderr);
    return 2;
  }
  using vesk::cmdline::Arg;
  using vesk::cmdline::ArgAction;
  static constexpr std::string_view kWords[] = {"-dash", ".dot", "back\\slash"};
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "odd");
  root.about(
          ".SH NOT A SECTION \xe2\x80\x94 caf\xc3\xa9 \xf0\x9f\x98\x80 \\fBnot bold\\fR "
          "'quote' \"double\" `tick`")
      .version("0.1-beta")
      .arg(Arg("dash-name")
               .long_name("dash-name")
               .short_name('d')
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .help("'leading quote, then a\nnew line\n.also not a request"))
      .arg(Arg("value").long_name("value").value_name("V\\AL").default_value("-1").help(
          "back\\slash \\e \\(em and a \\\" comment"))
      .arg(Arg("word").long_name("word").possible_values(kWords).help(
          "bad byte \xff, C1 \xc2\x85, control \x01 end"))
      .arg(Arg("file").value_name("FILE").required().help(
          "A help text long enough to be broken across source lines, where a word "
          "such as .dotted or 'quoted might begin a line: .again .and 'again .so /etc/passwd"));
  vesk::cmdline::Command sub(arena, "sub-cmd");
  sub.about("..two dots")
      .arg(Arg("all").long_name("all").action(ArgAction::SetTrue).value_type<bool>());
  vesk::cmdline::Command marks(arena, "marks");
  marks
      .about(
          "- not a list item, *not em* _not em_ <b>not html</b> [not](a-link) a|b "
          "~~not struck~~ $not maths$ &amp; #1 \\ back")
      .arg(Arg("n").long_name("n").help("1. not ordered"));
  root.subcommand(sub).subcommand(marks);

  const auto pages =
      vesk::cmdline::man_pages(root, {.date = "2026-12-16", .section = "1", .manual = "Odd"});
  if (!pages) {
    std::fprintf(stderr, "odd-docs: %s\n", pages.error().message().c_str());
    return 1;
  }
  for (const vesk::cmdline::ManPage& page : *pages) {
    std::ofstream out(std::string(argv[1]) + "/" + page.file_name(), std::ios::binary);
    out << page.text;
    if (!out.flush()) return 1;
  }
  const auto reference = vesk::cmdline::markdown_reference(root);
  if (!reference) return 1;
  std::ofstream out(std::string(argv[1]) + "/odd.md", std::ios::binary);
  out << *reference;
  return out.flush() ? 0 : 1;
}
