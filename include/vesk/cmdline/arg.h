// SPDX-License-Identifier: MIT
// File: vesk/cmdline/arg.h
//
// The definition of one argument, built by chained setters so that a grammar reads
// like the table it comes from:
//
//   Arg("timeout").value_name("TIMEOUT").long_name("timeout").value_type<std::uint64_t>()
//       .default_value("500").help("TCP accept timeout in milliseconds (default: 500)")
//
// An argument with neither a long nor a short name is positional; positionals bind in
// the order they were added to their command. Every text is a view: the caller keeps
// the characters alive (string literals in practice) for as long as the tree lives.
//
// An argument's value type is a C++ type with ValueTraits (value_traits.h): text
// (std::string_view, the default), numbers, bool for flags, std::filesystem::path
// (path_value.h), or a program's own. An argument that accepts only some words views
// its list of them the same way as its texts, typically a constant array:
//
//   constexpr std::string_view kColors[] = {"auto", "always", "never"};
//   Arg("color").long_name("color").possible_values(kColors)
//
// Where a value comes from when the line leaves the argument out, first found wins: the
// line, the environment variable the argument names (.env), a program's other source
// such as a config file (value_source.h), the default. Only values typed on the line
// take part in conflicts; a value from anywhere but the default counts as given for the
// relations requires_arg and required_unless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/number_bound.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline {

// How an argument relates to another of its command (Arg::conflicts_with, requires_arg,
// required_unless).
enum class Relation : std::uint8_t { ConflictsWith, Requires, RequiredUnless };

class Arg;
template <class Record, class Member, class... Links>
struct Field;

// The ids an argument names in one relation, in the order they were added: a small
// forward range over the argument's own storage (it lives as long as the argument).
class RelatedIds {
 public:
  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    constexpr iterator() noexcept = default;
    constexpr std::string_view operator*() const noexcept;
    constexpr iterator& operator++() noexcept {
      i_ = skip(i_ + 1);
      return *this;
    }
    constexpr iterator operator++(int) noexcept {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend constexpr bool operator==(const iterator& a, const iterator& b) noexcept {
      return a.i_ == b.i_;
    }

   private:
    friend class RelatedIds;
    constexpr iterator(const Arg* arg, Relation kind, std::uint8_t i) noexcept
        : arg_(arg), kind_(kind), i_(skip(i)) {}
    constexpr std::uint8_t skip(std::uint8_t i) const noexcept;
    const Arg* arg_ = nullptr;
    Relation kind_ = Relation::ConflictsWith;
    std::uint8_t i_ = 0;
  };
  constexpr RelatedIds(const Arg& arg, Relation kind) noexcept : arg_(&arg), kind_(kind) {}
  constexpr iterator begin() const noexcept { return iterator(arg_, kind_, 0); }
  constexpr iterator end() const noexcept;
  constexpr bool empty() const noexcept { return begin() == end(); }
  // Whether `id` is among them.
  constexpr bool contains(std::string_view id) const noexcept {
    for (const std::string_view x : *this) {
      if (x == id) return true;
    }
    return false;
  }

 private:
  const Arg* arg_;
  Relation kind_;
};

class Arg {
 public:
  constexpr explicit Arg(std::string_view id) noexcept : id_(id) {}

  // --- setters (chainable) ---
  constexpr Arg& value_name(std::string_view name) noexcept {
    value_name_ = name;
    return *this;
  }
  // A flag (SetTrue) holds a bool, a counted flag (Count) a std::uint64_t.
  constexpr Arg& action(ArgAction action) noexcept {
    action_ = action;
    if (action == ArgAction::SetTrue) kind_ = kind_for<bool>();
    if (action == ArgAction::Count) {
      kind_ = kind_for<std::uint64_t>();
      extras_ = true;
    }
    return *this;
  }
  constexpr Arg& required(bool on = true) noexcept {
    required_ = on;
    return *this;
  }
  // The C++ type of the value: how a word is checked, shown and completed.
  template <class T>
  constexpr Arg& value_type() noexcept {
    kind_ = kind_for<T>();
    return *this;
  }
  // The same from the kind itself, for a tree rebuilt from data (command_from_description):
  // `kind` is viewed and must outlive the tree.
  constexpr Arg& value_kind(const ValueKind& kind) noexcept {
    kind_ = &kind;
    return *this;
  }
  constexpr Arg& long_name(std::string_view name) noexcept {
    long_ = name;
    return *this;
  }
  constexpr Arg& short_name(char name) noexcept {
    short_ = name;
    return *this;
  }
  // Taken as if given when the argument is absent, converted by the value type.
  constexpr Arg& default_value(std::string_view text) noexcept {
    default_ = text;
    has_default_ = true;
    return *this;
  }
  // The only words the argument accepts, in the order help lists them (each must also
  // be a value of its type). Viewed, not copied: the array and its characters must
  // outlive the tree. Without them, a type with words of its own (an enum) accepts those.
  constexpr Arg& possible_values(std::span<const std::string_view> words) noexcept {
    possible_ = words.data();
    possible_count_ = static_cast<std::uint32_t>(words.size());
    return *this;
  }
  constexpr Arg& help(std::string_view text) noexcept {
    help_ = text;
    return *this;
  }
  // Both may not be given together; the rule holds in both directions. Each call adds
  // one: the argument conflicts with every id named.
  constexpr Arg& conflicts_with(std::string_view other_id) noexcept {
    return relate(Relation::ConflictsWith, other_id);
  }
  // At least one value when present, no upper bound (for Append).
  constexpr Arg& one_or_more(bool on = true) noexcept {
    one_or_more_ = on;
    return *this;
  }
  // The environment variable that gives the value when the line does not (an empty one
  // counts as unset). Its value passes the same checks as a typed one, and an error
  // names the variable. Help shows "[env: NAME=value]" ("[env: NAME=]" while unset).
  constexpr Arg& env(std::string_view variable) noexcept {
    env_ = variable;
    extras_ = true;
    return *this;
  }
  // Help shows "[env: NAME]" without the variable's value: for a secret such as a token.
  constexpr Arg& hide_env_value(bool on = true) noexcept {
    hide_env_value_ = on;
    return *this;
  }
  // A flag (SetTrue) that "--no-<long name>" turns off, the last of the two on the line
  // winning; either may be repeated. Help shows "--[no-]name". Its default may then be
  // "true": the flag is on unless turned off.
  constexpr Arg& negatable(bool on = true) noexcept {
    negatable_ = on;
    extras_ = true;
    return *this;
  }
  // The least and the greatest value a number argument takes (both included), in the
  // argument's own type; a value outside is refused with an error that names the range.
  // Any number converts to a bound (number_bound.h).
  constexpr Arg& range(NumberBound min, NumberBound max) noexcept {
    min_ = min;
    max_ = max;
    has_range_ = true;
    extras_ = true;
    return *this;
  }
  // When given, `other_id` must be given too (not only by its default). Each call adds
  // one: every id named is required.
  constexpr Arg& requires_arg(std::string_view other_id) noexcept {
    extras_ = true;
    return relate(Relation::Requires, other_id);
  }
  // Required unless `other_id` is given (not only by its default). Each call adds one:
  // any one of the ids named, given, excuses the argument.
  constexpr Arg& required_unless(std::string_view other_id) noexcept {
    extras_ = true;
    return relate(Relation::RequiredUnless, other_id);
  }
  // For a positional list: once it has its first value, every later word on the line
  // is one more value, also a word that begins with '-'.
  constexpr Arg& trailing(bool on = true) noexcept {
    trailing_ = on;
    return *this;
  }
  // An option (not a positional) that is also accepted after any subcommand of its
  // command, at any depth, and bound as if typed at its own command: its values, count,
  // origin and rules stay there. A subcommand's own option of the same long or short
  // name wins over it in that subcommand. Help, the pages and completion of every
  // subcommand list it among their global options.
  constexpr Arg& global(bool on = true) noexcept {
    global_ = on;
    extras_ = extras_ || on;
    return *this;
  }

  // --- getters ---
  constexpr std::string_view id() const noexcept { return id_; }
  // As set, else the type's own (ValueTraits<T>::value_name), which may be empty too.
  constexpr std::string_view value_name() const noexcept {
    return value_name_.empty() ? kind_->value_name : value_name_;
  }
  constexpr ArgAction action() const noexcept { return action_; }
  constexpr bool is_required() const noexcept { return required_; }
  constexpr const ValueKind& value_kind() const noexcept { return *kind_; }
  constexpr std::string_view long_name() const noexcept { return long_; }
  constexpr char short_name() const noexcept { return short_; }
  constexpr bool has_default() const noexcept { return has_default_; }
  constexpr std::string_view default_value() const noexcept { return default_; }
  constexpr std::span<const std::string_view> possible_values() const noexcept {
    if (possible_count_ == 0) return kind_->words;
    return {possible_, possible_count_};
  }
  constexpr std::string_view help() const noexcept { return help_; }
  // The ids named in one relation, and all of them in the order they were added.
  constexpr RelatedIds related(Relation kind) const noexcept { return RelatedIds(*this, kind); }
  constexpr RelatedIds conflicting_ids() const noexcept { return related(Relation::ConflictsWith); }
  constexpr RelatedIds required_ids() const noexcept { return related(Relation::Requires); }
  constexpr RelatedIds required_unless_ids() const noexcept {
    return related(Relation::RequiredUnless);
  }
  // The first id of each relation, as these getters gave it while an argument held one.
  [[deprecated("relations are lists: use conflicting_ids()")]] constexpr std::string_view
  conflicts_with() const noexcept {
    return first_of(Relation::ConflictsWith);
  }
  [[deprecated("relations are lists: use required_ids()")]] constexpr std::string_view
  requires_arg() const noexcept {
    return first_of(Relation::Requires);
  }
  [[deprecated("relations are lists: use required_unless_ids()")]] constexpr std::string_view
  required_unless() const noexcept {
    return first_of(Relation::RequiredUnless);
  }
  constexpr std::size_t relation_count() const noexcept { return relation_count_; }
  constexpr Relation relation_kind(std::size_t i) const noexcept {
    return static_cast<Relation>((relation_kinds_ >> (2 * i)) & 3u);
  }
  constexpr std::string_view relation_id(std::size_t i) const noexcept {
    return {relation_text_[i], relation_size_[i]};
  }
  // Whether a relation was dropped: more than kMaxRelations, or an id longer than an
  // argument keeps (65,535 bytes). A defect check_definitions reports.
  constexpr bool has_dropped_relation() const noexcept { return relations_dropped_; }
  static constexpr std::size_t kMaxRelations = 4;
  constexpr bool is_one_or_more() const noexcept { return one_or_more_; }
  constexpr bool is_trailing() const noexcept { return trailing_; }
  constexpr bool is_global() const noexcept { return global_; }
  constexpr bool is_positional() const noexcept { return long_.empty() && short_ == '\0'; }
  // A flag takes no value: SetTrue or Count.
  constexpr bool is_flag() const noexcept {
    return action_ == ArgAction::SetTrue || action_ == ArgAction::Count;
  }
  constexpr bool is_counted() const noexcept { return action_ == ArgAction::Count; }
  constexpr std::string_view env() const noexcept { return env_; }
  constexpr bool is_env_value_hidden() const noexcept { return hide_env_value_; }
  constexpr bool is_negatable() const noexcept { return negatable_; }
  constexpr bool has_range() const noexcept { return has_range_; }
  constexpr NumberBound range_min() const noexcept { return min_; }
  constexpr NumberBound range_max() const noexcept { return max_; }
  // Whether any of the rarer attributes above was set. A command learns it when the
  // argument is added, and only a command that has one looks for them while parsing.
  constexpr bool has_extras() const noexcept { return extras_; }

 private:
  // A record's field names its argument by the field's id (record_field.h).
  template <class Record, class Member, class... Links>
  friend struct Field;

  constexpr std::string_view first_of(Relation kind) const noexcept {
    const RelatedIds ids = related(kind);
    return ids.empty() ? std::string_view() : *ids.begin();
  }
  constexpr Arg& relate(Relation kind, std::string_view other_id) noexcept {
    if (relation_count_ == kMaxRelations || other_id.size() > 0xFFFF) {
      relations_dropped_ = true;
      return *this;
    }
    relation_text_[relation_count_] = other_id.data();
    relation_size_[relation_count_] = static_cast<std::uint16_t>(other_id.size());
    relation_kinds_ = static_cast<std::uint16_t>(
        relation_kinds_ | (static_cast<unsigned>(kind) << (2 * relation_count_)));
    ++relation_count_;
    return *this;
  }

  std::string_view id_;
  std::string_view value_name_;
  std::string_view long_;
  std::string_view default_;
  std::string_view help_;
  std::string_view env_;
  NumberBound min_;
  NumberBound max_;
  // A pointer and a 32-bit count rather than a span, and the flags as bits: every parse
  // copies every argument of the tree into its arena, so each byte here is paid for.
  const std::string_view* possible_ = nullptr;
  const ValueKind* kind_ = kind_for<std::string_view>();
  ArgAction action_ = ArgAction::Set;
  char short_ = '\0';
  bool required_ : 1 = false;
  bool has_default_ : 1 = false;
  bool one_or_more_ : 1 = false;
  bool trailing_ : 1 = false;
  bool negatable_ : 1 = false;
  bool has_range_ : 1 = false;
  bool hide_env_value_ : 1 = false;
  bool extras_ : 1 = false;
  bool global_ : 1 = false;  // in the byte of padding after the others
  std::uint32_t possible_count_ = 0;
  // The relations, packed (each id as its characters and its length, each kind in two
  // bits): every parse copies every argument, and most name no relation.
  const char* relation_text_[kMaxRelations] = {};
  std::uint16_t relation_size_[kMaxRelations] = {};
  std::uint16_t relation_kinds_ = 0;
  std::uint8_t relation_count_ = 0;
  bool relations_dropped_ = false;
};

constexpr std::string_view RelatedIds::iterator::operator*() const noexcept {
  return arg_->relation_id(i_);
}
constexpr std::uint8_t RelatedIds::iterator::skip(std::uint8_t i) const noexcept {
  while (i < arg_->relation_count() && arg_->relation_kind(i) != kind_) ++i;
  return i;
}
constexpr RelatedIds::iterator RelatedIds::end() const noexcept {
  return iterator(arg_, kind_, static_cast<std::uint8_t>(arg_->relation_count()));
}

// Copied by the table, every parse: it must stay a plain copy of bytes.
static_assert(std::is_trivially_copyable_v<Arg>);
// Every parse copies every argument: a new attribute finds room in the bits above.
static_assert(sizeof(void*) != 8 || sizeof(Arg) == 200);

}  // namespace vesk::cmdline
