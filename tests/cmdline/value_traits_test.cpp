// SPDX-License-Identifier: MIT
// File: tests/cmdline/value_traits_test.cpp
//
// A program's own value types, added without touching the engine: a type with a reason
// of its own for refusing a word, and an enum whose words help lists, completion offers
// and a mistyped word is matched against. Each is parsed, refused, taken, written back,
// completed and checked through the same ValueTraits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>

namespace app {

// Whole minutes, written "<n>m".
struct Minutes {
  // The number in front of the 'm', so 90 for "90m".
  std::uint64_t count = 0;
  // The tests compare taken values with EXPECT_EQ, which needs this operator.
  friend bool operator==(const Minutes&, const Minutes&) = default;
};

enum class Level { Low, High };
// The words stand in the order of the enumerators, "low" for Low and "high" for High. A new level
// needs its word at the same position.
constexpr std::string_view kLevelWords[] = {"low", "high"};

}  // namespace app

// read and write are each other's reverse: "7m" becomes Minutes{7} and is written as "7m" again.
// Both leave the digits to the std::uint64_t traits, so range and digit rules are the same as for
// a plain number.
template <>
struct vesk::cmdline::ValueTraits<app::Minutes> {
  // Shown when a program takes the value as the wrong type, as in "holds Minutes values".
  static constexpr std::string_view name = "Minutes";
  // The placeholder for an argument that sets no value_name itself, as in '--wait <MINUTES>'.
  static constexpr std::string_view value_name = "MINUTES";
  // An empty word fails the suffix test and returns there, so size() - 1 below cannot wrap around.
  // The word "m" passes it and leaves an empty string for the number conversion to judge.
  static vesk::expected<app::Minutes, ReadError> read(std::string_view word) {
    if (!word.ends_with('m'))
      return vesk::unexpected(ReadError("expected a number of minutes, as 5m"));
    auto n = ValueTraits<std::uint64_t>::read(word.substr(0, word.size() - 1));
    // The number's own reason is passed on unchanged, so "xm" is refused with "invalid digit found
    // in string" and not with the text about minutes.
    if (!n) return vesk::unexpected(n.error());
    return app::Minutes{*n};
  }
  // Appends to `out` and keeps what is already there; the caller may write several values in a
  // row.
  static void write(std::string& out, const app::Minutes& value) {
    ValueTraits<std::uint64_t>::write(out, value.count);
    out += 'm';
  }
};

// Only the name is given here. The rest that the tests use, such as write, comes from EnumWords,
// which is handed the enum and its words.
template <>
struct vesk::cmdline::ValueTraits<app::Level>
    : vesk::cmdline::EnumWords<app::Level, app::kLevelWords> {
  static constexpr std::string_view name = "Level";
};

namespace {

using vesk::cmdline::Arg;

// "levels" has no long name, so it is positional, and Append lets it gather several words. The
// default "1m" is written as a user would type it and must be a word that read accepts.
vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command cmd(arena, "app");
  cmd.arg(Arg("wait").long_name("wait").value_type<app::Minutes>().default_value("1m"))
      .arg(Arg("level").long_name("level").value_type<app::Level>().help("How loud"))
      .arg(Arg("levels").value_type<app::Level>().action(vesk::cmdline::ArgAction::Append));
  return cmd;
}

TEST(ValueTraits, AProgramsOwnTypesParseTakeAndWriteBack) {
  // The first "high" is the value of --level; the "low" and "high" after it go to the positional
  // list.
  const std::string_view argv[] = {"app", "--wait=90m", "--level", "high", "low", "high"};
  vesk::cmdline::Arena arena;
  auto m = build(arena).try_parse(argv);
  ASSERT_TRUE(m.has_value()) << m.error().debug_string();
  EXPECT_EQ(m->take_one<app::Minutes>("wait").value(), app::Minutes{90});
  EXPECT_EQ(m->take_one<app::Level>("level").value(), app::Level::High);
  EXPECT_EQ(m->take_many<app::Level>("levels").value(),
            (std::vector<app::Level>{app::Level::Low, app::Level::High}));

  std::string out;
  vesk::cmdline::ValueTraits<app::Minutes>::write(out, app::Minutes{7});
  vesk::cmdline::ValueTraits<app::Level>::write(out, app::Level::Low);
  EXPECT_EQ(out, "7mlow");
  EXPECT_EQ(vesk::cmdline::to_word(app::Minutes{7}) + vesk::cmdline::to_word(app::Level::Low), out);

  // Only as the type the argument holds: a defect of the program, not of the line.
  vesk::cmdline::Arena again;
  // A second parse is needed because the takes above have consumed the values of the first.
  auto m2 = build(again).try_parse(argv);
  auto wrong = m2->take_one<std::uint64_t>("wait");
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().message(),
            "the argument 'wait' of 'app' holds Minutes values but was taken as U64");
}

TEST(ValueTraits, RefusalsNameTheTypesOwnReason) {
  // "90" lacks the suffix and gets the type's own reason, while "xm" has it and fails later, in
  // the number conversion.
  const struct {
    std::vector<std::string_view> argv;
    std::string message;
  } rows[] = {
      {{"app", "--wait", "90"},
       "invalid value '90' for '--wait <MINUTES>': expected a number of minutes, as 5m"},
      {{"app", "--wait", "xm"},
       "invalid value 'xm' for '--wait <MINUTES>': invalid digit found in string"},
      {{"app", "--level", "hihg"},
       "invalid value 'hihg' for '--level <LEVEL>': expected one of 'low', 'high'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    vesk::cmdline::Arena arena;
    auto m = build(arena).try_parse(row.argv);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().message(), row.message);
  }
  // A mistyped word of the type gets the closest one as a tip, as a choice's does.
  vesk::cmdline::Arena arena;
  const std::string_view typo[] = {"app", "--level", "hihg"};
  const std::string shown = build(arena).try_parse(typo).error().to_string().value();
  EXPECT_NE(shown.find("'high'"), std::string::npos) << shown;
  // An argument can be checked on its own, without a command or an arena. A refusal in the type's
  // own words is reported as Invalid.
  EXPECT_EQ(vesk::cmdline::check_value(Arg("w").value_type<app::Minutes>(), "3"),
            vesk::cmdline::ValueFault::Invalid);
  EXPECT_EQ(vesk::cmdline::check_value(Arg("w").value_type<app::Minutes>(), "3m"),
            vesk::cmdline::ValueFault::None);
}

TEST(ValueTraits, TheTypesWordsAreListedCompletedAndChecked) {
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = build(arena);
  EXPECT_NE(root.render_help().value().find("How loud [possible values: low, high]"),
            std::string::npos)
      << root.render_help().value();
  // The line leaves out the program's name, so index 1 is "h", the word being completed. The
  // --level before it makes the level words the candidates, and only "high" begins with "h".
  const std::string_view line[] = {"--level", "h"};
  const auto c = vesk::cmdline::complete(root, line, 1);
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(c->candidates.size(), 1u);
  EXPECT_EQ(c->candidates[0].word, "high");
  EXPECT_TRUE(vesk::cmdline::check_definitions(root).empty());

  // Adding the argument with a bad default reports nothing by itself; check_definitions is what
  // finds it.
  vesk::cmdline::Command bad(arena, "bad");
  bad.arg(Arg("w").long_name("w").value_type<app::Minutes>().default_value("soon"));
  const auto defects = vesk::cmdline::check_definitions(bad);
  ASSERT_EQ(defects.size(), 1u);
  // The subject is the command that holds the argument; the argument is named in the message.
  EXPECT_EQ(defects[0].subject(), "bad");
  EXPECT_EQ(defects[0].message(),
            "default 'soon' of argument 'w' is rejected by its value type: expected a number of "
            "minutes, as 5m");
}

}  // namespace
