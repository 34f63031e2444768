// File: vesk/cmdline/arg_group.h
//
// A named set of argument ids. A group that allows several members and is not
// required constrains nothing; it is kept so that definitions can name it and the
// definition checks can verify its members exist.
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
  constexpr ArgGroup& multiple(bool on = true) noexcept {
    multiple_ = on;
    return *this;
  }
  constexpr ArgGroup& required(bool on = true) noexcept {
    required_ = on;
    return *this;
  }

  constexpr std::string_view id() const noexcept { return id_; }
  constexpr std::span<const std::string_view> members() const noexcept { return members_; }
  constexpr bool is_multiple() const noexcept { return multiple_; }
  constexpr bool is_required() const noexcept { return required_; }
  constexpr bool members_are_constant() const noexcept { return members_are_constant_; }

 private:
  std::string_view id_;
  std::span<const std::string_view> members_;
  bool multiple_ = false;
  bool required_ = false;
  bool members_are_constant_ = false;
};

}  // namespace vesk::cmdline
