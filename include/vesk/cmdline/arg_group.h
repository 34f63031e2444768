// SPDX-License-Identifier: MIT
// File: vesk/cmdline/arg_group.h
//
// A named set of argument ids of one command, with two rules the parser enforces:
//   - multiple(false), the default: at most one member may be given (a second one is
//     an ArgumentConflict naming both);
//   - required(): at least one member must be given (else MissingRequiredArgument).
// Only what is typed counts: a default does not make a member given. Usage shows a
// required group as `<--a|--b>` in place of its members and an optional one-of group
// as `[--a|--b]`; help, manual pages and Markdown say each member's rule. A group that
// allows several members and is not required constrains nothing and is shown nowhere
// (it is kept so that definitions can name it).
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include <vesk/cmdline/detail/constant_table.h>

namespace vesk::cmdline {

class ArgGroup {
 public:
  constexpr explicit ArgGroup(std::string_view id) noexcept : id_(id) {}

  // The members, copied by Command::group into the tree's arena.
  constexpr ArgGroup& args(std::span<const std::string_view> ids) noexcept {
    members_ = ids;
    members_are_constant_ = false;
    return *this;
  }
  constexpr ArgGroup& args(std::initializer_list<std::string_view> ids) noexcept {
    return args(std::span<const std::string_view>(ids.begin(), ids.size()));
  }
  // The members of `Table`, a constant array of static storage duration (the compiler
  // refuses anything else): it outlives every tree, which views it instead of copying.
  template <auto& Table>
  requires detail::ConstantTable<decltype(Table)&, std::string_view>
  constexpr ArgGroup& args() noexcept {
    members_ = Table;
    members_are_constant_ = true;
    return *this;
  }
  // Several members may be given together.
  constexpr ArgGroup& multiple(bool on = true) noexcept {
    multiple_ = on;
    return *this;
  }
  // At least one member must be given.
  constexpr ArgGroup& required(bool on = true) noexcept {
    required_ = on;
    return *this;
  }

  constexpr std::string_view id() const noexcept { return id_; }
  constexpr std::span<const std::string_view> args() const noexcept { return members_; }
  constexpr bool is_multiple() const noexcept { return multiple_; }
  constexpr bool is_required() const noexcept { return required_; }
  // Whether args() views a constant table (so Command::group need not copy it).
  constexpr bool has_constant_args() const noexcept { return members_are_constant_; }
  // Whether two of its members exclude each other (one-of needs two members to exclude).
  constexpr bool is_one_of() const noexcept { return !multiple_ && members_.size() > 1; }
  // Whether the group constrains a parse at all.
  constexpr bool is_constraint() const noexcept { return required_ || is_one_of(); }

 private:
  std::string_view id_;
  std::span<const std::string_view> members_;
  bool multiple_ = false;
  bool required_ = false;
  bool members_are_constant_ = false;
};

}  // namespace vesk::cmdline
