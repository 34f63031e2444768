// SPDX-License-Identifier: MIT
// odd-words: a program on the engine whose candidates hold what a shell would read as
// code or as more than one word (blanks, quotes, '$(...)', backquotes, ':', a newline),
// so the completion tests can show that each shell inserts them as data. Run without
// completion, it prints each argument it got as "[argument]", one per line, so a test
// can see what a completed line really passes. Its options --format (a choice) and --out
// (a path) show values completed after "--name=", and their help texts the shortened
// descriptions.
#include <cstdio>
#include <filesystem>

#include <vesk/cmdline/cmdline.h>

namespace {

constexpr std::string_view kWords[] = {
    "two words", "it's",      "dollar$(touch pwned)", "back`touch pwned`", "quote\"d",
    "c:d",       "new\nline",
};

constexpr std::string_view kFormats[] = {"text", "json"};

vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  using vesk::cmdline::Arg;
  vesk::cmdline::Command root(arena, "odd-words");
  root.arg(Arg("word").value_name("WORD").possible_values(kWords))
      .arg(Arg("file").value_name("FILE").value_type<std::filesystem::path>())
      .arg(Arg("format").long_name("format").value_name("FORMAT").possible_values(kFormats).help(
          "How the words are written, e.g. as text. The rest is left out."))
      .arg(Arg("out").long_name("out").value_name("FILE").value_type<std::filesystem::path>().help(
          "The file that receives every word given on the line, one per line, "
          "created when missing"));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = vesk::cmdline::complete_from_env("ODD_WORDS_COMPLETE", argc, argv, build)) {
    return *status;
  }
  for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
  return 0;
}
