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
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline {

class Arg {
 public:
  constexpr explicit Arg(std::string_view id) noexcept : id_(id) {}

  // --- setters (chainable) ---
  constexpr Arg& value_name(std::string_view name) noexcept {
    value_name_ = name;
    return *this;
  }
  // A flag (SetTrue) holds a bool.
  constexpr Arg& action(ArgAction action) noexcept {
    action_ = action;
    if (action == ArgAction::SetTrue) kind_ = kind_for<bool>();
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
  // Both may not be given together; the rule holds in both directions.
  constexpr Arg& conflicts_with(std::string_view other_id) noexcept {
    conflict_ = other_id;
    return *this;
  }
  // At least one value when present, no upper bound (for Append).
  constexpr Arg& one_or_more(bool on = true) noexcept {
    one_or_more_ = on;
    return *this;
  }
  // For a positional list: once it has its first value, every later word on the line
  // is one more value, also a word that begins with '-'.
  constexpr Arg& trailing(bool on = true) noexcept {
    trailing_ = on;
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
  constexpr std::string_view conflicts_with() const noexcept { return conflict_; }
  constexpr bool is_one_or_more() const noexcept { return one_or_more_; }
  constexpr bool is_trailing() const noexcept { return trailing_; }
  constexpr bool is_positional() const noexcept { return long_.empty() && short_ == '\0'; }
  constexpr bool is_flag() const noexcept { return action_ == ArgAction::SetTrue; }

 private:
  std::string_view id_;
  std::string_view value_name_;
  std::string_view long_;
  std::string_view default_;
  std::string_view help_;
  std::string_view conflict_;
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
  std::uint32_t possible_count_ = 0;
};

// Copied by the table, every parse: it must stay a plain copy of bytes.
static_assert(std::is_trivially_copyable_v<Arg>);

}  // namespace vesk::cmdline
