// SPDX-License-Identifier: MIT
// todo-cli11: examples/todo-cli's to-do command line written on CLI11, to compare the
// code either takes. The same commands, options, defaults, environment variables, ranges,
// duration words and sort keys, the same TOML settings file, and the same line on stdout
// for a parsed command line; an error goes to stderr with status 2, as does the help for a
// bare `todo`.
//
// What CLI11 (2.1) does not do, and so this program does not either:
// - response files (`todo @file`) and Tab completion (TODO_COMPLETE);
// - the engine's error wording, the usage after an error, tips for a mistyped word, and
//   errors coloured as --color says (CLI11 never colours; --[no-]color is only parsed);
// - the environment over the settings file: CLI11 reads the file first, so a value in
//   both comes from the file;
// - the place (file, line, column) of a bad key or value in the settings file;
// - only the words of a sort key: CLI11's CheckedTransformer also takes their numbers;
// - a finite estimate: CLI11's Range lets `nan` through;
// - refusing an empty value: CLI11 reads `--due ''` as no value at all;
// - the engine's help text.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace {

// A span of time in whole seconds, written as hours, minutes and seconds: 90s, 5m, 1h30m.
struct Duration {
  std::uint64_t seconds = 0;
};

struct Unit {
  char letter;
  std::uint64_t seconds;
};
// In the only order they may be written.
constexpr Unit kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};

// Digits and a unit letter, the units in order and each at most once; nothing that
// overflows.
std::optional<Duration> read_duration(const std::string& word) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t total = 0;
  std::size_t unit = 0;  // the first unit still allowed
  const char* at = word.data();
  const char* const end = at + word.size();
  if (at == end) return std::nullopt;
  while (at != end) {
    std::uint64_t count = 0;
    const auto [digits_end, error] = std::from_chars(at, end, count);
    if (digits_end == at || digits_end == end) return std::nullopt;
    at = digits_end;
    while (unit < std::size(kUnits) && kUnits[unit].letter != *at) ++unit;
    if (unit == std::size(kUnits)) return std::nullopt;
    const std::uint64_t per = kUnits[unit++].seconds;
    ++at;
    if (error != std::errc{} || count > kMax / per || total > kMax - count * per)
      return std::nullopt;
    total += count * per;
  }
  return Duration{total};
}

// CLI11 reads a value of a type of its own with operator>>.
std::istream& operator>>(std::istream& in, Duration& d) {
  std::string word;
  in >> word;
  if (const std::optional<Duration> read = read_duration(word)) {
    d = *read;
  } else {
    in.setstate(std::ios::failbit);
  }
  return in;
}

// The shortest word: zero parts left out, 0s for nothing.
std::string word(Duration d) {
  std::string out;
  std::uint64_t left = d.seconds;
  for (const Unit& u : kUnits) {
    const std::uint64_t count = left / u.seconds;
    left %= u.seconds;
    if (count != 0 || (u.seconds == 1 && d.seconds == 0)) out += std::to_string(count) + u.letter;
  }
  return out;
}

std::string word(double hours) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, hours).ptr};
}

enum class Sort { Created, Priority, Due };
const std::map<std::string, Sort> kSortKeys{
    {"created", Sort::Created}, {"priority", Sort::Priority}, {"due", Sort::Due}};
const char* const kSortWords[] = {"created", "priority", "due"};

std::string word(std::int64_t days) {
  return std::to_string(days);
}
std::string word(const std::string& name) {
  return name;
}

template <class T>
std::string or_none(const std::optional<T>& value) {
  return value ? word(*value) : "none";
}

std::string join(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

// TOML as CLI11 reads it, keeping the names of the keys the file set: where a value came
// from is told by nothing else.
struct RecordingToml : CLI::ConfigTOML {
  std::vector<CLI::ConfigItem> from_config(std::istream& in) const override {
    std::vector<CLI::ConfigItem> items = CLI::ConfigTOML::from_config(in);
    for (const CLI::ConfigItem& item : items) keys.insert(item.fullname());
    return items;
  }
  mutable std::set<std::string> keys;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Keep a to-do list", "todo");
  app.set_version_flag("--version", "todo 1.0.0");
  app.require_subcommand(1);
  // An option the subcommand does not know is tried on todo itself (`todo list -v`); the
  // subcommands take this from the app.
  app.fallthrough();

  std::uint64_t verbose = 0;
  bool color = true;
  auto* verbose_opt = app.add_flag("-v,--verbose", verbose, "Say more; -vv says more still");
  auto* color_opt =
      app.add_flag("--color,!--no-color", color, "Color the output")->envname("TODO_COLOR");
  // CLI11 reads the file before the environment, so TODO_CONFIG is its default name here;
  // one named there must exist.
  const char* config_env = std::getenv("TODO_CONFIG");
  const bool config_from_env = config_env != nullptr && *config_env != '\0';
  auto* config_opt = app.set_config("--config", config_from_env ? config_env : "",
                                    "Read settings from this TOML file", config_from_env);
  auto toml = std::make_shared<RecordingToml>();
  app.config_formatter(toml);
  app.allow_config_extras(false);

  auto* add = app.add_subcommand("add", "Add an item");
  std::uint32_t priority = 1;
  std::optional<std::int64_t> due;
  std::optional<Duration> remind;
  std::optional<double> estimate;
  std::vector<std::string> tags, title;
  std::optional<std::string> from;
  add->add_option("-p,--priority", priority, "Priority, 0 is the highest")->capture_default_str();
  add->add_option("-t,--tag", tags, "A tag; give it again for more")->allow_extra_args(false);
  auto* due_opt = add->add_option("--due", due, "Due in this many days (negative: overdue)");
  add->add_option("--remind", remind, "Remind me this long before it is due, e.g. 90s, 5m or 1h30m")
      ->type_name("DURATION")
      ->needs(due_opt);
  add->add_option("--estimate", estimate, "How long it will take, in hours (e.g. 0.5 or 2.5)")
      ->check(CLI::Range(0.0, 1000.0));
  // A template brings its own title; once the title has begun, every later word is in it.
  auto* title_or_template = add->add_option_group("title")->require_option(1, 0);
  title_or_template->add_option("--template", from,
                                "Start from a saved item, which also gives the title");
  title_or_template->add_option("title", title, "What to do");
  add->positionals_at_end();

  auto* list = app.add_subcommand("list", "List items")->alias("ls");
  bool all = false;
  std::uint64_t limit = 20;
  Sort sort = Sort::Created;
  list->add_flag("-a,--all", all, "Include finished items");
  list->add_option("--limit", limit, "Show at most N items")
      ->capture_default_str()
      ->check(CLI::Range(1, 100))
      ->envname("TODO_LIMIT");
  list->add_option("--sort", sort, "Order of the items")
      ->transform(CLI::CheckedTransformer(kSortKeys))
      ->default_str("created");

  auto* done = app.add_subcommand("done", "Mark an item finished");
  std::uint64_t id = 0;
  // CLI11 would read -1 into an unsigned as its largest value.
  done->add_option("id", id, "Number of the item")->required()->check(CLI::NonNegativeNumber);

  if (argc == 1) {
    std::fputs(app.help().c_str(), stderr);
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  std::string out;
  if (add->parsed()) {
    out = "add: priority=" + std::to_string(priority) + " due=" + or_none(due) +
          " remind=" + or_none(remind) + " estimate=" + or_none(estimate) + " tags=[" +
          join(tags, ", ") + "] template=" + or_none(from) + " title=\"" + join(title, " ") + "\"";
  } else if (list->parsed()) {
    out = std::string("list: all=") + (all ? "true" : "false") + " limit=" + std::to_string(limit) +
          " sort=" + kSortWords[static_cast<int>(sort)];
  } else {
    out = "done: id=" + std::to_string(id);
  }
  // todo's own options when given, and where from unless the line: CLI11 keeps the order
  // of what the line gave, and the file's keys are recorded as it is read.
  std::string settings;
  const auto setting = [&](const char* name, const std::string& value, CLI::Option* opt) {
    if (opt->count() == 0) return;
    settings += std::string(" ") + name + "=" + value;
    const auto& line = app.parse_order();
    if (std::find(line.begin(), line.end(), opt) != line.end()) return;
    settings += toml->keys.count(name) != 0 ? " (file)" : " (env)";
  };
  setting("verbose", std::to_string(verbose), verbose_opt);
  setting("color", color ? "true" : "false", color_opt);
  setting("config", config_opt->as<std::string>(), config_opt);
  if (!settings.empty()) out += " |" + settings;
  std::puts(out.c_str());
  return 0;
}
