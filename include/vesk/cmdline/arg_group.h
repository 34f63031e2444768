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

  // The members are viewed, not copied: Command::group copies them into its arena,
  // so pass an initializer list or an array that outlives that call.
  constexpr ArgGroup& args(std::span<const std::string_view> ids) noexcept {
    members_ = ids;
    return *this;
  }
  constexpr ArgGroup& args(std::initializer_list<std::string_view> ids) noexcept {
    members_ = std::span<const std::string_view>(ids.begin(), ids.size());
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

 private:
  std::string_view id_;
  std::span<const std::string_view> members_;
  bool multiple_ = false;
  bool required_ = false;
};

}  // namespace cmdline
