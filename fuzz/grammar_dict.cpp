// SPDX-License-Identifier: MIT
// Writes a libFuzzer dictionary of the vesk grammar to standard output: every command
// and hidden alias name, every long and short option, the built-ins and the separators,
// so the fuzzers put whole names on the line instead of guessing them byte by byte.
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arg.h>

namespace {

void walk(const vesk::cmdline::Command& cmd, std::set<std::string>& words) {
  words.emplace(cmd.name());
  for (std::string_view alias : cmd.aliases()) words.emplace(alias);
  for (const vesk::cmdline::Arg& arg : cmd.args()) {
    if (!arg.long_name().empty()) words.insert("--" + std::string(arg.long_name()));
    if (arg.short_name() != '\0') words.insert(std::string{'-', arg.short_name()});
    if (arg.has_default()) words.emplace(arg.default_value());
  }
  if (cmd.subcommand_count() != 0) words.emplace("help");
  for (const vesk::cmdline::Command& child : cmd.subcommands()) walk(child, words);
}

// A dictionary entry: printable ASCII as is, with '"' and '\' and every other byte as \xNN.
std::string entry(std::string_view word) {
  std::string out = "\"";
  for (const unsigned char c : word) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace

int main() {
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
  std::set<std::string> words{"--",     "=",  "-",         "-h",
                              "--help", "-V", "--version", std::string(1, '\0')};
  walk(root, words);
  for (const std::string& word : words) {
    if (std::fputs((entry(word) + "\n").c_str(), stdout) == EOF) return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
