// SPDX-License-Identifier: MIT
// todo: a small to-do list command line on the vesk::cmdline engine. It only parses:
// each command prints the record it was given, and nothing is stored.
//
//   $ todo add --priority 3 --tag home --due 1 --remind 90m buy milk
//   add: priority=3 due=1 remind=1h30m estimate=none tags=[home] template=none title="buy milk"
//   $ TODO_LIMIT=7 todo -vv --no-color list --all --sort priority
//   list: all=true limit=7 sort=priority | verbose=2 color=false
//   $ todo done x
//   error: invalid value 'x' for '<ID>': invalid digit found in string
//   (and the usage of `todo done`, on stderr, status 2)
//   $ todo add --remind soon call back
//   error: invalid value 'soon' for '--remind <DURATION>': expected a duration such as
//   90s, 5m or 1h30m   (on stderr, status 2)
//
// Settings come from the line, then the environment (TODO_LIMIT, TODO_COLOR), then the
// TOML file named by --config or TODO_CONFIG, then the defaults. The options of todo
// itself are shown after a '|' when they are not at their defaults, with where they came
// from when that was not the line: `color=false (env)`, `verbose=1 (file)`. Errors, help
// and version are in colour on a terminal; a typed --no-color turns that off, a typed
// --color on wherever they go.
//
// With TODO_COMPLETE set to bash, zsh or fish it answers Tab completion instead; the
// sort keys are offered after `list --sort`. With TODO_DESCRIBE=json it writes the
// description of its command line, which its pages are made from and its gate compares.
//
// Status: 0 for a parsed line, --help and --version; 2 for a command-line error (and
// for a bare `todo`, which shows the help instead of doing nothing).

#include <cstdio>
#include <string>

#include <vesk/config/run_record.h>

// The records, and what their members need (the engine, <optional>, <vector>, ...).
#include "todo.h"

namespace {

using vesk::cmdline::ValueOrigin;
// A value as its type writes it on the command line.
using vesk::cmdline::to_word;

template <class T>
std::string word_or_none(const std::optional<T>& value) {
  return value ? to_word(*value) : "none";
}

std::string join(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

std::string line(const todo::Add& add) {
  return "add: priority=" + to_word(add.priority) + " due=" + word_or_none(add.due) +
         " remind=" + word_or_none(add.remind) + " estimate=" + word_or_none(add.estimate) +
         " tags=[" + join(add.tags, ", ") + "] template=" + word_or_none(add.from) + " title=\"" +
         join(add.title, " ") + "\"";
}

std::string line(const todo::List& list) {
  return "list: all=" + to_word(list.all) + " limit=" + to_word(list.limit) +
         " sort=" + to_word(list.sort);
}

std::string line(const todo::Done& done) {
  return "done: id=" + to_word(done.id);
}

// " verbose=2", " color=false (env)": nothing for a default, the origin unless the line.
void setting(std::string& out, const char* name, const std::string& value, ValueOrigin origin) {
  if (origin == ValueOrigin::Default || origin == ValueOrigin::None) return;
  out += std::string(" ") + name + "=" + value;
  if (origin == ValueOrigin::Environment) out += " (env)";
  if (origin == ValueOrigin::Source) out += " (file)";
}

void print(const todo::Todo& todo) {
  std::string out = std::visit([](const auto& command) { return line(command); }, todo.command);
  const std::size_t command_end = out.size();
  setting(out, "verbose", to_word(todo.verbose.value.times), todo.verbose.origin);
  setting(out, "color", to_word(todo.color.value), todo.color.origin);
  setting(out, "config", word_or_none(todo.config.value), todo.config.origin);
  if (out.size() != command_end) out.insert(command_end, " |");
  std::puts(out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Tab completion when TODO_COMPLETE names a shell, the description of the command line
  // for TODO_DESCRIBE=json (the build makes the pages from it); errors, help and version
  // coloured as a typed --[no-]color says; the settings file --config or TODO_CONFIG
  // names read before the parse that takes values from it.
  return vesk::config::run_record<todo::Todo>(argc, argv,
                                              vesk::config::RunOptions()
                                                  .complete("TODO_COMPLETE")
                                                  .describe("TODO_DESCRIBE")
                                                  .color("color")
                                                  .config("config"),
                                              print);
}
