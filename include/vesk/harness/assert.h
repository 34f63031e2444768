// SPDX-License-Identifier: MIT
// File: vesk/harness/assert.h
//
// The raising helpers a case uses to fail, and the checks (harness/checks.h). Each
// records the source location of the check (the caller's line, through a defaulted
// std::source_location or the macro site) and throws a harness::Failure, which only
// the runner catches.
//
// Example:
//   VESK_ASSERT(!cli.command);                     // "assertion failed: !cli.command"
//   VESK_ASSERT_EQ(setup.id, std::string("testid"));
//   auto cli = harness::unwrap(cli::Cli::parse_args({"vesk", "setup", "testid"}));
//   harness::fail("expected Setup, got " + rendered);
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include <vesk/expected.h>
#include <vesk/harness/checks.h>
#include <vesk/harness/failure.h>
#include <vesk/harness/render.h>

namespace vesk::harness {

namespace detail {

[[noreturn]] void fail_unwrap_absent(std::source_location where);

template <class E>
[[noreturn]] void fail_unwrap_error(const E& error, std::source_location where) {
  std::string message = "called `unwrap` on an error value: ";
  render_to(message, error);
  fail(std::move(message), where);
}

}  // namespace detail

// The value held by an expected or optional; a failure when there is none.
template <class T, class E>
T unwrap(vesk::expected<T, E>&& v, std::source_location where = std::source_location::current()) {
  if (!v) detail::fail_unwrap_error(v.error(), where);
  if constexpr (!std::is_void_v<T>) return std::move(*v);
}
template <class T, class E>
T& unwrap(
    vesk::expected<T, E>& v,
    std::source_location where = std::source_location::current()) requires(!std::is_void_v<T>) {
  if (!v) detail::fail_unwrap_error(v.error(), where);
  return *v;
}
template <class T, class E>
const T& unwrap(
    const vesk::expected<T, E>& v,
    std::source_location where = std::source_location::current()) requires(!std::is_void_v<T>) {
  if (!v) detail::fail_unwrap_error(v.error(), where);
  return *v;
}
template <class T>
T unwrap(std::optional<T>&& v, std::source_location where = std::source_location::current()) {
  if (!v) detail::fail_unwrap_absent(where);
  return std::move(*v);
}
template <class T>
T& unwrap(std::optional<T>& v, std::source_location where = std::source_location::current()) {
  if (!v) detail::fail_unwrap_absent(where);
  return *v;
}
template <class T>
const T& unwrap(const std::optional<T>& v,
                std::source_location where = std::source_location::current()) {
  if (!v) detail::fail_unwrap_absent(where);
  return *v;
}

}  // namespace vesk::harness
