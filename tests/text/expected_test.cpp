// SPDX-License-Identifier: MIT
// File: tests/text/expected_test.cpp
//
// vesk::expected behaves as std::expected does, in either build: the same type traits for
// trivially copyable payloads (what lets a result travel in registers), alternatives that
// switch without leaking or losing the value, conversions, equality, and the monadic
// operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <vesk/expected.h>

namespace {

struct Code {
  int value = 0;
  bool operator==(const Code&) const = default;
};

vesk::expected<int, Code> half(int x) {
  if (x % 2 != 0) return vesk::unexpected(Code{x});
  return x / 2;
}

#if !VESK_STD_EXPECTED
// The standard's own may be less trivial than it could be (libstdc++ 12's is); ours is
// what the standard asks.
static_assert(std::is_trivially_copyable_v<vesk::expected<int, Code>>);
static_assert(std::is_trivially_copyable_v<vesk::expected<void, Code>>);
static_assert(std::is_trivially_destructible_v<vesk::expected<int, Code>>);
#endif
static_assert(!std::is_copy_constructible_v<vesk::expected<std::unique_ptr<int>, Code>>);
static_assert(std::is_nothrow_move_constructible_v<vesk::expected<std::unique_ptr<int>, Code>>);
static_assert(!std::is_trivially_destructible_v<vesk::expected<std::string, Code>>);
static_assert(std::is_convertible_v<vesk::expected<int, Code>, vesk::expected<long, Code>>);
static_assert(!std::is_convertible_v<vesk::expected<std::string, Code>, vesk::expected<int, Code>>);

constexpr vesk::expected<int, Code> checked(int x) {
  if (x < 0) return vesk::unexpected(Code{x});
  return x;
}
static_assert(*checked(3) == 3 && checked(-1).error().value == -1);

TEST(Expected, SwitchesBetweenValueAndErrorKeepingEachWhole) {
  using Text = vesk::expected<std::string, std::string>;
  const std::string long_text(100, 'v');  // not in the small-string buffer
  Text a = long_text;
  Text b = vesk::unexpected(std::string(100, 'e'));
  a = b;
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error(), std::string(100, 'e'));
  a = long_text;
  ASSERT_TRUE(a);
  EXPECT_EQ(*a, long_text);
  a.swap(b);
  ASSERT_FALSE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, long_text);
  Text moved = std::move(b);
  EXPECT_EQ(*moved, long_text);
  vesk::expected<int, std::string> number = vesk::unexpected(std::string(100, 'e'));
  number.emplace(5);
  EXPECT_EQ(number, 5);

  vesk::expected<void, std::string> done;
  EXPECT_TRUE(done);
  done = vesk::unexpected(std::string("failed"));
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "failed");
  done.emplace();
  EXPECT_TRUE(done);

  vesk::expected<std::unique_ptr<int>, Code> owner(std::make_unique<int>(4));
  auto taken = std::move(owner);
  EXPECT_EQ(**taken, 4);
}

TEST(Expected, ValueOrTheErrorAndEquality) {
  EXPECT_EQ(half(3).value_or(7), 7);
  EXPECT_EQ(half(4).value_or(7), 2);
  EXPECT_EQ(half(4), 2);
  EXPECT_EQ(half(3), vesk::unexpected(Code{3}));
  EXPECT_NE(half(2), half(3));
  EXPECT_EQ(half(2), (vesk::expected<long, Code>(1)));
  vesk::expected<long, Code> wide = half(4);
  EXPECT_EQ(*wide, 2);
  EXPECT_THROW((void)half(3).value(), vesk::bad_expected_access<Code>);
  try {
    (void)half(5).value();
  } catch (const vesk::bad_expected_access<Code>& e) {
    EXPECT_EQ(e.error().value, 5);
  }
}

#if !VESK_STD_EXPECTED || defined(__cpp_lib_expected) && __cpp_lib_expected >= 202211L
TEST(Expected, MonadicOperations) {
  const auto chained = half(8).and_then(half).transform([](int v) { return v * 10; });
  ASSERT_TRUE(chained);
  EXPECT_EQ(*chained, 20);
  EXPECT_EQ(half(6).and_then(half).error().value, 3);
  const auto recovered =
      half(3).or_else([](Code c) -> vesk::expected<int, Code> { return c.value; });
  EXPECT_EQ(*recovered, 3);
  EXPECT_EQ(half(5).transform_error([](Code c) { return std::to_string(c.value); }).error(), "5");
  // A pointer to a member, as std::invoke takes it.
  const vesk::expected<std::string, Code> word = std::string("abc");
  EXPECT_EQ(*word.transform(&std::string::size), 3u);
  vesk::expected<void, Code> nothing;
  EXPECT_EQ(*nothing.transform([] { return 1; }), 1);
}
#endif

}  // namespace
