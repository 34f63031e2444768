// SPDX-License-Identifier: MIT
// File: cmdline/describe/description_from_json.cpp
//
// A Description read back from its JSON (description_json.cpp writes it). The reader
// refuses anything it does not know, so that a description is never read as less than it
// says.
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
#include "describe/json_value.h"

namespace vesk::cmdline {
namespace {

using detail::action_name;

using detail::JsonValue;

// "12:7: command.args[2].short: must be one ASCII character or null"
Error invalid(const JsonValue& where, const std::string& path, const std::string& what) {
  // The path goes in twice: within the message for people, and alone as the last argument so that
  // a caller can use it without parsing the text.
  return Error(
      ErrorKind::InvalidDescription,
      std::to_string(where.line) + ":" + std::to_string(where.column) + ": " + path + ": " + what,
      path);
}

// Reads one object's members, each asked for once by name; anything left over is refused.
class Reader {
 public:
  // Only a reference to `object` is kept, so the parsed document must outlive the reader. `seen_`
  // starts with one false flag per member, in the object's own order, so index i means the same
  // member in both.
  Reader(const JsonValue& object, std::string path)
      : object_(object), path_(std::move(path)), seen_(object.object.size(), false) {}

  // Points into this reader, so it must be copied before the reader goes away, as nested() does
  // through adopt().
  [[nodiscard]] const Error* error() const noexcept { return error_ ? &*error_ : nullptr; }
  [[nodiscard]] const JsonValue& object() const noexcept { return object_; }

  // The member `key`, marked as read; null (after noting the error) when it is missing.
  const JsonValue* member(std::string_view key) {
    // After the first error each lookup gives null. That lets callers read member after member
    // without checking in between: the remaining reads do nothing and the first error survives.
    if (error_) return nullptr;
    for (std::size_t i = 0; i < object_.object.size(); ++i) {
      if (object_.object[i].first == key) {
        // Only the first match is marked. A second member of the same name would stay unseen and
        // be refused by finish().
        seen_[i] = true;
        return &object_.object[i].second;
      }
    }
    // There is no value to point at, so the position is that of the enclosing object. The
    // outermost object has an empty path and is shown as "(document)".
    fail(object_, path_.empty() ? "(document)" : path_,
         "missing member '" + std::string(key) + "'");
    return nullptr;
  }
  // With path "command.args[2]" and key "short" this gives "command.args[2].short"; at the top
  // level, where the path is empty, just the key.
  std::string path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  void string(std::string_view key, std::string& out) {
    const JsonValue* v = member(key);
    if (v == nullptr) return;
    if (v->type != JsonValue::Type::String) return fail(*v, path(key), "must be a string");
    // Reached only on success; on any error `out` keeps what it held before.
    out = v->text;
  }
  // A member that may be left out, as false.
  void optional_boolean(std::string_view key, bool& out) {
    // The members are searched directly because member() would record a missing one as an error.
    // When the key is absent `out` is left untouched, so the caller's initial value stands. When
    // it is present, boolean() marks it as read and still refuses anything but true or false, null
    // included.
    for (const auto& [name, value] : object_.object) {
      if (name == key) return boolean(key, out);
    }
  }
  void boolean(std::string_view key, bool& out) {
    const JsonValue* v = member(key);
    if (v == nullptr) return;
    if (v->type != JsonValue::Type::Bool) return fail(*v, path(key), "must be true or false");
    out = v->boolean;
  }
  // A string or null.
  const JsonValue* nullable_string(std::string_view key) {
    // A null result covers two cases: the member is JSON null, which is fine, or an error was
    // noted. Callers may treat both as "no value", since an error ends the whole read anyway.
    // Leaving the member out is an error, not a null.
    const JsonValue* v = member(key);
    if (v == nullptr || v->type == JsonValue::Type::Null) return nullptr;
    if (v->type != JsonValue::Type::String) {
      fail(*v, path(key), "must be a string or null");
      return nullptr;
    }
    return v;
  }
  void strings(std::string_view key, std::vector<std::string>& out) {
    const JsonValue* v = member(key);
    if (v == nullptr) return;
    if (v->type != JsonValue::Type::Array) return fail(*v, path(key), "must be a list of strings");
    for (const JsonValue& item : v->array) {
      if (item.type != JsonValue::Type::String)
        return fail(item, path(key), "must be a list of strings");
      // Items are appended as they are checked, so a bad item late in the list leaves the earlier
      // ones in `out`. This does no harm, because the description is not returned once an error is
      // noted.
      out.push_back(item.text);
    }
  }
  // Reads `value`, an object at `at`, through read(Reader&) with a reader of its own,
  // which then refuses what was not read; its error becomes this one's.
  template <class Read>
  void nested(const JsonValue& value, std::string at, Read read) {
    // A separate reader gives the inner object its own `seen_` flags and path, so unknown members
    // are caught at each level.
    Reader inner(value, std::move(at));
    read(inner);
    inner.finish();
    // The error lives in `inner`, so it is copied out before `inner` is destroyed.
    if (const Error* e = inner.error()) adopt(*e);
  }
  // The same for each element of the list member `key`, stopping at the first error.
  template <class Read>
  void each(std::string_view key, Read read) {
    const std::vector<JsonValue>* items = objects(key);
    if (items == nullptr) return;
    // Testing `error_` here is what stops the loop, as nested() reports a failure only by setting
    // it.
    for (std::size_t i = 0; i < items->size() && !error_; ++i) {
      nested((*items)[i], path(key) + "[" + std::to_string(i) + "]", read);
    }
  }
  // The elements of a list member, each an object.
  const std::vector<JsonValue>* objects(std::string_view key) {
    const JsonValue* v = member(key);
    if (v == nullptr) return nullptr;
    if (v->type != JsonValue::Type::Array) {
      fail(*v, path(key), "must be a list");
      return nullptr;
    }
    // All elements are checked before any is read, so a list with one wrong element yields no
    // entries at all.
    for (const JsonValue& item : v->array) {
      if (item.type != JsonValue::Type::Object) {
        fail(item, path(key), "must be a list of objects");
        return nullptr;
      }
    }
    return &v->array;
  }
  // Refuses any member no one asked for.
  void finish() {
    // After an error the later members were never asked for, so their flags say nothing about
    // whether they are known.
    if (error_) return;
    for (std::size_t i = 0; i < object_.object.size(); ++i) {
      if (!seen_[i]) {
        const auto& [key, value] = object_.object[i];
        return fail(value, path(key), "unknown member '" + key + "'");
      }
    }
  }
  void fail(const JsonValue& where, const std::string& path, const std::string& what) {
    // The first error wins; later ones are dropped, since they may only follow from it.
    if (!error_) error_ = invalid(where, path, what);
  }
  void adopt(const Error& error) {
    if (!error_) error_ = error;
  }

 private:
  const JsonValue& object_;
  std::string path_;
  std::vector<bool> seen_;  // by member
  std::optional<Error> error_;
};

// Compares against action_name() rather than a second table of words. An action missing from this
// list would be refused even if action_name() has a word for it.
std::optional<ArgAction> action_from(std::string_view name) {
  for (const ArgAction a :
       {ArgAction::Set, ArgAction::Append, ArgAction::SetTrue, ArgAction::Count})
    if (action_name(a) == name) return a;
  return std::nullopt;
}

// As the writer wrote it: a 64-bit integer exactly (read as an integer: a double does
// not hold every one), anything else as the double it stands for.
std::optional<NumberBound> number_from(const JsonValue& value) {
  if (value.type != JsonValue::Type::Number) return std::nullopt;
  const std::string_view text = value.text;
  // Text without a point or exponent is an integer: "9007199254740993" stays exact here, while a
  // double would round it to 9007199254740992. "1.0" and "1e3" go straight to read_f64().
  if (text.find_first_of(".eE") == std::string_view::npos) {
    // The engine's own integer readers: JSON's integers are their words.
    if (text.starts_with('-')) {
      // When the integer reader gives nothing, control falls through to the double below instead
      // of failing.
      if (const auto n = detail::read_signed(text)) return NumberBound(*n);
    } else if (const auto n = detail::read_unsigned(text, static_cast<std::uint64_t>(-1))) {
      return NumberBound(*n);
    }
  }
  const auto number = detail::read_f64(text);
  if (!number) return std::nullopt;
  return NumberBound(*number);
}

// Members are looked up by name, so their order in the JSON does not matter, but the order of
// reads here does: the names must be in `arg` before "positional" is checked against them.
void read_arg(Reader& r, ArgDescription& arg) {
  r.string("id", arg.id);
  if (const JsonValue* v = r.nullable_string("long")) arg.long_name = v->text;
  if (const JsonValue* v = r.nullable_string("short")) {
    // The size counts bytes, so "é" in UTF-8, being two, is refused. The cast matters where char
    // is signed: a byte such as 0xC3 would otherwise be negative and pass as less than 0x80.
    if (v->text.size() != 1 || static_cast<unsigned char>(v->text[0]) >= 0x80 ||
        v->text[0] == '\0') {
      r.fail(*v, r.path("short"), "must be one ASCII character or null");
    } else {
      arg.short_name = v->text[0];
    }
  }
  bool positional = false;
  r.boolean("positional", positional);
  // "positional" repeats what the names already say, so it is only compared and not stored. The
  // check is skipped after an error, when a name may not have been read and the comparison would
  // mislead.
  if (!r.error() && positional != arg.is_positional()) {
    r.fail(r.object(), r.path("positional"),
           positional ? "must be false for an argument with a name"
                      : "must be true for an argument with neither long nor short name");
  }
  r.string("value_name", arg.value_name);
  r.string("type", arg.type);
  if (const JsonValue* v = r.member("action")) {
    // A value that is not a string becomes an empty optional, so it gets the same message as an
    // unknown word.
    const auto action = v->type == JsonValue::Type::String ? action_from(v->text) : std::nullopt;
    if (action)
      arg.action = *action;
    else
      r.fail(*v, r.path("action"), "must be \"set\", \"append\", \"set_true\" or \"count\"");
  }
  if (const JsonValue* v = r.nullable_string("default")) arg.default_value = v->text;
  r.strings("possible_values", arg.possible_values);
  r.boolean("required", arg.required);
  r.boolean("one_or_more", arg.one_or_more);
  r.boolean("trailing", arg.trailing);
  r.boolean("negatable", arg.negatable);
  r.optional_boolean("global", arg.global);
  r.strings("conflicts_with", arg.conflicts_with);
  r.strings("requires", arg.requires_args);
  r.strings("required_unless", arg.required_unless);
  if (const JsonValue* v = r.nullable_string("env")) arg.env = v->text;
  r.boolean("hide_env_value", arg.hide_env_value);
  // A missing "range" has already been noted as an error by member(); JSON null means the argument
  // has no range.
  if (const JsonValue* v = r.member("range"); v != nullptr && v->type != JsonValue::Type::Null) {
    if (v->type != JsonValue::Type::Object) {
      r.fail(*v, r.path("range"), "must be an object or null");
    } else {
      ValueRange bounds;
      r.nested(*v, r.path("range"), [&](Reader& range) {
        // Both bounds are required once there is a range: {"min": 1} fails with a missing "max". A
        // bad "min" also ends the loop, as the next member() call then gives null.
        for (const auto& [key, bound] :
             {std::pair<std::string_view, NumberBound*>{"min", &bounds.min},
              {"max", &bounds.max}}) {
          const JsonValue* n = range.member(key);
          if (n == nullptr) break;
          const auto number = number_from(*n);
          if (!number)
            range.fail(*n, range.path(key), "must be a finite number");
          else
            *bound = *number;
        }
      });
      arg.range = bounds;
    }
  }
  r.string("help", arg.help);
}

// Fills `command` in place and calls itself for subcommands, so an error path grows with the
// nesting, as in "command.subcommands[0].args[1].id".
void read_command(Reader& r, CommandDescription& command) {
  r.string("name", command.name);
  r.string("about", command.about);
  r.string("version", command.version);
  r.boolean("hidden", command.hidden);
  r.boolean("subcommand_required", command.subcommand_required);
  r.boolean("help_on_empty", command.help_on_empty);
  r.boolean("response_files", command.response_files);
  r.each("aliases", [&](Reader& a) {
    // The reference stays valid for the whole callback, because the list grows again only when the
    // next element is read.
    AliasDescription& alias = command.aliases.emplace_back();
    a.string("name", alias.name);
    a.boolean("hidden", alias.hidden);
  });
  r.each("args", [&](Reader& a) { read_arg(a, command.args.emplace_back()); });
  r.each("groups", [&](Reader& g) {
    GroupDescription& group = command.groups.emplace_back();
    g.string("id", group.id);
    g.strings("args", group.args);
    g.boolean("multiple", group.multiple);
    g.boolean("required", group.required);
  });
  r.each("subcommands", [&](Reader& c) { read_command(c, command.subcommands.emplace_back()); });
}

}  // namespace

vesk::expected<Description, Error> description_from_json(std::string_view json) noexcept {
  try {
    auto document = detail::parse_json(json, kDescriptionDepth);
    if (!document) {
      // Running out of memory is kept apart from malformed text, so the caller is not told that
      // its JSON is invalid.
      if (document.error().out_of_memory) return vesk::unexpected(Error::out_of_memory());
      return vesk::unexpected(
          Error(ErrorKind::InvalidDescription, std::to_string(document.error().line) + ":" +
                                                   std::to_string(document.error().column) + ": " +
                                                   document.error().message));
    }
    Description description;
    // Checked before a Reader is made, since the reader works on an object's members and would
    // report a list or a number as a missing member.
    if (document->type != JsonValue::Type::Object)
      return vesk::unexpected(invalid(*document, "(document)", "must be an object"));
    Reader r(*document, "");
    // The schema first: a newer file may hold members this reader would call unknown.
    if (const JsonValue* v = r.member("schema")) {
      const auto number = number_from(*v);
      if (!number || !number->is_whole() || *number < 1) {
        r.fail(*v, "schema", "must be a whole number from 1");
      } else if (*number > kDescriptionSchema) {
        // This error also silences the "command" read and finish() below, so a newer file is
        // reported as newer and not as holding an unknown member.
        r.fail(*v, "schema",
               "schema " + v->text + " is newer than this reader knows (" +
                   std::to_string(kDescriptionSchema) + ")");
      } else {
        // The value is known to lie between 1 and kDescriptionSchema here, so the narrowing to int
        // loses nothing.
        description.schema = static_cast<int>(number->as_unsigned());
      }
    }
    if (const JsonValue* v = r.member("command")) {
      if (v->type != JsonValue::Type::Object)
        r.fail(*v, "command", "must be an object");
      else
        r.nested(*v, "command", [&](Reader& c) { read_command(c, description.root); });
    }
    r.finish();
    // The one place where errors noted by the reads are turned into a result; until here
    // `description` may be partly filled.
    if (const Error* e = r.error()) return vesk::unexpected(*e);
    return description;
  } catch (const std::bad_alloc&) {
    // The function is noexcept, so a failed allocation in any read above has to become an error
    // value here.
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
