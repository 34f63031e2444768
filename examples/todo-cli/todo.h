// SPDX-License-Identifier: MIT
// todo's command line as plain structs: one record per command and one for the options
// before it, each declaring in its own body the command it is and, once for each member,
// the argument that fills it; and the duration type of its own.
// `vesk::cmdline::build_command<todo::Todo>` builds the whole tree.
// The grammar, the parse into the records, the way back to an argument vector, help,
// completion and the debug rendering all follow from these declarations; the member's
// type gives the argument's shape and value type, its initialiser the default.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/path_value.h>
#include <vesk/expected.h>

namespace todo {

// A span of time in whole seconds, written as hours, minutes and seconds: `90s`, `5m`,
// `1h30m`.
struct Duration {
  std::uint64_t seconds = 0;
  friend bool operator==(const Duration&, const Duration&) = default;
};

enum class Sort : std::uint8_t { Created, Priority, Due };
// In the order of the enumerators: EnumWords maps word i to enumerator i.
inline constexpr std::string_view kSortWords[] = {"created", "priority", "due"};

}  // namespace todo

// A type of the program's own: the parse refuses a malformed word with its reason. The
// parts come in the order h, m, s, each at most once; written back in the shortest form
// (zero parts left out, `0s` for nothing).
template <>
struct vesk::cmdline::ValueTraits<todo::Duration> {
  static constexpr std::string_view name = "Duration";
  static constexpr std::string_view value_name = "DURATION";
  struct Unit {
    char letter;
    std::uint64_t seconds;
  };
  static constexpr Unit kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};

  static vesk::expected<todo::Duration, ReadError> read(std::string_view word) {
    // The one reason for any malformed duration: an example says more than a diagnosis.
    const ReadError malformed("expected a duration such as 90s, 5m or 1h30m");
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t total = 0;
    std::size_t unit = 0;  // the first unit still allowed
    const char* at = word.data();
    const char* const end = at + word.size();
    if (at == end) return vesk::unexpected(malformed);
    while (at != end) {
      std::uint64_t count = 0;
      const auto [digits_end, error] = std::from_chars(at, end, count);
      if (digits_end == at || digits_end == end) return vesk::unexpected(malformed);
      at = digits_end;
      while (unit < std::size(kUnits) && kUnits[unit].letter != *at) ++unit;
      if (unit == std::size(kUnits)) return vesk::unexpected(malformed);
      const std::uint64_t per = kUnits[unit++].seconds;
      ++at;
      if (error != std::errc{} || count > kMax / per || total > kMax - count * per)
        return vesk::unexpected(ReadError("the duration is too long"));
      total += count * per;
    }
    return todo::Duration{total};
  }
  static void write(std::string& out, todo::Duration d) {
    std::uint64_t left = d.seconds;
    for (const Unit& u : kUnits) {
      const std::uint64_t count = left / u.seconds;
      left %= u.seconds;
      // Seconds are written for a zero duration too, so that it is never an empty word.
      if (count != 0 || (u.seconds == 1 && d.seconds == 0)) out += std::to_string(count) + u.letter;
    }
  }
};

// The words of the type are its possible values: help lists them, Tab offers them and a
// mistyped one gets the closest as a tip.
template <>
struct vesk::cmdline::ValueTraits<todo::Sort>
    : vesk::cmdline::EnumWords<todo::Sort, todo::kSortWords> {
  static constexpr std::string_view name = "Sort";
};

namespace todo {

using vesk::cmdline::CommandInfo;
using vesk::cmdline::field;

struct Add {
  std::uint32_t priority = 1;
  std::vector<std::string> tags;
  std::optional<std::int64_t> due;
  std::optional<Duration> remind;
  std::optional<double> estimate;   // hours
  std::optional<std::string> from;  // a template, which also gives the title
  std::vector<std::string> title;

  static constexpr auto vesk_command = CommandInfo("add").about("Add an item");
  static constexpr auto vesk_fields = std::tuple{
      field(&Add::priority, "-p, --priority <N>", "Priority, 0 is the highest"),
      field(&Add::tags, "-t, --tag <TAG>", "A tag; give it again for more"),
      // Signed: `--due -2` is a value here, where any other option's value never begins
      // with '-'.
      field(&Add::due, "--due <DAYS>", "Due in this many days (negative: overdue)"),
      // A reminder is counted back from the due day, so it makes no sense without one.
      field(&Add::remind, "--remind", "Remind me this long before it is due, e.g. 90s, 5m or 1h30m")
          .requires_arg(&Add::due),
      // A fraction of an hour is fine; a negative or absurd estimate is a typo.
      field(&Add::estimate, "--estimate <HOURS>",
            "How long it will take, in hours (e.g. 0.5 or 2.5)")
          .range(0.0, 1000.0),
      field(&Add::from, "--template <NAME>", "Start from a saved item, which also gives the title"),
      // Once the title has begun, every later word belongs to it, "--" included. A
      // template brings its own title.
      field(&Add::title, "title <TITLE>", "What to do")
          .one_or_more()
          .trailing()
          .required_unless(&Add::from),
  };
};

struct List {
  bool all = false;
  std::uint64_t limit = 20;
  Sort sort = Sort::Created;

  static constexpr auto vesk_command = CommandInfo("list").about("List items").alias("ls");
  static constexpr auto vesk_fields = std::tuple{
      field(&List::all, "-a, --all", "Include finished items"),
      field(&List::limit, "--limit <N>", "Show at most N items").range(1, 100).env("TODO_LIMIT"),
      field(&List::sort, "--sort <KEY>", "Order of the items"),
  };
};

struct Done {
  std::uint64_t id = 0;

  static constexpr auto vesk_command = CommandInfo("done").about("Mark an item finished");
  static constexpr auto vesk_fields =
      std::tuple{field(&Done::id, "id <ID>", "Number of the item").required()};
};

// The whole line: the options of todo itself, with where each value came from, then the
// command. Long lines (a title with quotes, a set of tags) can be kept in a file:
// `todo @file`.
struct Todo {
  vesk::cmdline::WithOrigin<vesk::cmdline::Count> verbose;
  vesk::cmdline::WithOrigin<bool> color{true};
  vesk::cmdline::WithOrigin<std::optional<std::filesystem::path>> config;
  std::variant<Add, List, Done> command;

  static constexpr auto vesk_command = CommandInfo("todo")
                                           .about("Keep a to-do list")
                                           .version("1.0.0")
                                           .help_on_empty()
                                           .response_files();
  static constexpr auto vesk_fields = std::tuple{
      // Global: `todo list -vv` too.
      field(&Todo::verbose, "-v, --verbose", "Say more; -vv says more still").global(),
      // On unless turned off, on the line or for a terminal that has none.
      field(&Todo::color, "--[no-]color", "Color the output").env("TODO_COLOR"),
      // Read before the parse, which then takes values from the file.
      field(&Todo::config, "--config <FILE>", "Read settings from this TOML file")
          .env("TODO_CONFIG"),
      field(&Todo::command),
  };
};

}  // namespace todo
