// SPDX-License-Identifier: MIT
// File: vesk/cmdline/number_bound.h
//
// A number held exactly as it was given, for the bounds of a range (Arg::range) and the
// least and greatest values of a number type: a 64-bit unsigned or signed integer, or a
// double. Every value of the built-in number types is exact in one, on every platform
// (a long double is no wider than a double on some, and its text is read through a
// double on others), and bounds of different forms compare by their values.
//
// A whole number within the 64-bit integers is held as an integer whatever type gave
// it, so that 10 and 10.0 are one bound and are written "10". A long double that is not
// whole is held as the nearest double: no argument's value is finer than a double.
//
// Example:
//   Arg("port").value_type<std::uint64_t>().range(1, 65535)
//   if (arg.range_max() < 1024) ...   // a number compares with a bound as it is
#pragma once

#include <compare>
#include <cstdint>
#include <type_traits>

namespace vesk::cmdline {

class NumberBound {
 public:
  // How the bound is held: an integer at or above zero, one below zero, or any other
  // number (a fraction, beyond the 64-bit integers, infinite or not a number).
  enum class Form : std::uint8_t { Unsigned, Signed, Float };

  constexpr NumberBound() noexcept = default;  // 0
  // Implicit: a bound is written as the number it is.
  template <class T>
  requires std::is_arithmetic_v<T>
  constexpr NumberBound(T value) noexcept {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
      set_unsigned(value);
    } else if constexpr (std::is_integral_v<T>) {
      if (value >= 0)
        set_unsigned(static_cast<std::uint64_t>(value));
      else
        set_signed(value);
    } else if constexpr (std::is_same_v<T, long double>) {
      // Whole and within the integers: exact as one; else the nearest double.
      if (value >= 0 && value < 18446744073709551616.0L &&
          static_cast<long double>(static_cast<std::uint64_t>(value)) == value)
        set_unsigned(static_cast<std::uint64_t>(value));
      else if (value < 0 && value >= -9223372036854775808.0L &&
               static_cast<long double>(static_cast<std::int64_t>(value)) == value)
        set_signed(static_cast<std::int64_t>(value));
      else
        set_float(static_cast<double>(value));
    } else {
      set_float(static_cast<double>(value));
    }
  }

  [[nodiscard]] constexpr Form form() const noexcept { return form_; }
  [[nodiscard]] constexpr bool is_integer() const noexcept { return form_ != Form::Float; }
  // The value of an Unsigned bound, of a Signed one, of a Float one.
  [[nodiscard]] constexpr std::uint64_t as_unsigned() const noexcept { return value_.u; }
  [[nodiscard]] constexpr std::int64_t as_signed() const noexcept { return value_.s; }
  [[nodiscard]] constexpr double as_float() const noexcept { return value_.f; }
  // The nearest double, whatever the form.
  [[nodiscard]] constexpr double as_double() const noexcept {
    switch (form_) {
      case Form::Unsigned:
        return static_cast<double>(value_.u);
      case Form::Signed:
        return static_cast<double>(value_.s);
      case Form::Float:
        break;
    }
    return value_.f;
  }
  // Whether it has no fraction: an integer, or a double beyond the integers' span
  // (every double there is whole, an infinity too); a NaN is not. A whole double within
  // the span is held as an integer already.
  [[nodiscard]] constexpr bool is_whole() const noexcept {
    return is_integer() || value_.f >= 18446744073709551616.0 || value_.f < -9223372036854775808.0;
  }
  [[nodiscard]] constexpr bool is_finite() const noexcept {
    return is_integer() || (value_.f == value_.f && value_.f - value_.f == 0);
  }

  // By value, exactly; a bound that is not a number is unordered.
  friend constexpr std::partial_ordering operator<=>(const NumberBound& a,
                                                     const NumberBound& b) noexcept {
    if (a.form_ == Form::Float && b.form_ == Form::Float) return a.value_.f <=> b.value_.f;
    if (a.form_ == Form::Float) return float_against(a.value_.f, b);
    if (b.form_ == Form::Float) return 0 <=> float_against(b.value_.f, a);
    if (a.form_ != b.form_)
      return a.form_ == Form::Signed ? std::partial_ordering::less : std::partial_ordering::greater;
    if (a.form_ == Form::Signed) return a.value_.s <=> b.value_.s;
    return a.value_.u <=> b.value_.u;
  }
  friend constexpr bool operator==(const NumberBound& a, const NumberBound& b) noexcept {
    return (a <=> b) == 0;
  }

 private:
  constexpr void set_unsigned(std::uint64_t n) noexcept {
    form_ = Form::Unsigned;
    value_.u = n;
  }
  constexpr void set_signed(std::int64_t n) noexcept {
    form_ = Form::Signed;
    value_.s = n;
  }
  constexpr void set_float(double f) noexcept {
    // A whole double within the integers is held as one (-0.0 as 0).
    if (f >= 0 && f < 18446744073709551616.0 &&
        static_cast<double>(static_cast<std::uint64_t>(f)) == f)
      set_unsigned(static_cast<std::uint64_t>(f));
    else if (f < 0 && f >= -9223372036854775808.0 &&
             static_cast<double>(static_cast<std::int64_t>(f)) == f)
      set_signed(static_cast<std::int64_t>(f));
    else {
      form_ = Form::Float;
      value_.f = f;
    }
  }
  // `f` (a Float bound's value: no whole number within the integers) against the integer
  // bound `n`. Such an f inside the integers' span is a fraction, so below 2^53 in size,
  // and its whole part settles the order.
  static constexpr std::partial_ordering float_against(double f, const NumberBound& n) noexcept {
    if (f != f) return std::partial_ordering::unordered;
    if (f >= 18446744073709551616.0) return std::partial_ordering::greater;
    if (f < -9223372036854775808.0) return std::partial_ordering::less;
    if (n.form_ == Form::Unsigned) {
      if (f < 0) return std::partial_ordering::less;
      return static_cast<std::uint64_t>(f) < n.value_.u ? std::partial_ordering::less
                                                        : std::partial_ordering::greater;
    }
    if (f >= 0) return std::partial_ordering::greater;
    // Truncated towards zero: f lies between its whole part and the next one down.
    return static_cast<std::int64_t>(f) <= n.value_.s ? std::partial_ordering::less
                                                      : std::partial_ordering::greater;
  }

  union Value {
    std::uint64_t u;
    std::int64_t s;
    double f;
  };
  Value value_{.u = 0};
  Form form_ = Form::Unsigned;
};

}  // namespace vesk::cmdline
