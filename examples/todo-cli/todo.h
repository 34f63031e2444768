// todo's command line as plain structs: one record per command and one for the options
// before it, the two value types of the program's own (a duration and the sort key), and
// the grammar they are parsed with.
// The records name the arguments that fill them, so the parse, the way back to an
// argument vector and the debug rendering all follow from the declarations below.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

struct Add {
  std::uint32_t priority = 1;
  std::optional<std::int64_t> due;
  std::optional<Duration> remind;
  std::optional<double> estimate;  // hours
  std::vector<std::string> tags;
  std::optional<std::string> from;  // a template, which also gives the title
  std::vector<std::string> title;
  friend bool operator==(const Add&, const Add&) = default;
};

struct List {
  bool all = false;
  std::uint64_t limit = 20;
  Sort sort = Sort::Created;
  friend bool operator==(const List&, const List&) = default;
};

struct Done {
  std::uint64_t id = 0;
  friend bool operator==(const Done&, const Done&) = default;
};

using Command = std::variant<Add, List, Done>;

// The whole line: the options of todo itself, then the command.
struct Todo {
  std::uint64_t verbose = 0;
  bool color = true;
  std::optional<std::filesystem::path> config;
  Command command;
  friend bool operator==(const Todo&, const Todo&) = default;
};

// The whole grammar, every node in `arena`.
vesk::cmdline::Command build(vesk::cmdline::Arena& arena);

// Reads `1h30m`-style words; the parts come in the order h, m, s, each at most once.
vesk::expected<Duration, vesk::cmdline::ReadError> read_duration(std::string_view word);
// The shortest word for `d`: zero parts left out, `0s` for nothing.
void write_duration(std::string& out, Duration d);

}  // namespace todo

template <>
struct vesk::cmdline::ValueTraits<todo::Duration> {
  static constexpr std::string_view name = "Duration";
  static constexpr std::string_view value_name = "DURATION";
  static vesk::expected<todo::Duration, ReadError> read(std::string_view word) {
    return todo::read_duration(word);
  }
  static void write(std::string& out, const todo::Duration& value) {
    todo::write_duration(out, value);
  }
};

template <>
struct vesk::cmdline::ValueTraits<todo::Sort>
    : vesk::cmdline::EnumWords<todo::Sort, todo::kSortWords> {
  static constexpr std::string_view name = "Sort";
};

// The field ids are the argument ids of the grammar in todo.cpp.
template <>
struct vesk::cmdline::RecordTraits<todo::Add> {
  static constexpr std::string_view name = "Add";
  static constexpr std::string_view subcommand = "add";
  static constexpr auto fields =
      std::tuple{field("priority", &todo::Add::priority), field("due", &todo::Add::due),
                 field("remind", &todo::Add::remind),     field("estimate", &todo::Add::estimate),
                 field("tag", &todo::Add::tags),          field("template", &todo::Add::from),
                 field("title", &todo::Add::title)};
};

template <>
struct vesk::cmdline::RecordTraits<todo::List> {
  static constexpr std::string_view name = "List";
  static constexpr std::string_view subcommand = "list";
  static constexpr auto fields =
      std::tuple{field("all", &todo::List::all), field("limit", &todo::List::limit),
                 field("sort", &todo::List::sort)};
};

template <>
struct vesk::cmdline::RecordTraits<todo::Done> {
  static constexpr std::string_view name = "Done";
  static constexpr std::string_view subcommand = "done";
  static constexpr auto fields = std::tuple{field("id", &todo::Done::id)};
};

template <>
struct vesk::cmdline::RecordTraits<todo::Todo> {
  static constexpr std::string_view name = "Todo";
  static constexpr auto fields =
      std::tuple{field("verbose", &todo::Todo::verbose), field("color", &todo::Todo::color),
                 field("config", &todo::Todo::config), field("command", &todo::Todo::command)};
};
