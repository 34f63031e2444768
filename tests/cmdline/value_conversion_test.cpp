// SPDX-License-Identifier: MIT
// File: tests/cmdline/value_conversion_test.cpp
//
// What each value type accepts, what it converts a word to, and why it refuses one.
// Values are given as "--name=word" so that words beginning with '-' reach the type.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/cmdline.h>

namespace {

using vesk::cmdline::Arg;

// The third word ends in a two-byte UTF-8 character, so matching a choice and listing it in a
// refusal are both tried beyond ASCII.
constexpr std::string_view kWords[] = {"one", "two", "tw\xc3\xa9"};

// Each option's long name is also its id, so one string from a test table serves for the command
// line, for taking the value and for find_arg. "text" names no value type and is taken as
// std::string in convert.
vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command cmd(arena, "conv");
  cmd.arg(Arg("u64").value_name("U64").long_name("u64").value_type<std::uint64_t>())
      .arg(Arg("u32").value_name("U32").long_name("u32").value_type<std::uint32_t>())
      .arg(Arg("path").value_name("PATH").long_name("path").value_type<std::filesystem::path>())
      .arg(Arg("text").value_name("TEXT").long_name("text"))
      .arg(Arg("i64").value_name("I64").long_name("i64").value_type<std::int64_t>())
      .arg(Arg("choice").value_name("CHOICE").long_name("choice").possible_values(kWords));
  return cmd;
}

// The converted value as text, or the error message.
std::string convert(std::string_view option, std::string_view word) {
  // argv only views this string, so it has to stay alive through the parse. An empty word gives
  // "--u64=", which is the option with an empty value rather than an option with its value left
  // out.
  const std::string arg = "--" + std::string(option) + "=" + std::string(word);
  const std::string_view argv[] = {"conv", arg};
  vesk::cmdline::Arena arena;
  auto m = build(arena).try_parse(argv);
  // message() is the bare reason, without the "error:" that to_string() puts in front, so the
  // tables spell it from "invalid value" on.
  if (!m) return m.error().message();
  // The first star opens the expected and the second the optional inside it. The type asked for
  // must be the one build gave the option, as taking a value as another type is an error.
  if (option == "u64") return std::to_string(**m->take_one<std::uint64_t>("u64"));
  if (option == "u32") return std::to_string(**m->take_one<std::uint32_t>("u32"));
  // The path goes back to text through to_word, so a path row checks both directions of the
  // conversion.
  if (option == "path") return vesk::cmdline::to_word(**m->take_one<std::filesystem::path>("path"));
  if (option == "i64") return std::to_string(**m->take_one<std::int64_t>("i64"));
  if (option == "choice") return std::string(**m->take_one<std::string_view>("choice"));
  // What is left is "text". An option of another type added to build needs its own branch above
  // this line.
  return **m->take_one<std::string>("text");
}

// `expected` is either the converted value written as text or the whole error message, since
// convert returns both as a string. Only the choice test reads an empty `expected` differently.
struct Case {
  std::string_view option;
  std::string_view word;
  std::string_view expected;
};

// The limits are tried from both sides: 18446744073709551615 is the largest 64-bit value and one
// more is refused. Leading zeros neither count towards the size nor mean octal, so "010" is 10.
TEST(ValueConversion, NumbersAreDecimalDigitsInRange) {
  // The last u32 row fits in 64 bits but not in 32. It must be refused, where merely cutting it
  // down to 32 bits would give 4294967295 and pass as a value.
  const Case cases[] = {
      {"u64", "0", "0"},
      {"u64", "18446744073709551615", "18446744073709551615"},
      {"u64", "000018446744073709551615", "18446744073709551615"},
      {"u64", "010", "10"},
      {"u64", "18446744073709551616",
       "invalid value '18446744073709551616' for '--u64 <U64>': number too large to fit in target "
       "type"},
      {"u64", "99999999999999999999999",
       "invalid value '99999999999999999999999' for '--u64 <U64>': number too large to fit in "
       "target type"},
      {"u64", "", "invalid value '' for '--u64 <U64>': cannot parse integer from empty string"},
      {"u64", "-1", "invalid value '-1' for '--u64 <U64>': invalid digit found in string"},
      {"u64", "+1", "invalid value '+1' for '--u64 <U64>': invalid digit found in string"},
      {"u64", "1a", "invalid value '1a' for '--u64 <U64>': invalid digit found in string"},
      {"u64", " 1", "invalid value ' 1' for '--u64 <U64>': invalid digit found in string"},
      {"u64", "0x10", "invalid value '0x10' for '--u64 <U64>': invalid digit found in string"},
      // a bad digit wins over an overflow earlier in the word
      {"u64", "99999999999999999999x",
       "invalid value '99999999999999999999x' for '--u64 <U64>': invalid digit found in string"},
      {"u32", "4294967295", "4294967295"},
      {"u32", "4294967296",
       "invalid value '4294967296' for '--u32 <U32>': number too large to fit in target type"},
      {"u32", "18446744073709551615",
       "invalid value '18446744073709551615' for '--u32 <U32>': number too large to fit in target "
       "type"},
  };
  for (const Case& c : cases) {
    // The rows share one assertion, so the trace is what tells which option and word failed.
    SCOPED_TRACE(std::string(c.option) + " " + std::string(c.word));
    EXPECT_EQ(convert(c.option, c.word), c.expected);
  }
}

// The negative side reaches one further than the positive: -9223372036854775808 is a value while
// 9223372036854775808 is too large. A conversion that first stored the digits as a positive
// std::int64_t would lose that lowest value.
TEST(ValueConversion, SignedNumbersTakeOnlyAMinusSign) {
  // A lone "-" is an invalid digit, not an empty number. The "--5" row arrives as "--i64=--5",
  // where the dashes after the '=' belong to the value and start no option.
  const Case cases[] = {
      {"i64", "0", "0"},
      {"i64", "-0", "0"},
      {"i64", "-010", "-10"},
      {"i64", "9223372036854775807", "9223372036854775807"},
      {"i64", "-9223372036854775808", "-9223372036854775808"},
      {"i64", "9223372036854775808",
       "invalid value '9223372036854775808' for '--i64 <I64>': number too large to fit in target "
       "type"},
      {"i64", "-9223372036854775809",
       "invalid value '-9223372036854775809' for '--i64 <I64>': number too small to fit in target "
       "type"},
      {"i64", "", "invalid value '' for '--i64 <I64>': cannot parse integer from empty string"},
      {"i64", "-", "invalid value '-' for '--i64 <I64>': invalid digit found in string"},
      {"i64", "--5", "invalid value '--5' for '--i64 <I64>': invalid digit found in string"},
      {"i64", "+5", "invalid value '+5' for '--i64 <I64>': invalid digit found in string"},
      {"i64", " 5", "invalid value ' 5' for '--i64 <I64>': invalid digit found in string"},
      {"i64", "5x", "invalid value '5x' for '--i64 <I64>': invalid digit found in string"},
      {"i64", "-0x10", "invalid value '-0x10' for '--i64 <I64>': invalid digit found in string"},
      // a bad digit wins over an overflow on either side
      {"i64", "-99999999999999999999x",
       "invalid value '-99999999999999999999x' for '--i64 <I64>': invalid digit found in string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::string(c.word));
    EXPECT_EQ(convert(c.option, c.word), c.expected);
  }
}

// A choice is one of its words exactly: no prefix, no other case, no trimming.
TEST(ValueConversion, AChoiceIsOneOfItsWords) {
  // This begins with the quote that closes '--choice <CHOICE>' in the message. It lists the words
  // in the order of kWords and has to change along with them.
  constexpr std::string_view kRefused = "': expected one of 'one', 'two', 'tw\xc3\xa9'";
  // An empty `expected` marks a word that must be refused, which works because no choice is itself
  // empty. The byte \xff is refused as not one of the words, with the same message as any other
  // wrong word, and not as invalid UTF-8.
  const Case cases[] = {
      {"choice", "one", "one"}, {"choice", "tw\xc3\xa9", "tw\xc3\xa9"},
      {"choice", "", ""},       {"choice", "on", ""},
      {"choice", "One", ""},    {"choice", "one ", ""},
      {"choice", "\xff", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    const std::string got = convert(c.option, c.word);
    if (!c.expected.empty()) {
      EXPECT_EQ(got, c.expected);
    } else {
      // Only the start and the end of the message are compared, so how the refused word is quoted
      // between them is left open; for \xff that need not be the raw byte.
      EXPECT_TRUE(got.starts_with("invalid value '")) << got;
      EXPECT_TRUE(got.ends_with(std::string("for '--choice <CHOICE>") + std::string(kRefused)))
          << got;
    }
  }
}

// Where paths are bytes (POSIX) a path need not be text; where they are UTF-16 (Windows)
// its word must be UTF-8, as the wide command line gives it.
constexpr bool kPathsAreText = !std::is_same_v<std::filesystem::path::value_type, char>;

TEST(ValueConversion, TextMustBeUtf8AndPathsNonEmpty) {
  // Here an empty `expected` does mean empty text: "" is a good value for text, while an empty
  // path is refused. The path row with \xff depends on the platform: the same byte comes back
  // where paths are bytes, and an error where they are UTF-16.
  const Case cases[] = {
      {"text", "", ""},
      {"text", "h\xc3\xa9llo \xf0\x9f\x98\x80", "h\xc3\xa9llo \xf0\x9f\x98\x80"},
      {"text", "\xff", "invalid UTF-8 was detected in '--text <TEXT>'"},
      {"text", "\xc0\xaf", "invalid UTF-8 was detected in '--text <TEXT>'"},          // overlong
      {"text", "\xed\xa0\x80", "invalid UTF-8 was detected in '--text <TEXT>'"},      // surrogate
      {"text", "\xf4\x90\x80\x80", "invalid UTF-8 was detected in '--text <TEXT>'"},  // > U+10FFFF
      {"text", "ok\xe2\x82", "invalid UTF-8 was detected in '--text <TEXT>'"},        // truncated
      {"path", "a/b c", "a/b c"},
      {"path", "caf\xc3\xa9/\xe6\x97\xa5", "caf\xc3\xa9/\xe6\x97\xa5"},  // and back, whole
      {"path", "\xff", kPathsAreText ? "invalid UTF-8 was detected in '--path <PATH>'" : "\xff"},
      {"path", "", "invalid value '' for '--path <PATH>': a path may not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::string(c.word));
    EXPECT_EQ(convert(c.option, c.word), c.expected);
  }
}

// check_value is the parser's own check: its verdict on a word is the parse's.
TEST(ValueConversion, CheckValueAgreesWithTheParser) {
  using vesk::cmdline::ValueFault;
  // `fault` serves two checks: it is the exact verdict wanted from check_value, and None also
  // means that the parse must succeed.
  const struct {
    std::string_view option;
    std::string_view word;
    ValueFault fault;
  } rows[] = {
      {"u64", "18446744073709551615", ValueFault::None},
      {"u64", "18446744073709551616", ValueFault::TooLarge},
      {"u32", "", ValueFault::EmptyNumber},
      {"u32", "+1", ValueFault::InvalidDigit},
      {"i64", "-9223372036854775809", ValueFault::TooSmall},
      {"i64", "-5", ValueFault::None},
      {"path", "", ValueFault::EmptyPath},
      {"path", "\xff", kPathsAreText ? ValueFault::InvalidUtf8 : ValueFault::None},
      {"text", "\xff", ValueFault::InvalidUtf8},
      {"text", "", ValueFault::None},
      {"choice", "tw\xc3\xa9", ValueFault::None},
      {"choice", "three", ValueFault::NotPossibleValue},
  };
  // This command is only looked up in, never parsed with, and it and its arena last for the whole
  // loop.
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command cmd = build(arena);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.option) + "=" + std::string(row.word));
    // find_arg is dereferenced unchecked, so every option in the table must be one that build
    // declares.
    EXPECT_EQ(vesk::cmdline::check_value(*cmd.find_arg(row.option), row.word), row.fault);
    const std::string arg = "--" + std::string(row.option) + "=" + std::string(row.word);
    const std::string_view argv[] = {"conv", arg};
    vesk::cmdline::Arena parse_arena;
    // The parse is compared only for success or failure; which fault it was is pinned by the check
    // above. For "--u32=+1" the verdict is InvalidDigit, so has_value() must be false.
    EXPECT_EQ(build(parse_arena).try_parse(argv).has_value(), row.fault == ValueFault::None);
  }
}

}  // namespace
