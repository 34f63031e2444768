// SPDX-License-Identifier: MIT
// File: config/config_file.cpp
//
// The TOML file is read and checked once, against the whole tree, when it is loaded: a
// fault anywhere in it is reported then, not only when a parse happens to reach the
// command concerned. What remains is a table per command, known by its path of names
// from the root (not by its handle: a program may build its tree again for the parse),
// of (long name, shape, words, origin) that find() looks through; the words are the
// file's values as the line would have them ("true", "3", "0.5", the text).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <toml++/toml.h>
#include <vesk/cmdline/arg_action.h>
#include <vesk/config/config_file.h>
#include <vesk/text/escape.h>

#include <vesk/text/similar.h>
#include "platform/platform.h"

namespace vesk::config {

namespace {

using cmdline::Arg;
using cmdline::Command;
using cmdline::Error;

// The TOML type an argument's value is written as.
enum class Want : std::uint8_t { Boolean, Integer, Number, String };

// The values of one option in the file: words[first, first + count) of the Contents. The
// option is known by the key the file gives it, its long name, and by the shape of value
// that key was checked for: in a tree built otherwise, an option of that name that takes
// another TOML type, or a list instead of one value, is not the one the file was
// checked against, and gets nothing.
struct Entry {
  std::string long_name;
  Want want = Want::String;
  bool list = false;
  std::size_t first = 0;
  std::size_t count = 0;
  std::string origin;
};

// The entries of one command, known by the names of the commands from the root of its
// tree down to it (the root's own name left out, as the file leaves it out).
struct Table {
  std::vector<std::string> path;
  std::vector<Entry> entries;
};

// What a ConfigFile holds, behind its pointer, so that a move keeps every view valid.
struct Contents {
  std::string name;
  std::vector<Table> tables;
  std::vector<std::string> texts;
  // Views of `texts`, made once every text is in place (a vector that grows moves its
  // strings, and a short string's bytes with it).
  std::vector<std::string_view> words;
};

Want want_of(const Arg& arg) noexcept {
  if (arg.action() == cmdline::ArgAction::SetTrue) return Want::Boolean;
  if (arg.action() == cmdline::ArgAction::Count) return Want::Integer;
  const cmdline::ValueKind& kind = arg.value_kind();
  if (&kind == cmdline::kind_for<bool>()) return Want::Boolean;
  switch (kind.number) {
    case cmdline::NumberKind::Unsigned:
    case cmdline::NumberKind::Signed:
      return Want::Integer;
    case cmdline::NumberKind::Float:
      return Want::Number;
    case cmdline::NumberKind::None:
      break;
  }
  return Want::String;
}

// What `arg` takes, as the wrong-type error says it: "an integer (U64)", "an array of
// strings (Text)".
std::string expected_of(const Arg& arg) {
  const bool list = arg.action() == cmdline::ArgAction::Append;
  const std::string type = " (" + std::string(arg.value_kind().name) + ")";
  switch (want_of(arg)) {
    case Want::Boolean:
      return list ? "an array of booleans" : "a boolean";
    case Want::Integer:
      if (arg.is_counted()) return "an integer (a count)";
      return (list ? "an array of integers" : "an integer") + type;
    case Want::Number:
      return (list ? "an array of numbers" : "a number") + type;
    case Want::String:
      break;
  }
  return (list ? "an array of strings" : "a string") + type;
}

std::string_view got_of(const toml::node& node) noexcept {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a float";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date-time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// A number as the engine's own type writes it: the word the line would hold.
template <class N>
std::string decimal(N value) {
  std::string out;
  cmdline::ValueTraits<N>::write(out, value);
  return out;
}

// The word the line would hold for `node`, or none when its TOML type is not `want`.
std::optional<std::string> word_of(const toml::node& node, Want want) {
  switch (want) {
    case Want::Boolean:
      if (const auto* b = node.as_boolean()) return std::string(b->get() ? "true" : "false");
      return std::nullopt;
    case Want::Integer:
      if (const auto* i = node.as_integer()) return decimal(i->get());
      return std::nullopt;
    case Want::Number:
      if (const auto* i = node.as_integer()) return decimal(i->get());
      // Shortest form that reads back to the same double; inf and nan come out as words
      // the argument then refuses.
      if (const auto* f = node.as_floating_point()) return decimal(f->get());
      return std::nullopt;
    case Want::String:
      if (const auto* s = node.as_string()) return s->get();
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Command> subcommand_named(const Command& command, std::string_view name) {
  // Canonical names only: a table under an alias too would give one command two tables.
  for (Command child : command.subcommands()) {
    if (child.name() == name) return child;
  }
  return std::nullopt;
}

const Arg* option_named(const Command& command, std::string_view name) noexcept {
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional() && !arg.long_name().empty() && arg.long_name() == name) return &arg;
  }
  return nullptr;
}

// Walks the tables of the file along the command tree, collecting every value.
class Reader {
 public:
  explicit Reader(Contents& data) : data_(data) {}

  // `names` is the command's path from the root of its tree, for its entries; `path`
  // the same from where the file starts, as errors show it ("live.start").
  std::optional<Error> table(const Command& command, const toml::table& table,
                             std::vector<std::string>& names, const std::string& path) {
    std::size_t own = kNone;  // the command's Table, made at its first value
    for (auto&& [key, node] : table) {
      const std::string_view name = key.str();
      if (const toml::table* sub = node.as_table()) {
        if (const std::optional<Command> child = subcommand_named(command, name)) {
          const std::string child_path =
              path.empty() ? std::string(name) : path + "." + std::string(name);
          names.emplace_back(name);
          std::optional<Error> e = this->table(*child, *sub, names, child_path);
          names.pop_back();
          if (e) return e;
          continue;
        }
      }
      if (const Arg* arg = option_named(command, name)) {
        if (own == kNone) {
          own = data_.tables.size();
          data_.tables.push_back(Table{names, {}});
        }
        if (auto e = value(data_.tables[own], *arg, name, node)) return e;
        continue;
      }
      if (subcommand_named(command, name)) {
        return wrong_type(node.source(), name, "a table (of that subcommand's options)",
                          got_of(node));
      }
      return unknown_key(command, key, path);
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::optional<Error> value(Table& table, const Arg& arg, std::string_view name,
                             const toml::node& node) {
    const Want want = want_of(arg);
    const bool list = arg.action() == cmdline::ArgAction::Append;
    Entry entry{std::string(name), want, list, data_.texts.size(), 0, origin(node.source())};
    if (list) {
      const toml::array* array = node.as_array();
      if (array == nullptr) return not_taken(node, name, arg);
      for (const toml::node& element : *array) {
        std::optional<std::string> word = word_of(element, want);
        if (!word) return element_not_taken(element, name, arg);
        data_.texts.push_back(std::move(*word));
      }
    } else {
      std::optional<std::string> word = word_of(node, want);
      if (!word) return not_taken(node, name, arg);
      data_.texts.push_back(std::move(*word));
    }
    entry.count = data_.texts.size() - entry.first;
    table.entries.push_back(std::move(entry));
    return std::nullopt;
  }

  std::string origin(const toml::source_region& where) const {
    std::string out = text::escaped(data_.name, text::kTerminalSafe);
    out += ':';
    out += std::to_string(where.begin.line);
    out += ':';
    out += std::to_string(where.begin.column);
    return out;
  }

  // The failures: cold, out of the way of a file that is read.
  [[gnu::cold]] Error wrong_type(const toml::source_region& where, std::string_view key,
                                 std::string_view expected, std::string_view got) const {
    return Error::config_wrong_type(data_.name, where.begin.line, where.begin.column, key, expected,
                                    got);
  }
  // `node` is not of the TOML type `arg` takes.
  [[gnu::cold]] Error not_taken(const toml::node& node, std::string_view key,
                                const Arg& arg) const {
    return wrong_type(node.source(), key, expected_of(arg), got_of(node));
  }
  // An element of the array of `key` is not.
  [[gnu::cold]] Error element_not_taken(const toml::node& element, std::string_view key,
                                        const Arg& arg) const {
    return wrong_type(element.source(), key, expected_of(arg),
                      "an array holding " + std::string(got_of(element)));
  }

  [[gnu::cold]] Error unknown_key(const Command& command, const toml::key& key,
                                  const std::string& path) const {
    // Options first: on a tie the option wins, since most keys are options.
    std::vector<std::string_view> names;
    for (const Arg& arg : command.args()) {
      if (!arg.is_positional() && !arg.long_name().empty()) names.push_back(arg.long_name());
    }
    const std::size_t option_count = names.size();
    for (const Command child : command.subcommands()) names.push_back(child.name());
    const std::string_view close = vesk::text::closest_match(key.str(), names);
    const bool is_subcommand =
        !close.empty() &&
        std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(option_count),
                  close) == names.begin() + static_cast<std::ptrdiff_t>(option_count);
    const toml::source_position at = key.source().begin;
    return Error::config_unknown_key(data_.name, at.line, at.column, key.str(), path, close,
                                     is_subcommand);
  }

  Contents& data_;
};

}  // namespace

struct ConfigFile::Data : Contents {};

ConfigFile::ConfigFile(std::unique_ptr<Data> data) noexcept : data_(std::move(data)) {}
ConfigFile::ConfigFile(ConfigFile&& other) noexcept = default;
ConfigFile& ConfigFile::operator=(ConfigFile&& other) noexcept = default;
ConfigFile::~ConfigFile() = default;

vesk::expected<ConfigFile, Error> ConfigFile::parse(const Command& root, std::string_view text,
                                                    std::string_view name) noexcept {
  try {
    auto data = std::make_unique<Data>();
    data->name = std::string(name);
    toml::table document;
    try {
      document = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
      const toml::source_position at = e.source().begin;
      return vesk::unexpected(Error::config_syntax(name, at.line, at.column, e.description()));
    }
    // The file starts at `root`, which need not be the root of its tree.
    std::vector<std::string> names;
    for (std::optional<Command> c = root; c->parent(); c = c->parent())
      names.emplace_back(c->name());
    std::reverse(names.begin(), names.end());
    Reader reader(*data);
    if (std::optional<Error> e = reader.table(root, document, names, std::string())) {
      return vesk::unexpected(std::move(*e));
    }
    data->words.assign(data->texts.begin(), data->texts.end());
    return ConfigFile(std::move(data));
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  } catch (const std::exception& e) {
    // Nothing else is known to come out of the reader; should it, the file is refused.
    return vesk::unexpected(Error::config_unreadable(name, e.what()));
  }
}

vesk::expected<ConfigFile, Error> ConfigFile::load(const Command& root,
                                                   std::string_view path) noexcept {
  std::string text;
  try {
    // The engine's own file reading: bytes as they are, a wide path on Windows, and a
    // folder said to be one there too.
    const cmdline::platform::InputFile file{std::string(path)};
    int failure = file.open_error();
    char buffer[8192];
    for (std::ptrdiff_t n = 0; failure == 0;) {
      n = file.read(buffer, sizeof buffer, failure);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (failure != 0) {
      return vesk::unexpected(Error::config_unreadable(
          path, std::error_code(failure, std::generic_category()).message()));
    }
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
  return parse(root, text, path);
}

vesk::expected<std::optional<ConfigFile>, Error> ConfigFile::load_named_by(
    const Command& root, std::span<const std::string_view> argv, std::string_view id) noexcept {
  try {
    std::optional<std::string> path = root.typed_value(argv, id);
    const cmdline::Arg* arg = root.find_arg(id);
    if (!path && arg != nullptr && !arg->env().empty()) {
      const std::string variable(arg->env());
      if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0')
        path = value;
    }
    if (!path) return std::optional<ConfigFile>();
    auto loaded = load(root, *path);
    if (!loaded) return vesk::unexpected(std::move(loaded.error()));
    return std::optional<ConfigFile>(std::move(*loaded));
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

namespace {

// Whether `command` is the one at `path` from the root of its tree: its name and those of
// its parents, leaf first, are the path's, and then the root is reached. A walk up a few
// links: no path of `command` is made.
bool at_path(const Command& command, const std::vector<std::string>& path) noexcept {
  std::optional<Command> c = command;
  for (auto name = path.rbegin(); name != path.rend(); ++name) {
    if (c->name() != *name) return false;
    c = c->parent();
    if (!c) return false;
  }
  return !c->parent();
}

}  // namespace

std::optional<cmdline::SourcedValues> ConfigFile::find(const Command& command,
                                                       const Arg& arg) const noexcept {
  if (data_ == nullptr || arg.is_positional() || arg.long_name().empty()) return std::nullopt;
  for (const Table& table : data_->tables) {
    if (!at_path(command, table.path)) continue;
    for (const Entry& entry : table.entries) {
      if (entry.long_name != arg.long_name()) continue;
      if (entry.want != want_of(arg) || entry.list != (arg.action() == cmdline::ArgAction::Append))
        return std::nullopt;
      return cmdline::SourcedValues{
          std::span<const std::string_view>(data_->words.data() + entry.first, entry.count),
          entry.origin};
    }
    return std::nullopt;  // one table per command
  }
  return std::nullopt;
}

std::string_view ConfigFile::name() const noexcept {
  return data_ == nullptr ? std::string_view() : std::string_view(data_->name);
}

}  // namespace vesk::config
