// SPDX-License-Identifier: MIT
// The raising helpers: exact messages, and the location is the caller's line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <vesk/expected.h>
#include <vesk/harness/harness.h>

namespace {

// Checks the wording and source location of the failures the harness raises, and how values are
// turned into text inside them. A check that should fail runs inside raised_by, which catches the
// thrown Failure and hands it back as a value to compare. The small types take different ways of
// rendering: a Render specialisation, a debug_string member, a render function beside the type, or
// none of these. The store functions return a value or an error for the error checks to match.
// Specialisations must come before the tests that render their types.
struct Point {
  int x;
  int y;
};

}  // namespace

// A test executable's own rendering, as the grammar suite plugs in its renderer.
template <>
struct vesk::harness::Render<Point> {
  // Appends to out instead of replacing it, so that an enclosing value can write its own part
  // first, as in Some(Point(3, 4)). The specialisation sits between two halves of the unnamed
  // namespace because it must be declared in a scope that encloses vesk::harness.
  static void render(std::string& out, const Point& p) {
    out += "Point(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }
};

namespace {

// Runs `body`, which must raise a Failure, and returns it.
template <class F>
vesk::harness::Failure raised_by(F body) {
  try {
    body();
  } catch (const vesk::harness::Failure& f) {
    // Returned by value, so that the result outlives the handler. Exceptions of other types are
    // not caught here and fail the calling test.
    return f;
  }
  // A body that raises nothing fails the test too. ADD_FAILURE is used because FAIL() works in
  // void functions only, and the empty Failure lets the caller carry on.
  ADD_FAILURE() << "no failure was raised";
  return {};
}

TEST(Assertions, ConditionMessageIsTheTextAsWrittenAtTheCallersLine) {
  const bool deferred = false;
  // Holds only while the check is on the very next line; putting anything between them breaks the
  // comparison.
  const int line = __LINE__ + 1;
  const auto f = raised_by([&] { VESK_ASSERT(deferred); });
  EXPECT_EQ(f.message, "assertion failed: deferred");
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
  EXPECT_STREQ(f.location.file_name(), "tests/harness/assertions_test.cpp");

  // The comma inside the angle brackets splits the macro's arguments, as the preprocessor respects
  // parentheses only; the message must still hold the whole text.
  const auto g = raised_by([&] { VESK_ASSERT(!std::is_same_v<int, int>); });
  EXPECT_EQ(g.message, "assertion failed: !std::is_same_v<int, int>");
}

TEST(Assertions, EqualityMessageHasThreeAlignedLines) {
  const int line = __LINE__ + 1;
  const auto f = raised_by([] { VESK_ASSERT_EQ(std::string("found"), std::string("expected")); });
  EXPECT_EQ(f.message, "assertion `left == right` failed\n  left: \"found\"\n right: \"expected\"");
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
}

TEST(Assertions, EveryCheckEvaluatesEachArgumentOnce) {
  int calls = 0;
  const auto next = [&] { return ++calls; };
  const auto refused = [&]() -> vesk::expected<int, std::string> {
    ++calls;
    return vesk::unexpected(std::string("no"));
  };
  // All four checks have to fail, as a failing one also needs its operands for the message, where
  // a second evaluation could slip in. In either order of evaluation, next() + 10 exceeds the
  // other next(). The calls add up to 1 + 2 + 2 + 1 = 6.
  raised_by([&] { VESK_ASSERT_EQ(next(), 5); });
  raised_by([&] { VESK_EXPECT_GT(next(), next() + 10); });
  raised_by([&] { VESK_ASSERT_NEAR(next(), 0.5, next() * 0.0); });
  raised_by([&] { VESK_EXPECT_ERROR(refused(), std::string("yes")); });
  EXPECT_EQ(calls, 6);
}

TEST(Assertions, UnwrapFailuresUseTheFixedSentences) {
  std::optional<int> none;
  const int line = __LINE__ + 1;
  const auto absent = raised_by([&] { vesk::harness::unwrap(none); });
  EXPECT_EQ(absent.message, "called `unwrap` on an absent value");
  EXPECT_EQ(absent.location.line(), static_cast<unsigned>(line));

  vesk::expected<int, std::string> error = vesk::unexpected("bad \"id\"");
  const auto err = raised_by([&] { vesk::harness::unwrap(error); });
  EXPECT_EQ(err.message, "called `unwrap` on an error value: \"bad \\\"id\\\"\"");

  vesk::expected<void, Point> void_error = vesk::unexpected(Point{1, 2});
  const auto v = raised_by([&] { vesk::harness::unwrap(std::move(void_error)); });
  EXPECT_EQ(v.message, "called `unwrap` on an error value: Point(1, 2)");
}

TEST(Assertions, FailCarriesMessageAndCallerLocation) {
  const int line = __LINE__ + 1;
  const auto f = raised_by([] { vesk::harness::fail("expected Setup, got Poll"); });
  EXPECT_EQ(f.message, "expected Setup, got Poll");
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
  EXPECT_TRUE(f.frames.empty()) << "backtraces are off outside the runner";
}

// A value that renders itself, as the engine's errors do.
struct Described {
  std::string debug_string() const { return "Described(42)"; }
};

TEST(Render, DefaultsAndSpecialisations) {
  using vesk::harness::to_rendered;
  const struct {
    std::string got;
    std::string want;
  } rows[] = {
      {to_rendered(std::string("a\"b\\c\n\t\x01")), R"("a\"b\\c\n\t\u{1}")"},
      {to_rendered(std::string_view("é")), "\"é\""},
      // Nothing a terminal would act on gets through: escape sequences, C1 controls, line
      // separators and bytes that are not UTF-8.
      {to_rendered(std::string("\x1b[2J\xc2\x85\xe2\x80\xa8")), R"("\u{1b}[2J\u{85}\u{2028}")"},
      {to_rendered(std::string("ok\xff\xc3")), R"("ok\xff\xc3")"},
      // Nor anything that would pass for a space, vanish, or hide the closing quote.
      {to_rendered(std::string("a\xc2\xa0\xe2\x80\x8b\"\xcc\x81")),
       R"("a\u{a0}\u{200b}\"\u{301}")"},
      {to_rendered(Described{}), "Described(42)"},
      {to_rendered(std::optional<std::string>()), "None"},
      {to_rendered(std::optional<std::string>("")), "Some(\"\")"},
      {to_rendered(std::optional<std::uint64_t>(500)), "Some(500)"},
      {to_rendered(std::vector<std::string>{"a", "b"}), "[\"a\", \"b\"]"},
      {to_rendered(std::vector<std::string>{}), "[]"},
      {to_rendered(true), "true"},
      {to_rendered(std::uint32_t{7}), "7"},
      {to_rendered(std::filesystem::path("/tmp/x")), "\"/tmp/x\""},
      {to_rendered(std::optional<Point>(Point{3, 4})), "Some(Point(3, 4))"},
      {to_rendered(2.5), "2.5"},
      {to_rendered(0.1 + 0.2), "0.30000000000000004"},
      {to_rendered(1e300 * 1e300), "inf"},
      {to_rendered(0.1f), "0.1"},
      {to_rendered(1e-7), "1e-07"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want);
}

}  // namespace

// User types declared after the harness headers, each with a render() in its own
// namespace, which an explicit specialisation placed here would be too late for.
namespace geo {

struct Segment {
  int from;
  int to;
  friend bool operator==(const Segment&, const Segment&) = default;
};
// Found by argument-dependent lookup when the template is instantiated, which is why it may be
// declared after the harness headers.
void render(std::string& out, const Segment& s) {
  out += "Segment(" + std::to_string(s.from) + ".." + std::to_string(s.to) + ")";
}
// Lookup comes before the streamed fallback.
std::ostream& operator<<(std::ostream& os, const Segment&) {
  // This word would show up in the Segment rows if streaming were tried first.
  return os << "streamed";
}

// Has both a render function beside it and a Render specialisation; the test below expects the
// specialisation to win.
struct Both {};
void render(std::string& out, const Both&) {
  out += "by lookup";
}

}  // namespace geo

namespace other {
// Offers no way of rendering that lookup could find, so its text is a placeholder with its size:
// an empty class still takes 1 byte.
struct Plain {};
}  // namespace other
// Not next to the type: never found.
[[maybe_unused]] void render(std::string& out, const other::Plain&) {
  out += "global";
}

// Must stay above the test that renders a Both: a specialisation declared after a use that would
// instantiate the template makes the program ill-formed.
template <>
struct vesk::harness::Render<geo::Both> {
  static void render(std::string& out, const geo::Both&) { out += "specialised"; }
};

namespace {

TEST(Render, FunctionNextToTheTypeIsFoundByLookup) {
  using vesk::harness::to_rendered;
  const struct {
    std::string got;
    std::string want;
  } rows[] = {
      {to_rendered(geo::Segment{1, 2}), "Segment(1..2)"},
      {to_rendered(std::optional<geo::Segment>(geo::Segment{3, 4})), "Some(Segment(3..4))"},
      {to_rendered(std::vector<geo::Segment>{{1, 2}, {2, 3}}), "[Segment(1..2), Segment(2..3)]"},
      {to_rendered(geo::Both{}), "specialised"},
      {to_rendered(other::Plain{}), "<value of 1 bytes>"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want);

  const geo::Segment found{1, 2};
  const geo::Segment expected{1, 3};
  const auto f = raised_by([&] { VESK_ASSERT_EQ(found, expected); });
  EXPECT_EQ(f.message,
            "assertion `left == right` failed\n  left: Segment(1..2)\n right: Segment(1..3)");
}

TEST(CaseWrapper, StatusCasesPassOnZeroAndFailWithTheFixedMessage) {
  auto zero = vesk::harness::make_case(
      "zero", +[] { return 0; });
  auto seven = vesk::harness::make_case(
      "seven", +[] { return 7; });
  // An empty result is a pass; a failure gives back its message, with the status in parentheses.
  EXPECT_EQ(vesk::harness::call_case(zero), std::nullopt);
  EXPECT_EQ(vesk::harness::call_case(seven),
            "the test returned a termination value with a non-zero status code (7) which "
            "indicates a failure");
}

}  // namespace

// An error with a kind, as the engine's errors have, in a namespace of its own so that
// its kind's name is found beside it.
namespace store {

enum class Kind : std::uint8_t { Missing, Locked };
std::string_view to_string(Kind kind) {
  // Anything but Missing reads as Locked, so a new kind needs its own branch.
  return kind == Kind::Missing ? "Missing" : "Locked";
}

// Can be matched as a whole, through operator==, or by its kind alone; the error checks below do
// both.
struct Error {
  Kind kind_;
  std::string key;
  Kind kind() const { return kind_; }
  std::string debug_string() const {
    return "Error(" + std::string(to_string(kind_)) + ", " + key + ")";
  }
  friend bool operator==(const Error&, const Error&) = default;
};

// Gives three outcomes to check against: "lock" is Locked, "one" is the value 1, and any other key
// is Missing and carried in the error.
vesk::expected<int, Error> get(std::string_view key) {
  if (key == "lock") return vesk::unexpected(Error{Kind::Locked, "lock"});
  if (key != "one") return vesk::unexpected(Error{Kind::Missing, std::string(key)});
  return 1;
}

// Only "lock" fails; any other key succeeds with nothing to return, which a message shows as
// Ok(()).
vesk::expected<void, Error> put(std::string_view key) {
  if (key == "lock") return vesk::unexpected(Error{Kind::Locked, "lock"});
  return {};
}

}  // namespace store

namespace {

TEST(Checks, PassingChecksRaiseNothing) {
  std::optional<int> some = 4;
  vesk::expected<std::string, int> ok = "x";
  const double inf = std::numeric_limits<double>::infinity();
  VESK_ASSERT(some.has_value());
  VESK_EXPECT(some.has_value());
  VESK_ASSERT_EQ(some, std::optional<int>(4));
  VESK_EXPECT_EQ(std::string("a"), "a");
  VESK_ASSERT_NE(1, 2);
  VESK_EXPECT_LT(-1, 0u);  // by value, whatever the signedness
  VESK_ASSERT_LE(2, 2);
  VESK_EXPECT_GT(std::string("b"), std::string("a"));
  VESK_ASSERT_GE(3u, 3);
  // The sum misses 0.3 by about 5.6e-17, well inside the tolerance.
  VESK_ASSERT_NEAR(0.1 + 0.2, 0.3, 1e-15);
  VESK_EXPECT_NEAR(10, 11, 1);  // integers alone compare as double
  // inf - inf is NaN, which is not <= 0.0, so equal values have to pass without relying on the
  // difference.
  VESK_ASSERT_NEAR(inf, inf, 0.0);
  // The extra parentheses keep the comma between the braces from splitting the macro's arguments.
  VESK_ASSERT_ERROR(store::get("lock"), (store::Error{store::Kind::Locked, "lock"}));
  VESK_EXPECT_ERROR(store::get("two"), store::Kind::Missing);
  VESK_ASSERT_ERROR(store::put("lock"), store::Kind::Locked);
  EXPECT_EQ(vesk::harness::unwrap(some), 4);
  EXPECT_EQ(vesk::harness::unwrap(std::move(ok)), "x");
}

// Without a runner, a non-fatal check has no case to record into and throws as the
// fatal form does, so both forms are read here alike.
TEST(Checks, FailingChecksGiveTheirMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Opposite infinities differ by inf, and inf <= inf holds, yet the check must still fail: the
  // formula in the message does not decide alone. NaN fails under an infinite tolerance as well,
  // since ordered comparisons with it are false.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* check;
    std::function<void()> run;
    std::string message;
  } rows[] = {
      {"EXPECT", [] { VESK_EXPECT(1 > 2); }, "assertion failed: 1 > 2"},
      {"EXPECT_EQ", [] { VESK_EXPECT_EQ(std::optional<std::string>("a"), std::nullopt); },
       "assertion `left == right` failed\n  left: Some(\"a\")\n right: None"},
      {"ASSERT_NE", [] { VESK_ASSERT_NE(std::string("same"), "same"); },
       "assertion `left != right` failed\n  left: \"same\"\n right: \"same\""},
      {"EXPECT_LT", [] { VESK_EXPECT_LT(0u, -1); },
       "assertion `left < right` failed\n  left: 0\n right: -1"},
      {"ASSERT_LE", [] { VESK_ASSERT_LE(3, 2); },
       "assertion `left <= right` failed\n  left: 3\n right: 2"},
      {"ASSERT_GT", [] { VESK_ASSERT_GT(std::optional<int>(), std::optional<int>(0)); },
       "assertion `left > right` failed\n  left: None\n right: Some(0)"},
      {"EXPECT_GE", [] { VESK_EXPECT_GE(-1, 0u); },
       "assertion `left >= right` failed\n  left: -1\n right: 0"},
      // The digits tell the two values apart.
      {"ASSERT_NEAR", [] { VESK_ASSERT_NEAR(0.1 + 0.2, 0.3, 1e-17); },
       "assertion `|left - right| <= tolerance` failed\n       left: 0.30000000000000004\n"
       "      right: 0.3\n  tolerance: 1e-17\n difference: 5.551115123125783e-17"},
      {"EXPECT_NEAR float", [] { VESK_EXPECT_NEAR(1.0f / 3, 0.3f, 0.01f); },
       "assertion `|left - right| <= tolerance` failed\n       left: 0.33333334\n"
       "      right: 0.3\n  tolerance: 0.01\n difference: 0.03333333"},
      {"NEAR NaN", [=] { VESK_EXPECT_NEAR(nan, nan, inf); },
       "assertion `|left - right| <= tolerance` failed\n       left: nan\n      right: nan\n"
       "  tolerance: inf\n difference: nan"},
      {"NEAR infinities", [=] { VESK_ASSERT_NEAR(inf, -inf, inf); },
       "assertion `|left - right| <= tolerance` failed\n       left: inf\n      right: -inf\n"
       "  tolerance: inf\n difference: inf"},
      {"ASSERT_ERROR value", [] { VESK_ASSERT_ERROR(store::get("one"), store::Kind::Missing); },
       "assertion `call gives error` failed\n  call: store::get(\"one\")\n  gave: Ok(1)\n"
       "  want: Err(Missing)"},
      {"EXPECT_ERROR other kind",
       [] { VESK_EXPECT_ERROR(store::get("lock"), store::Kind::Missing); },
       "assertion `call gives error` failed\n  call: store::get(\"lock\")\n"
       "  gave: Err(Error(Locked, lock))\n  want: Err(Missing)"},
      {"ASSERT_ERROR other error",
       [] {
         VESK_ASSERT_ERROR(store::get("two"), (store::Error{store::Kind::Missing, "one"}));
       },
       "assertion `call gives error` failed\n  call: store::get(\"two\")\n"
       "  gave: Err(Error(Missing, two))\n  want: Err(Error(Missing, one))"},
      {"ASSERT_ERROR void", [] { VESK_ASSERT_ERROR(store::put("key"), store::Kind::Locked); },
       "assertion `call gives error` failed\n  call: store::put(\"key\")\n  gave: Ok(())\n"
       "  want: Err(Locked)"},
  };
  for (const auto& row : rows) {
    // Names the row in a failure, since all rows share the one EXPECT_EQ line.
    SCOPED_TRACE(row.check);
    EXPECT_EQ(raised_by(row.run).message, row.message);
  }
  // The caller's line is checked for this macro too: put("lock") gives Locked, not Missing, so it
  // raises.
  const int line = __LINE__ + 1;
  const auto f = raised_by([] { VESK_EXPECT_ERROR(store::put("lock"), store::Kind::Missing); });
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
}

// The short names come only on request; this file asked for none (GoogleTest's own
// ASSERT_EQ and EXPECT_EQ are in use here).
#if defined(CASE) || defined(SKIP) || defined(EXPECT_ERROR) || defined(ASSERT_ERROR)
#error "<vesk/harness/harness.h> defined a short name without VESK_HARNESS_SHORT_NAMES"
#endif

}  // namespace
