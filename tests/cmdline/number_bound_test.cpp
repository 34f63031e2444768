// SPDX-License-Identifier: MIT
// File: tests/cmdline/number_bound_test.cpp
//
// Range bounds held exactly: bounds of different forms compared by value, and the
// extreme 64-bit bounds exact through the range check, the help text and a description's
// JSON read back, where a long double would lose them (on Windows its text is read
// through a double, and elsewhere it is no wider than one).
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <vesk/cmdline/cmdline.h>

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::Command;
using vesk::cmdline::NumberBound;
using vesk::cmdline::ValueFault;

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();

TEST(NumberBound, ComparesByValueAcrossForms) {
  using Order = std::partial_ordering;
  struct Row {
    const char* what;
    NumberBound a;
    NumberBound b;
    Order expected;
  };
  const Row rows[] = {
      {"the greatest u64 below 2^64 as a double", kU64Max, 18446744073709551616.0, Order::less},
      {"2^53 + 1 above the double 2^53", std::uint64_t{9007199254740993}, 9007199254740992.0,
       Order::greater},
      {"the least i64 is -2^63 as a double", kI64Min, -9223372036854775808.0, Order::equivalent},
      {"the least i64 below any u64", kI64Min, std::uint64_t{0}, Order::less},
      {"an integer and the same whole double", 10, 10.0, Order::equivalent},
      {"-0.0 is 0", -0.0, 0u, Order::equivalent},
      {"a fraction above its floor", 0.5, 0, Order::greater},
      {"a fraction below its ceiling", 0.5, 1u, Order::less},
      {"a negative fraction between its integers", -0.5, -1, Order::greater},
      {"a negative fraction below zero", -0.5, std::int64_t{0}, Order::less},
      {"a negative fraction below the next integer up", -1.5, -1, Order::less},
      {"beyond the integers", 1e20, kU64Max, Order::greater},
      {"below the integers", -1e19, kI64Min, Order::less},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, Order::unordered},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.a <=> row.b, row.expected);
    EXPECT_EQ(row.b <=> row.a, 0 <=> row.expected);
  }
  // Whole numbers are integers whatever gave them; the rest stays a double.
  EXPECT_EQ(NumberBound(1e6).form(), NumberBound::Form::Unsigned);
  EXPECT_EQ(NumberBound(-3.0).form(), NumberBound::Form::Signed);
  EXPECT_EQ(NumberBound(0.25).form(), NumberBound::Form::Float);
  EXPECT_EQ(NumberBound(kU64Max).as_unsigned(), kU64Max);
  EXPECT_EQ(NumberBound(kI64Min).as_signed(), kI64Min);
  // Whole: an integer, or a double beyond the integers (an infinity too); never a NaN.
  const struct {
    NumberBound bound;
    bool whole;
  } wholes[] = {{10, true},
                {-3.0, true},
                {0.25, false},
                {-0.5, false},
                {1e20, true},
                {-1e19, true},
                {std::numeric_limits<double>::infinity(), true},
                {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const auto& row : wholes)
    EXPECT_EQ(row.bound.is_whole(), row.whole) << row.bound.as_double();
}

// An argument of each integer type whose range is the last two values at one end.
TEST(NumberBound, ExtremeBoundsAreExactInTheCheckTheHelpAndTheDescription) {
  struct Row {
    const char* what;
    Arg arg;
    std::string_view inside;   // the bound at the type's end
    std::string_view next;     // the other bound
    std::string_view outside;  // one past that
    std::string_view note;
  };
  const Row rows[] = {
      {"u64 max", Arg("n").long_name("n").value_type<std::uint64_t>().range(kU64Max - 1, kU64Max),
       "18446744073709551615", "18446744073709551614", "18446744073709551613",
       "[range: 18446744073709551614 to 18446744073709551615]"},
      {"i64 min", Arg("n").long_name("n").value_type<std::int64_t>().range(kI64Min, kI64Min + 1),
       "-9223372036854775808", "-9223372036854775807", "-9223372036854775806",
       "[range: -9223372036854775808 to -9223372036854775807]"},
      {"i64 max", Arg("n").long_name("n").value_type<std::int64_t>().range(kI64Max - 1, kI64Max),
       "9223372036854775807", "9223372036854775806", "9223372036854775805",
       "[range: 9223372036854775806 to 9223372036854775807]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(vesk::cmdline::check_value(row.arg, row.inside), ValueFault::None);
    EXPECT_EQ(vesk::cmdline::check_value(row.arg, row.next), ValueFault::None);
    EXPECT_EQ(vesk::cmdline::check_value(row.arg, row.outside), ValueFault::OutOfRange);

    vesk::cmdline::Arena arena;
    Command root(arena, "tool");
    root.arg(row.arg);
    const std::string help = root.render_help().value();
    EXPECT_NE(help.find(row.note), std::string::npos) << help;

    // Written and read back, the bounds are the same, and so is the help of the tree
    // built from them.
    const auto json = vesk::cmdline::describe_json(root);
    ASSERT_TRUE(json) << json.error().message();
    const auto read = vesk::cmdline::description_from_json(*json);
    ASSERT_TRUE(read) << read.error().message();
    ASSERT_TRUE(read->root.args[0].range.has_value());
    EXPECT_EQ(read->root.args[0].range->min, row.arg.range_min());
    EXPECT_EQ(read->root.args[0].range->max, row.arg.range_max());
    EXPECT_EQ(read->root.args[0].range->min.form(), row.arg.range_min().form());
    vesk::cmdline::Arena rebuilt_arena;
    const auto rebuilt = vesk::cmdline::command_from_description(rebuilt_arena, *read);
    ASSERT_TRUE(rebuilt) << rebuilt.error().message();
    EXPECT_EQ(rebuilt->render_help().value(), help);
  }
}

}  // namespace
