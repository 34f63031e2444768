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
// sort keys are offered after `list --sort`.
//
// Status: 0 for a parsed line, --help and --version; 2 for a command-line error (and
// for a bare `todo`, which shows the help instead of doing nothing).

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/config/config_file.h>

#include "todo.h"

namespace {

using vesk::cmdline::ValueOrigin;

// A value as its type writes it on the command line.
template <class T>
std::string word(const T& value) {
  std::string out;
  vesk::cmdline::ValueTraits<T>::write(out, value);
  return out;
}

template <class T>
std::string word_or_none(const std::optional<T>& value) {
  return value ? word(*value) : "none";
}

std::string join(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += separator;
    out += w;
  }
  return out;
}

std::string line(const todo::Add& add) {
  return "add: priority=" + word(add.priority) + " due=" + word_or_none(add.due) +
         " remind=" + word_or_none(add.remind) + " estimate=" + word_or_none(add.estimate) +
         " tags=[" + join(add.tags, ", ") + "] template=" + word_or_none(add.from) + " title=\"" +
         join(add.title, " ") + "\"";
}

std::string line(const todo::List& list) {
  return "list: all=" + word(list.all) + " limit=" + word(list.limit) + " sort=" + word(list.sort);
}

std::string line(const todo::Done& done) {
  return "done: id=" + word(done.id);
}

// Where the options of todo itself came from; read before the take, which empties the
// parse result.
struct Origins {
  ValueOrigin verbose;
  ValueOrigin color;
  ValueOrigin config;
};

// " verbose=2", " color=false (env)": nothing for a default, the origin unless the line.
void setting(std::string& out, std::string_view name, const std::string& value,
             ValueOrigin origin) {
  if (origin == ValueOrigin::Default || origin == ValueOrigin::None) return;
  out += ' ';
  out += name;
  out += '=';
  out += value;
  if (origin == ValueOrigin::Environment) out += " (env)";
  if (origin == ValueOrigin::Source) out += " (file)";
}

void print(const todo::Todo& todo, const Origins& from) {
  std::string out = std::visit([](const auto& command) { return line(command); }, todo.command);
  std::string settings;
  setting(settings, "verbose", word(todo.verbose), from.verbose);
  setting(settings, "color", word(todo.color), from.color);
  if (todo.config) setting(settings, "config", word(*todo.config), from.config);
  if (!settings.empty()) out += " |" + settings;
  std::puts(out.c_str());
}

// Prints an error (or the help or version text it carries) where it belongs, coloured
// as `choice` says; its status.
int report(const vesk::cmdline::Error& error, vesk::cmdline::ColorChoice choice) {
  if (!error.print(choice)) return 1;  // not written whole, or no memory to render it
  return error.exit_code();
}

// How errors, help and version are coloured: as todo's own --color / --no-color say when
// typed (the last one wins), else as the terminal and NO_COLOR say. Read from the line
// unchecked, since a parse that fails gives no result to take it from.
vesk::cmdline::ColorChoice color_choice(const vesk::cmdline::Command& root,
                                        std::span<const std::string_view> args) {
  const std::optional<std::string> color = root.typed_value(args, "color");
  if (!color) return vesk::cmdline::ColorChoice::Auto;
  return *color == "true" ? vesk::cmdline::ColorChoice::Always : vesk::cmdline::ColorChoice::Never;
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
  const vesk::cmdline::ColorChoice colors = color_choice(root, args);

  // The settings file is needed by the parse that takes values from it, so its name is
  // read from the line (or the environment, as the parse would) before that parse.
  std::optional<std::string> config_path = root.typed_value(args, "config");
  if (const char* env = std::getenv("TODO_CONFIG"); !config_path && env != nullptr && *env != '\0')
    config_path = env;
  std::optional<vesk::config::ConfigFile> config;
  if (config_path) {
    auto loaded = vesk::config::ConfigFile::load(root, *config_path);
    if (!loaded) return report(loaded.error(), colors);
    config.emplace(std::move(*loaded));
  }

  // Help and version requests arrive as errors too, with the text to show.
  auto parsed = config ? root.try_parse(args, *config) : root.try_parse(args);
  if (!parsed) return report(parsed.error(), colors);

  const Origins origins{parsed->origin("verbose"), parsed->origin("color"),
                        parsed->origin("config")};
  // The parse has checked every word, so a take fails only when the records and the
  // grammar disagree: a bug of this program, not a mistake on the command line.
  auto todo = vesk::cmdline::take_record<todo::Todo>(*parsed);
  if (!todo) {
    std::fprintf(stderr, "todo: internal error: %s\n", todo.error().message().c_str());
    return 70;
  }
  print(*todo, origins);
  return 0;
}
