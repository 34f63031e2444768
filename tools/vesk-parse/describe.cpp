// SPDX-License-Identifier: MIT
// File: tools/vesk-parse/describe.cpp
//
// vesk-parse-describe: the description of vesk-parse's command line, from which the build
// writes vesk-parse's manual pages (run with VESK_PARSE_DESCRIBE=json; not installed).
// vesk-parse parses with the vesk grammar, so its tree is that grammar under its own
// name, with an about that says what it does instead of what vesk does. The pages are
// made here rather than by vesk-parse, whose every output stays as it is.
#include <cstdio>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/description.h>

namespace {

vesk::cmdline::Command build_parse_command(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
  root.bin_name("vesk-parse")
      .about("Parse a vesk command line and print what it gives, running nothing");
  return root;
}

}  // namespace

int main() {
  if (const auto status =
          vesk::cmdline::describe_from_env("VESK_PARSE_DESCRIBE", build_parse_command))
    return *status;
  std::fputs("error: set VESK_PARSE_DESCRIBE=json for the description of vesk-parse's line\n",
             stderr);
  return 2;
}
