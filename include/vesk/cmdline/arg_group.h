// File: vesk/cmdline/arg_group.h
//
// A named set of argument ids. A group that allows several members and is not
// required constrains nothing; it is kept so that definitions can name it and the
// definition checks can verify its members exist.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace cmdline {

class ArgGroup {
 public:
  constexpr explicit ArgGroup(std::string_view id) noexcept : id_(id) {}

  // An array or span of members is viewed, by the group and by the tree it is added to
  // (like every text), so it must outlive the tree: a constant array in practice.
  constexpr ArgGroup& args(std::span<const std::string_view> ids) noexcept {
    members_ = ids;
    members_are_temporary_ = false;
    return *this;
  }
  // A braced list's array ends with the statement: Command::group copies it.
  constexpr ArgGroup& args(std::initializer_list<std::string_view> ids) noexcept {
    members_ = std::span<const std::string_view>(ids.begin(), ids.size());
    members_are_temporary_ = true;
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
  constexpr bool members_are_temporary() const noexcept { return members_are_temporary_; }

 private:
  std::string_view id_;
  std::span<const std::string_view> members_;
  bool multiple_ = false;
  bool required_ = false;
  bool members_are_temporary_ = false;
};

}  // namespace cmdline
