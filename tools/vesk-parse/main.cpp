// SPDX-License-Identifier: MIT
// File: tools/vesk-parse/main.cpp
//
// vesk-parse: parses its own command line with the vesk grammar and shows the result,
// so the grammar can be tried from a shell without running any command.
//   success            -> the record's one-line rendering on stdout, status 0
//   help or version    -> that text on stdout, status 0
//   any other error    -> the error with usage on stderr, status 2
//   output not written (or no memory to render it) -> status 1
// On a terminal the texts fit its width and are coloured (not with NO_COLOR set);
// to a pipe or file they are the same whatever the terminal.
// Example:
//   $ vesk-parse ring target from
//   Ring { target: "target", from: Some("from") }
// With VESK_COMPLETE set to bash, zsh or fish it answers shell completion instead
// (see <vesk/cmdline/shell_completion.h>).

#include <cstdio>
#include <string>

#include <vesk/cli/cli.h>
#include <vesk/cli/grammar.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/shell_completion.h>
#include <vesk/cmdline/system_args.h>

namespace {

// Returns false when the stream could not take the whole text.
bool write_all(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // On Windows the words as typed, in UTF-8, rather than argv's code page.
  const auto args = vesk::cmdline::args_from_system(argc, argv);
  if (!args) return args.error().print() ? args.error().exit_code() : 1;
  if (const auto status = vesk::cmdline::complete_from_env(
          "VESK_COMPLETE", args->argc(), args->argv(), vesk::cli::build_root_command)) {
    return *status;
  }
  const auto parsed = vesk::cli::Cli::parse_args(*args);
  if (!parsed) {
    const vesk::cmdline::Error& error = parsed.error();
    if (!error.print()) return 1;  // not written whole, or no memory to render it
    return error.exit_code();
  }
  // Nothing after the program name asks for help instead, but a line that ends its
  // options at once ("vesk --") selects no command: shown as an empty line.
  std::string line = parsed->command ? vesk::cli::to_debug_string(*parsed->command) : std::string();
  line += '\n';
  return write_all(stdout, line) ? 0 : 1;
}
