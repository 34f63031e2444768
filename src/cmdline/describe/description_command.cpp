// SPDX-License-Identifier: MIT
// File: cmdline/describe/description_command.cpp
//
// A command tree rebuilt from its description, so that whatever reads a tree (the pages,
// the reference) serves a program known only by the JSON it wrote. The texts are copied
// into the arena: the tree does not depend on the Description staying alive.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/description_diff.h>
#include <vesk/cmdline/path_value.h>

namespace vesk::cmdline {
namespace {

// What the description names as a type, back to the engine's own kind. The checks that
// tell a flag by its kind compare addresses, so a built-in type must come back as the
// very object it was.
const ValueKind* builtin_kind(std::string_view name) noexcept {
  static constexpr const ValueKind* kKinds[] = {
      kind_for<std::string_view>(),
      kind_for<std::uint64_t>(),
      kind_for<std::uint32_t>(),
      kind_for<std::int64_t>(),
      kind_for<double>(),
      kind_for<std::filesystem::path>(),
      kind_for<bool>(),
  };
  for (const ValueKind* kind : kKinds) {
    if (kind->name == name) return kind;
  }
  return nullptr;
}

// A program's own type is known only by its name: any word passes, since only the
// program can tell, and a range says it is a number (the pages write whole bounds as
// integers, as an integer type would).
ReadError accept_any(std::string_view) {
  return ReadError(ValueFault::None);
}

class Builder {
 public:
  explicit Builder(Arena& arena) : arena_(arena) {}

  Command command(const CommandDescription& d) {
    Command c(arena_, keep(d.name));
    c.about(keep(d.about))
        .version(keep(d.version))
        .hide(d.hidden)
        .subcommand_required(d.subcommand_required)
        .help_on_empty(d.help_on_empty)
        .response_files(d.response_files);
    for (const AliasDescription& alias : d.aliases) c.alias(keep(alias.name));
    for (const ArgDescription& a : d.args) c.arg(arg(a));
    for (const GroupDescription& g : d.groups) {
      c.group(ArgGroup(keep(g.id)).args(ids(g.args)).multiple(g.multiple).required(g.required));
    }
    for (const CommandDescription& child : d.subcommands) c.subcommand(command(child));
    return c;
  }

 private:
  std::string_view keep(const std::string& text) {
    // An empty text is left unset, as the program that described it left it.
    return text.empty() ? std::string_view() : arena_.copy(text);
  }

  std::span<const std::string_view> ids(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    std::string_view* list = arena_.allocate<std::string_view>(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
      ::new (static_cast<void*>(list + i)) std::string_view(keep(words[i]));
    return {list, words.size()};
  }

  const ValueKind& kind(const ArgDescription& d) {
    const ValueKind* builtin = builtin_kind(d.type);
    // The description holds the value name and the words as the argument showed them,
    // its type's own included: a type that would add to them is not this built-in one.
    if (builtin != nullptr && (!d.value_name.empty() || builtin->value_name.empty()) &&
        (!d.possible_values.empty() || builtin->words.empty()))
      return *builtin;
    ValueKind* own = arena_.make<ValueKind>();
    own->name = keep(d.type);
    own->check = &accept_any;
    if (builtin != nullptr) {
      own->number = builtin->number;
      own->lowest = builtin->lowest;
      own->highest = builtin->highest;
    } else if (d.range) {
      const bool whole = d.range->min.is_whole() && d.range->max.is_whole();
      own->number = !whole             ? NumberKind::Float
                    : d.range->min < 0 ? NumberKind::Signed
                                       : NumberKind::Unsigned;
      own->lowest = -std::numeric_limits<double>::infinity();
      own->highest = std::numeric_limits<double>::infinity();
    }
    return *own;
  }

  Arg arg(const ArgDescription& d) {
    // The action first: it sets the kind of a flag, which the description's type names.
    Arg a(keep(d.id));
    a.action(d.action)
        .value_kind(kind(d))
        .long_name(keep(d.long_name))
        .short_name(d.short_name)
        .value_name(keep(d.value_name))
        .possible_values(ids(d.possible_values))
        .required(d.required)
        .one_or_more(d.one_or_more)
        .trailing(d.trailing)
        .hide_env_value(d.hide_env_value)
        .help(keep(d.help));
    // Only what is set: these mark the argument as one the parse looks at more closely.
    if (d.negatable) a.negatable();
    if (d.global) a.global();
    if (d.default_value) a.default_value(keep(*d.default_value));
    if (!d.env.empty()) a.env(keep(d.env));
    if (d.range) a.range(d.range->min, d.range->max);
    for (const std::string& id : d.conflicts_with) a.conflicts_with(keep(id));
    for (const std::string& id : d.requires_args) a.requires_arg(keep(id));
    for (const std::string& id : d.required_unless) a.required_unless(keep(id));
    return a;
  }

  Arena& arena_;
};

}  // namespace

vesk::expected<Command, Error> command_from_description(Arena& arena,
                                                        const Description& description) noexcept {
  try {
    const Command root = Builder(arena).command(description.root);
    // A tree holds what its setters can set: a visible alias, a fifth relation or an id
    // too long to keep is not in it. Described again it must be the description, or the
    // pages would be of another program; the first difference says where.
    auto held = describe(root);
    if (!held) return vesk::unexpected(std::move(held.error()));
    if (held->root == description.root) return root;
    auto changes = diff_descriptions(description, *held);
    if (!changes) return vesk::unexpected(std::move(changes.error()));
    std::string where = "the tree";
    std::string what = "differs";
    if (!changes->empty()) {
      const DescriptionChange& first = changes->front();
      where = first.command + (first.subject.empty() ? "" : ": " + first.subject);
      what = first.message;
    }
    std::string message =
        where + ": a command tree cannot hold this as described (built from it: " + what + ")";
    return vesk::unexpected(
        Error(ErrorKind::InvalidDescription, std::move(message), std::move(where)));
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
