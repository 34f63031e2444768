// SPDX-License-Identifier: MIT
// The raising helpers: exact messages, and the location is the caller's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <vesk/expected.h>
#include <vesk/harness/harness.h>

namespace {

struct Point {
  int x;
  int y;
};

}  // namespace

// A test executable's own rendering, as the grammar suite plugs in its renderer.
template <>
struct vesk::harness::Render<Point> {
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
    return f;
  }
  ADD_FAILURE() << "no failure was raised";
  return {};
}

TEST(Assertions, ConditionMessageIsTheTextAsWrittenAtTheCallersLine) {
  const bool deferred = false;
  const int line = __LINE__ + 1;
  const auto f = raised_by([&] { HARNESS_ASSERT(deferred); });
  EXPECT_EQ(f.message, "assertion failed: deferred");
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
  EXPECT_STREQ(f.location.file_name(), "tests/harness/assertions_test.cpp");

  const auto g = raised_by([&] { HARNESS_ASSERT(!std::is_same_v<int, int>); });
  EXPECT_EQ(g.message, "assertion failed: !std::is_same_v<int, int>");
}

TEST(Assertions, PassingChecksRaiseNothing) {
  std::optional<int> some = 4;
  vesk::expected<std::string, int> ok = "x";
  HARNESS_ASSERT(some.has_value());
  HARNESS_ASSERT_EQ(some, std::optional<int>(4));
  EXPECT_EQ(vesk::harness::unwrap(some), 4);
  EXPECT_EQ(vesk::harness::unwrap(std::move(ok)), "x");
}

TEST(Assertions, EqualityMessageHasThreeAlignedLines) {
  const int line = __LINE__ + 2;
  const auto f =
      raised_by([] { HARNESS_ASSERT_EQ(std::string("found"), std::string("expected")); });
  EXPECT_EQ(f.message, "assertion `left == right` failed\n  left: \"found\"\n right: \"expected\"");
  EXPECT_EQ(f.location.line(), static_cast<unsigned>(line));
}

TEST(Assertions, EqualityEvaluatesEachSideOnce) {
  int calls = 0;
  const auto next = [&] { return ++calls; };
  raised_by([&] { HARNESS_ASSERT_EQ(next(), 5); });
  EXPECT_EQ(calls, 1);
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
void render(std::string& out, const Segment& s) {
  out += "Segment(" + std::to_string(s.from) + ".." + std::to_string(s.to) + ")";
}
// Lookup comes before the streamed fallback.
std::ostream& operator<<(std::ostream& os, const Segment&) {
  return os << "streamed";
}

struct Both {};
void render(std::string& out, const Both&) {
  out += "by lookup";
}

}  // namespace geo

namespace other {
struct Plain {};
}  // namespace other
// Not next to the type: never found.
[[maybe_unused]] void render(std::string& out, const other::Plain&) {
  out += "global";
}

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
  const auto f = raised_by([&] { HARNESS_ASSERT_EQ(found, expected); });
  EXPECT_EQ(f.message,
            "assertion `left == right` failed\n  left: Segment(1..2)\n right: Segment(1..3)");
}

TEST(CaseWrapper, StatusCasesPassOnZeroAndFailWithTheFixedMessage) {
  auto zero = vesk::harness::make_case(
      "zero", +[] { return 0; });
  auto seven = vesk::harness::make_case(
      "seven", +[] { return 7; });
  EXPECT_EQ(vesk::harness::call_case(zero), std::nullopt);
  EXPECT_EQ(vesk::harness::call_case(seven),
            "the test returned a termination value with a non-zero status code (7) which "
            "indicates a failure");
}

}  // namespace
