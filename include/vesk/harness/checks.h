// SPDX-License-Identifier: MIT
// File: vesk/harness/checks.h
//
// The everyday checks of a case, each in two forms: VESK_ASSERT_... is fatal (the case
// ends at the first that fails) and VESK_EXPECT_... is not (the failure is recorded
// and the case goes on, to fail when it ends). Every argument is evaluated once, and
// a failure is located at the check as written.
//
//   VESK_ASSERT(cond) / VESK_EXPECT(cond)          "assertion failed: " + the condition
//   VESK_ASSERT_EQ(left, right)  ==   _NE  !=   _LT  <   _LE  <=   _GT  >   _GE  >=
//   VESK_ASSERT_NEAR(left, right, tolerance)       |left - right| <= tolerance
//   VESK_ASSERT_ERROR(call, error)                 the call gave an error equal to `error`
//
// Example:
//   VESK_EXPECT_EQ(setup.id, std::string("testid"));
//   VESK_ASSERT_NEAR(ratio, 0.25, 1e-9);
//   VESK_ASSERT_ERROR(Cli::parse_args({"vesk", "bogus"}), ErrorKind::InvalidSubcommand);
//
// Integers of different signedness compare by value (std::cmp_less and its kin), so
// -1 is less than 0u. NEAR computes in the common floating type of its arguments; a NaN
// is never near anything, and an infinity is near only itself.
#pragma once

#include <cmath>
#include <concepts>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <vesk/expected.h>
#include <vesk/harness/failure.h>
#include <vesk/harness/render.h>

namespace vesk::harness::detail {

// What a failed check does: end the case, or record the failure and go on.
enum class Severity : unsigned char { Fatal, NonFatal };

template <Severity S>
void report(std::string message, std::source_location where) {
  if constexpr (S == Severity::Fatal) {
    fail(std::move(message), where);
  } else {
    record_failure(std::move(message), where);
  }
}

template <class T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                       !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// The six comparisons. Integers (not bool or characters) of any signedness compare by
// value; everything else through its own operator.
enum class Op : unsigned char { Eq, Ne, Lt, Le, Gt, Ge };

template <Op op, class L, class R>
constexpr bool holds(const L& l, const R& r) {
  constexpr bool by_value = PlainInteger<L> && PlainInteger<R>;
  if constexpr (op == Op::Eq) {
    if constexpr (by_value)
      return std::cmp_equal(l, r);
    else
      return l == r;
  } else if constexpr (op == Op::Ne) {
    if constexpr (by_value)
      return std::cmp_not_equal(l, r);
    else
      return l != r;
  } else if constexpr (op == Op::Lt) {
    if constexpr (by_value)
      return std::cmp_less(l, r);
    else
      return l < r;
  } else if constexpr (op == Op::Le) {
    if constexpr (by_value)
      return std::cmp_less_equal(l, r);
    else
      return l <= r;
  } else if constexpr (op == Op::Gt) {
    if constexpr (by_value)
      return std::cmp_greater(l, r);
    else
      return l > r;
  } else {
    if constexpr (by_value)
      return std::cmp_greater_equal(l, r);
    else
      return l >= r;
  }
}

// The operator as the message shows it.
constexpr std::string_view op_text(Op op) {
  constexpr std::string_view texts[] = {"==", "!=", "<", "<=", ">", ">="};
  return texts[static_cast<unsigned char>(op)];
}

// "assertion `left OP right` failed" with both values, the shape the equality check
// has always had. The messages are made out of line and cold, so a passing check is
// the comparison alone.
template <Op op, class L, class R>
[[gnu::cold, gnu::noinline]] std::string comparison_message(const L& left, const R& right) {
  std::string message = "assertion `left ";
  message += op_text(op);
  message += " right` failed\n  left: ";
  render_to(message, left);
  message += "\n right: ";
  render_to(message, right);
  return message;
}

template <Severity S, Op op, class L, class R>
void check_comparison(const L& left, const R& right, std::source_location where) {
  if (holds<op>(left, right)) return;
  report<S>(comparison_message<op>(left, right), where);
}

[[noreturn]] void fail_condition(std::string_view condition_text, std::source_location where);
void record_condition(std::string_view condition_text, std::source_location where);

// NEAR: the common floating type of the arguments, or double for integers alone.
template <class... T>
using NearType = std::conditional_t<std::is_floating_point_v<std::common_type_t<T...>>,
                                    std::common_type_t<T...>, double>;

template <class Float>
[[gnu::cold, gnu::noinline]] std::string near_message(Float left, Float right, Float tolerance) {
  std::string message = "assertion `|left - right| <= tolerance` failed\n       left: ";
  render_to(message, left);
  message += "\n      right: ";
  render_to(message, right);
  message += "\n  tolerance: ";
  render_to(message, tolerance);
  message += "\n difference: ";
  render_to(message, std::fabs(left - right));
  return message;
}

template <Severity S, class L, class R, class T>
void check_near(const L& left, const R& right, const T& tolerance, std::source_location where) {
  using Float = NearType<L, R, T>;
  const Float l = static_cast<Float>(left);
  const Float r = static_cast<Float>(right);
  const Float t = static_cast<Float>(tolerance);
  // An infinity is near only itself, whatever the tolerance; every comparison with a
  // NaN is false, so a NaN is never near.
  if (l == r || (!std::isinf(l) && !std::isinf(r) && std::fabs(l - r) <= t)) return;
  report<S>(near_message(l, r, t), where);
}

// ERROR: the error a call gave against the one wanted, compared whole or by kind.
template <class E, class W>
concept ErrorComparable = requires(const E& e, const W& w) {
  { e == w } -> std::convertible_to<bool>;
};
template <class E, class W>
concept KindComparable = requires(const E& e, const W& w) {
  { e.kind() == w } -> std::convertible_to<bool>;
};
template <class E, class W>
concept ErrorMatchable = ErrorComparable<E, W> || KindComparable<E, W>;

template <class E, class W>
bool error_matches(const E& error, const W& wanted) {
  if constexpr (ErrorComparable<E, W>) {
    if (error == wanted) return true;
  }
  if constexpr (KindComparable<E, W>) {
    if (error.kind() == wanted) return true;
  }
  return false;
}

template <class T, class E, class W>
[[gnu::cold, gnu::noinline]] std::string error_message(const vesk::expected<T, E>& got,
                                                       const W& wanted,
                                                       std::string_view call_text) {
  std::string message = "assertion `call gives error` failed\n  call: ";
  message += call_text;
  message += "\n  gave: ";
  if (got) {
    message += "Ok(";
    if constexpr (std::is_void_v<T>) {
      message += "()";
    } else {
      render_to(message, *got);
    }
  } else {
    message += "Err(";
    render_to(message, got.error());
  }
  message += ")\n  want: Err(";
  render_to(message, wanted);
  message += ')';
  return message;
}

template <Severity S, class T, class E, class W>
requires ErrorMatchable<E, W>
void check_error(const vesk::expected<T, E>& got, const W& wanted, std::string_view call_text,
                 std::source_location where) {
  if (!got && error_matches(got.error(), wanted)) return;
  report<S>(error_message(got, wanted, call_text), where);
}

}  // namespace vesk::harness::detail

// Fails with "assertion failed: " + the condition as written. Variadic so that a
// condition with commas (template arguments) needs no extra parentheses.
#define VESK_ASSERT(...)      \
  ((__VA_ARGS__)              \
       ? static_cast<void>(0) \
       : ::vesk::harness::detail::fail_condition(#__VA_ARGS__, std::source_location::current()))
#define VESK_EXPECT(...)      \
  ((__VA_ARGS__)              \
       ? static_cast<void>(0) \
       : ::vesk::harness::detail::record_condition(#__VA_ARGS__, std::source_location::current()))

#define VESK_HARNESS_COMPARE_(severity, op, left, right)                                 \
  ::vesk::harness::detail::check_comparison<::vesk::harness::detail::Severity::severity, \
                                            ::vesk::harness::detail::Op::op>(            \
      (left), (right), std::source_location::current())

// The value found goes on the left and the expected one on the right.
#define VESK_ASSERT_EQ(left, right) VESK_HARNESS_COMPARE_(Fatal, Eq, left, right)
#define VESK_ASSERT_NE(left, right) VESK_HARNESS_COMPARE_(Fatal, Ne, left, right)
#define VESK_ASSERT_LT(left, right) VESK_HARNESS_COMPARE_(Fatal, Lt, left, right)
#define VESK_ASSERT_LE(left, right) VESK_HARNESS_COMPARE_(Fatal, Le, left, right)
#define VESK_ASSERT_GT(left, right) VESK_HARNESS_COMPARE_(Fatal, Gt, left, right)
#define VESK_ASSERT_GE(left, right) VESK_HARNESS_COMPARE_(Fatal, Ge, left, right)
#define VESK_EXPECT_EQ(left, right) VESK_HARNESS_COMPARE_(NonFatal, Eq, left, right)
#define VESK_EXPECT_NE(left, right) VESK_HARNESS_COMPARE_(NonFatal, Ne, left, right)
#define VESK_EXPECT_LT(left, right) VESK_HARNESS_COMPARE_(NonFatal, Lt, left, right)
#define VESK_EXPECT_LE(left, right) VESK_HARNESS_COMPARE_(NonFatal, Le, left, right)
#define VESK_EXPECT_GT(left, right) VESK_HARNESS_COMPARE_(NonFatal, Gt, left, right)
#define VESK_EXPECT_GE(left, right) VESK_HARNESS_COMPARE_(NonFatal, Ge, left, right)

#define VESK_ASSERT_NEAR(left, right, tolerance)                                 \
  ::vesk::harness::detail::check_near<::vesk::harness::detail::Severity::Fatal>( \
      (left), (right), (tolerance), std::source_location::current())
#define VESK_EXPECT_NEAR(left, right, tolerance)                                    \
  ::vesk::harness::detail::check_near<::vesk::harness::detail::Severity::NonFatal>( \
      (left), (right), (tolerance), std::source_location::current())

// `call` must give a vesk::expected<T, E>; `error` an E, or what E's kind() compares
// with (a vesk::cmdline::ErrorKind for a vesk::cmdline::Error).
#define VESK_ASSERT_ERROR(call, error)                                            \
  ::vesk::harness::detail::check_error<::vesk::harness::detail::Severity::Fatal>( \
      (call), (error), #call, std::source_location::current())
#define VESK_EXPECT_ERROR(call, error)                                               \
  ::vesk::harness::detail::check_error<::vesk::harness::detail::Severity::NonFatal>( \
      (call), (error), #call, std::source_location::current())
