// todo's grammar and its duration words. The argument ids here are the field ids of the
// records in todo.h.
#include "todo.h"

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

namespace todo {

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ReadError;

// The one reason for any malformed duration: an example says more than a diagnosis.
constexpr std::string_view kNotADuration = "expected a duration such as 90s, 5m or 1h30m";

struct Unit {
  char letter;
  std::uint64_t seconds;
};
// In the only order they may be written.
constexpr Unit kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};

// The arguments of `add`, as one constant table: the tree views it (it is static, which
// the compiler checks) instead of copying it, like every text of the definitions.
constexpr Arg kAddArgs[] = {
    Arg("priority")
        .long_name("priority")
        .short_name('p')
        .value_name("N")
        .value_type<std::uint32_t>()
        .default_value("1")
        .help("Priority, 0 is the highest"),
    Arg("tag")
        .long_name("tag")
        .short_name('t')
        .value_name("TAG")
        .action(ArgAction::Append)
        .help("A tag; give it again for more"),
    // Signed: `--due -2` is a value here, where any other option's value never begins
    // with '-'.
    Arg("due").long_name("due").value_name("DAYS").value_type<std::int64_t>().help(
        "Due in this many days (negative: overdue)"),
    // A type of this program's own: the parse refuses a malformed word with its reason.
    // A reminder is counted back from the due day, so it makes no sense without one.
    Arg("remind").long_name("remind").value_type<Duration>().requires_arg("due").help(
        "Remind me this long before it is due, e.g. 90s, 5m or 1h30m"),
    // A fraction of an hour is fine; a negative or absurd estimate is a typo.
    Arg("estimate")
        .long_name("estimate")
        .value_name("HOURS")
        .value_type<double>()
        .range(0.0, 1000.0)
        .help("How long it will take, in hours (e.g. 0.5 or 2.5)"),
    Arg("template")
        .long_name("template")
        .value_name("NAME")
        .help("Start from a saved item, which also gives the title"),
    // Once the title has begun, every later word belongs to it, "--" included. A template
    // brings its own title.
    Arg("title")
        .value_name("TITLE")
        .action(ArgAction::Append)
        .one_or_more()
        .trailing()
        .required_unless("template")
        .help("What to do"),
};
// The table and the record Add agree on every id, type and presence, checked as the
// program compiles; todo-check says what is wrong when they do not.
static_assert(vesk::cmdline::record_matches<Add, kAddArgs>());

// The options of todo itself, before the command.
constexpr Arg kRootArgs[] = {
    Arg("verbose")
        .short_name('v')
        .long_name("verbose")
        .action(ArgAction::Count)
        .help("Say more; -vv says more still"),
    // On unless turned off, on the line or for a terminal that has none.
    Arg("color")
        .long_name("color")
        .action(ArgAction::SetTrue)
        .negatable()
        .default_value("true")
        .env("TODO_COLOR")
        .help("Color the output"),
    // main.cpp reads this one before the parse, which then takes values from the file.
    Arg("config")
        .long_name("config")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .env("TODO_CONFIG")
        .help("Read settings from this TOML file"),
};

}  // namespace

vesk::expected<Duration, ReadError> read_duration(std::string_view word) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const auto refuse = [](std::string_view why) { return vesk::unexpected(ReadError(why)); };
  if (word.empty()) return refuse(kNotADuration);
  std::uint64_t total = 0;
  std::size_t unit = 0;  // the first unit still allowed
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t start = i;
    std::uint64_t count = 0;
    bool overflow = false;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
      const auto digit = static_cast<std::uint64_t>(word[i] - '0');
      overflow = overflow || count > (kMax - digit) / 10;
      if (!overflow) count = count * 10 + digit;
    }
    if (i == start || i == word.size()) return refuse(kNotADuration);
    while (unit < std::size(kUnits) && kUnits[unit].letter != word[i]) ++unit;
    if (unit == std::size(kUnits)) return refuse(kNotADuration);
    const std::uint64_t per = kUnits[unit].seconds;
    ++unit;
    ++i;
    if (overflow || count > kMax / per || total > kMax - count * per)
      return refuse("the duration is too long");
    total += count * per;
  }
  return Duration{total};
}

void write_duration(std::string& out, Duration d) {
  std::uint64_t left = d.seconds;
  for (const Unit& u : kUnits) {
    const std::uint64_t count = left / u.seconds;
    left %= u.seconds;
    // Seconds are written for a zero duration too, so that it is never an empty word.
    if (count != 0 || (u.seconds == 1 && d.seconds == 0)) {
      out += std::to_string(count);
      out += u.letter;
    }
  }
}

// Every node lives in `arena`, and every text is a literal, so the tree costs no heap
// allocation and can simply be rebuilt on each run. todo-check (check_cli.cpp) runs the
// engine's checks over it and the records.
vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  // Each command is named by its record's own literal, which the take matches at once.
  vesk::cmdline::Command add(arena, vesk::cmdline::RecordTraits<Add>::subcommand);
  add.about("Add an item").args<kAddArgs>();

  // Arguments can also be added one by one (each is copied into the arena).
  vesk::cmdline::Command list(arena, vesk::cmdline::RecordTraits<List>::subcommand);
  list.about("List items")
      .alias("ls")
      .arg(Arg("all")
               .long_name("all")
               .short_name('a')
               .action(ArgAction::SetTrue)
               .help("Include finished items"))
      .arg(Arg("limit")
               .long_name("limit")
               .value_name("N")
               .value_type<std::uint64_t>()
               .range(1, 100)
               .env("TODO_LIMIT")
               .default_value("20")
               .help("Show at most N items"));
  // The words of the type are its possible values: help lists them, Tab offers them and
  // a mistyped one gets the closest as a tip.
  list.arg(Arg("sort")
               .long_name("sort")
               .value_name("KEY")
               .value_type<Sort>()
               .default_value("created")
               .help("Order of the items"));

  vesk::cmdline::Command done(arena, vesk::cmdline::RecordTraits<Done>::subcommand);
  done.about("Mark an item finished")
      .arg(Arg("id").value_name("ID").value_type<std::uint64_t>().required().help(
          "Number of the item"));

  // Long lines (a title with quotes, a set of tags) can be kept in a file: `todo @file`.
  vesk::cmdline::Command root(arena, "todo");
  root.about("Keep a to-do list")
      .version("1.0.0")
      .subcommand_required()
      .help_on_empty()
      .response_files()
      .args<kRootArgs>()
      .subcommand(add)
      .subcommand(list)
      .subcommand(done);
  return root;
}

}  // namespace todo
