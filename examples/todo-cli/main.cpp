// todo: a small to-do list command line on the vesk::cmdline engine. It only parses:
// each command prints the record it was given, and nothing is stored.
//
//   $ todo add --priority 3 --tag home --remind 90m buy milk
//   add: priority=3 due=0 remind=1h30m tags=[home] title="buy milk"
//   $ todo list --all --sort priority
//   list: all=true limit=20 sort=priority
//   $ todo done x
//   error: invalid value 'x' for '<ID>': invalid digit found in string
//   (and the usage of `todo done`, on stderr, status 2)
//   $ todo add --remind soon call back
//   error: invalid value 'soon' for '--remind <DURATION>': expected a duration such as
//   90s, 5m or 1h30m   (on stderr, status 2)
//
// With TODO_COMPLETE set to bash, zsh or fish it answers Tab completion instead; the
// sort keys are offered after `list --sort`.
//
// Status: 0 for a parsed line, --help and --version; 2 for a command-line error (and
// for a bare `todo`, which shows the help instead of doing nothing).

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>

#include "todo.h"

namespace {

// A value as its type writes it on the command line.
template <class T>
std::string word(const T& value) {
  std::string out;
  vesk::cmdline::ValueTraits<T>::write(out, value);
  return out;
}

std::string join(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += separator;
    out += w;
  }
  return out;
}

void print(const todo::Add& add) {
  std::printf("add: priority=%s due=%s remind=%s tags=[%s] title=\"%s\"\n",
              word(add.priority).c_str(), word(add.due).c_str(),
              add.remind ? word(*add.remind).c_str() : "none", join(add.tags, ", ").c_str(),
              join(add.title, " ").c_str());
}

void print(const todo::List& list) {
  std::printf("list: all=%s limit=%s sort=%s\n", word(list.all).c_str(), word(list.limit).c_str(),
              word(list.sort).c_str());
}

void print(const todo::Done& done) {
  std::printf("done: id=%s\n", word(done.id).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Tab completion: `source <(TODO_COMPLETE=bash todo)` (or zsh; fish: `... | source`).
  if (auto status = vesk::cmdline::complete_from_env("TODO_COMPLETE", argc, argv, todo::build))
    return *status;

  // The words are viewed, not copied: `args` must outlive the parse result.
  const std::vector<std::string_view> args(argv, argv + argc);
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = todo::build(arena);

  auto parsed = root.try_parse(args);
  if (!parsed) {
    // Help and version requests arrive as errors too, with the text to show.
    // Rendering the text can only fail for want of memory.
    const vesk::cmdline::Error& error = parsed.error();
    const std::string text = error.to_string().value_or("error: out of memory\n");
    std::fputs(text.c_str(), error.is_display() ? stdout : stderr);
    return error.exit_code();
  }

  // The parse has checked every word, so a take fails only when the records and the
  // grammar disagree: a bug of this program, not a mistake on the command line.
  auto command = vesk::cmdline::take_record<todo::Command>(*parsed);
  if (!command) {
    std::fprintf(stderr, "todo: internal error: %s\n", command.error().message().c_str());
    return 70;
  }
  std::visit([](const auto& record) { print(record); }, *command);
  return 0;
}
