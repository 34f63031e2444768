// todo's command line as plain structs: one record per command and one for the options
// before it, each field declared once beside its member, with what the line needs of it,
// and the duration type of its own. `vesk::cmdline::build_command<todo::Todo>` builds the
// whole tree.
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

using vesk::cmdline::Count;
using vesk::cmdline::WithOrigin;

// A span of time in whole seconds, written as hours, minutes and seconds: `90s`, `5m`,
// `1h30m`.
struct Duration {
  std::uint64_t seconds = 0;
  friend bool operator==(const Duration&, const Duration&) = default;
};

enum class Sort : std::uint8_t { Created, Priority, Due };
// In the order of the enumerators: EnumWords maps word i to enumerator i.
inline constexpr std::string_view kSortWords[] = {"created", "priority", "due"};

struct Add {
  std::uint32_t priority = 1;
  std::vector<std::string> tags;
  std::optional<std::int64_t> due;
  std::optional<Duration> remind;
  std::optional<double> estimate;   // hours
  std::optional<std::string> from;  // a template, which also gives the title
  std::vector<std::string> title;
};

struct List {
  bool all = false;
  std::uint64_t limit = 20;
  Sort sort = Sort::Created;
};

struct Done {
  std::uint64_t id = 0;
};

// The whole line: the options of todo itself, with where each value came from, then the
// command.
struct Todo {
  WithOrigin<Count> verbose;
  WithOrigin<bool> color{true};
  WithOrigin<std::optional<std::filesystem::path>> config;
  std::variant<Add, List, Done> command;
};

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

template <>
struct vesk::cmdline::RecordTraits<todo::Add> {
  using A = todo::Add;
  static constexpr auto command = CommandInfo("add").about("Add an item");
  static constexpr auto fields = std::tuple{
      field(&A::priority, "-p, --priority <N>", "Priority, 0 is the highest"),
      field(&A::tags, "-t, --tag <TAG>", "A tag; give it again for more"),
      // Signed: `--due -2` is a value here, where any other option's value never begins
      // with '-'.
      field(&A::due, "--due <DAYS>", "Due in this many days (negative: overdue)"),
      // A reminder is counted back from the due day, so it makes no sense without one.
      field(&A::remind, "--remind", "Remind me this long before it is due, e.g. 90s, 5m or 1h30m")
          .requires_arg(&A::due),
      // A fraction of an hour is fine; a negative or absurd estimate is a typo.
      field(&A::estimate, "--estimate <HOURS>", "How long it will take, in hours (e.g. 0.5 or 2.5)")
          .range(0.0, 1000.0),
      field(&A::from, "--template <NAME>", "Start from a saved item, which also gives the title"),
      // Once the title has begun, every later word belongs to it, "--" included. A
      // template brings its own title.
      field(&A::title, "title <TITLE>", "What to do")
          .one_or_more()
          .trailing()
          .required_unless(&A::from),
  };
};

template <>
struct vesk::cmdline::RecordTraits<todo::List> {
  using L = todo::List;
  static constexpr auto command = CommandInfo("list").about("List items").alias("ls");
  static constexpr auto fields = std::tuple{
      field(&L::all, "-a, --all", "Include finished items"),
      field(&L::limit, "--limit <N>", "Show at most N items").range(1, 100).env("TODO_LIMIT"),
      field(&L::sort, "--sort <KEY>", "Order of the items"),
  };
};

template <>
struct vesk::cmdline::RecordTraits<todo::Done> {
  static constexpr auto command = CommandInfo("done").about("Mark an item finished");
  static constexpr auto fields =
      std::tuple{field(&todo::Done::id, "id <ID>", "Number of the item").required()};
};

// Long lines (a title with quotes, a set of tags) can be kept in a file: `todo @file`.
template <>
struct vesk::cmdline::RecordTraits<todo::Todo> {
  using T = todo::Todo;
  static constexpr auto command = CommandInfo("todo")
                                      .about("Keep a to-do list")
                                      .version("1.0.0")
                                      .help_on_empty()
                                      .response_files();
  static constexpr auto fields = std::tuple{
      field(&T::verbose, "-v, --verbose", "Say more; -vv says more still"),
      // On unless turned off, on the line or for a terminal that has none.
      field(&T::color, "--[no-]color", "Color the output").env("TODO_COLOR"),
      // main.cpp reads this one before the parse, which then takes values from the file.
      field(&T::config, "--config <FILE>", "Read settings from this TOML file").env("TODO_CONFIG"),
      field(&T::command),
  };
};
