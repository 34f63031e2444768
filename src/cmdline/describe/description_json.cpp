// SPDX-License-Identifier: MIT
// File: cmdline/describe/description_json.cpp
//
// A Description as JSON. The writer puts every member in a fixed order, so that the same
// tree gives the same bytes and a committed description diffs line by line. Reading one
// back is description_from_json.cpp, apart so that a program that only writes its own
// links no JSON reader.
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/text/escape.h>

#include "describe/description_words.h"

namespace vesk::cmdline {
namespace {

using detail::action_name;

// Its members are out of line (noinline): a description writes some fifty kinds of
// member, and each call inlined would repeat the separator, indentation and escaping.
class Writer {
 public:
  // The text so far. It is public so that to_json can add the final newline and move the string
  // out once the last bracket is closed.
  std::string out;

  [[gnu::noinline]] void open(std::string_view key, char bracket) {
    member(key);
    out += bracket;
    ++depth_;
    first_ = true;
  }
  [[gnu::noinline]] void close(char bracket) {
    --depth_;
    if (!first_) newline();
    out += bracket;
    first_ = false;
  }
  [[gnu::noinline]] void string(std::string_view key, std::string_view value) {
    member(key);
    quoted(value);
  }
  [[gnu::noinline]] void optional_string(std::string_view key, bool set, std::string_view value) {
    if (set)
      string(key, value);
    else
      raw(key, "null");
  }
  void boolean(std::string_view key, bool value) { raw(key, value ? "true" : "false"); }
  [[gnu::noinline]] void raw(std::string_view key, std::string_view text) {
    member(key);
    out += text;
  }
  [[gnu::noinline]] void strings(std::string_view key, const std::vector<std::string>& values) {
    member(key);
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) out += ", ";
      quoted(values[i]);
    }
    out += ']';
  }
  [[gnu::noinline]] void quoted(std::string_view text) {
    out += '"';
    text::append_escaped(out, text, text::kJsonString);
    out += '"';
  }

 private:
  // Begins a member (an empty key: an element of an array) on a line of its own.
  [[gnu::noinline]] void member(std::string_view key) {
    if (!first_) out += ',';
    first_ = false;
    if (depth_ > 0) newline();
    if (!key.empty()) {
      quoted(key);
      out += ": ";
    }
  }
  [[gnu::noinline]] void newline() {
    out += '\n';
    out.append(2 * depth_, ' ');
  }
  std::size_t depth_ = 0;
  bool first_ = true;
};

// A bound the reader will read back exactly; JSON has no infinity.
vesk::expected<std::string, Error> number_text(NumberBound value) {
  if (!value.is_finite()) {
    return vesk::unexpected(
        Error(ErrorKind::DefinitionDefect, "a range bound is not a finite number", "range"));
  }
  return detail::number_text(value);
}

vesk::expected<void, Error> write_arg(Writer& w, const ArgDescription& arg) {
  w.open("", '{');
  w.string("id", arg.id);
  w.optional_string("long", !arg.long_name.empty(), arg.long_name);
  w.optional_string("short", arg.short_name != '\0', std::string_view(&arg.short_name, 1));
  w.boolean("positional", arg.is_positional());
  w.string("value_name", arg.value_name);
  w.string("type", arg.type);
  w.string("action", action_name(arg.action));
  w.optional_string("default", arg.default_value.has_value(), arg.default_value.value_or(""));
  w.strings("possible_values", arg.possible_values);
  w.boolean("required", arg.required);
  w.boolean("one_or_more", arg.one_or_more);
  w.boolean("trailing", arg.trailing);
  w.boolean("negatable", arg.negatable);
  // Written only when set: descriptions made before it existed stay as they were.
  if (arg.global) w.boolean("global", true);
  w.strings("conflicts_with", arg.conflicts_with);
  w.strings("requires", arg.requires_args);
  w.strings("required_unless", arg.required_unless);
  w.optional_string("env", !arg.env.empty(), arg.env);
  w.boolean("hide_env_value", arg.hide_env_value);
  if (arg.range) {
    auto min = number_text(arg.range->min);
    if (!min) return vesk::unexpected(std::move(min.error()));
    auto max = number_text(arg.range->max);
    if (!max) return vesk::unexpected(std::move(max.error()));
    w.raw("range", "{\"min\": " + *min + ", \"max\": " + *max + "}");
  } else {
    w.raw("range", "null");
  }
  w.string("help", arg.help);
  w.close('}');
  return {};
}

// The key is "command" for the root and empty for a child, which is an element of its parent's
// "subcommands" list. An error from any depth passes straight up through the recursion, leaving
// brackets open in text that is then discarded.
vesk::expected<void, Error> write_command(Writer& w, std::string_view key,
                                          const CommandDescription& command) {
  w.open(key, '{');
  w.string("name", command.name);
  w.string("about", command.about);
  w.string("version", command.version);
  w.boolean("hidden", command.hidden);
  w.boolean("subcommand_required", command.subcommand_required);
  w.boolean("help_on_empty", command.help_on_empty);
  w.boolean("response_files", command.response_files);
  w.open("aliases", '[');
  for (const AliasDescription& alias : command.aliases) {
    w.open("", '{');
    w.string("name", alias.name);
    w.boolean("hidden", alias.hidden);
    w.close('}');
  }
  w.close(']');
  w.open("args", '[');
  for (const ArgDescription& arg : command.args) {
    if (auto written = write_arg(w, arg); !written) return written;
  }
  w.close(']');
  w.open("groups", '[');
  for (const GroupDescription& group : command.groups) {
    w.open("", '{');
    w.string("id", group.id);
    w.strings("args", group.args);
    w.boolean("multiple", group.multiple);
    w.boolean("required", group.required);
    w.close('}');
  }
  w.close(']');
  w.open("subcommands", '[');
  for (const CommandDescription& child : command.subcommands) {
    if (auto written = write_command(w, "", child); !written) return written;
  }
  w.close(']');
  w.close('}');
  return {};
}

}  // namespace

// Being noexcept, this must turn a failed allocation into an error value; an exception of another
// kind would end the program.
vesk::expected<std::string, Error> to_json(const Description& description) noexcept {
  try {
    Writer w;
    w.open("", '{');
    w.raw("schema", std::to_string(description.schema));
    if (auto written = write_command(w, "command", description.root); !written)
      return vesk::unexpected(std::move(written.error()));
    w.close('}');
    w.out += '\n';
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // text would be copied.
    return std::move(w.out);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
