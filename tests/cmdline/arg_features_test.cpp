// SPDX-License-Identifier: MIT
// File: tests/cmdline/arg_features_test.cpp
//
// Environment fallback, counted and negatable flags, floating-point values, ranges and
// the relations requires_arg / required_unless: per feature, a table of lines with what
// they give or the error they fail with, over one small grammar.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"
#include "parse/environment_word.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;
using vesk::cmdline::ValueOrigin;

// Error messages list the accepted words in this order, so reordering them changes the expected
// text "expected one of 'created', 'priority', 'due'".
constexpr std::string_view kSorts[] = {"created", "priority", "due"};

//   todo [-v...] [--[no-]color] [--limit N (1..100, env TODO_LIMIT, default 20)]
//        [--ratio F (0..1)] [--offset I (-10..10)] [--tag T]... [--sort S]
//        [--due D] [--remind M (requires due)] [--title T (required unless template)]
//        [--template F] [--token T (env, hidden value)] [--quiet (conflicts with verbose)]
//        [--progress (negatable, on by default)]
Command build(vesk::cmdline::Arena& arena) {
  // The tree is built on the caller's arena, which therefore has to outlive the returned Command.
  // Because title is required unless template is given, lines that test something else carry
  // "--title=t" just to get past that relation.
  Command root(arena, "todo");
  // On a counted flag the range limits the number of uses, not a written value: "-vv --verbose
  // -vv" counts 5 and is refused as outside 0 to 3.
  root.arg(Arg("verbose")
               .short_name('v')
               .long_name("verbose")
               .action(ArgAction::Count)
               .range(0, 3)
               .help("More output"))
      .arg(Arg("quiet")
               .short_name('q')
               .long_name("quiet")
               .action(ArgAction::SetTrue)
               .conflicts_with("verbose"))
      .arg(Arg("color").long_name("color").action(ArgAction::SetTrue).negatable().env("TODO_COLOR"))
      .arg(Arg("progress")
               .long_name("progress")
               .action(ArgAction::SetTrue)
               .negatable()
               .default_value("true"))
      .arg(Arg("limit")
               .long_name("limit")
               .value_name("N")
               .value_type<std::uint32_t>()
               .range(1, 100)
               .env("TODO_LIMIT")
               .default_value("20")
               .help("At most this many"))
      .arg(Arg("ratio").long_name("ratio").value_type<double>().range(0.0, 1.0))
      .arg(Arg("offset").long_name("offset").value_type<std::int64_t>().range(-10, 10))
      .arg(Arg("tag").long_name("tag").action(ArgAction::Append).env("TODO_TAG"))
      .arg(Arg("sort").long_name("sort").possible_values(kSorts).env("TODO_SORT"))
      .arg(Arg("due").long_name("due"))
      .arg(Arg("remind").long_name("remind").value_type<std::uint64_t>().requires_arg("due"))
      .arg(Arg("title").long_name("title").required_unless("template"))
      .arg(Arg("template").long_name("template"))
      .arg(Arg("token").long_name("token").env("TODO_TOKEN").hide_env_value());
  return root;
}

// The variables a test sets, unset again when it ends.
class Env {
 public:
  // Only the pointers to the names are kept, for the destructor, so the names must outlive the
  // object; the tests pass string literals.
  Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (const auto& [name, value] : vars) {
      names_.push_back(name);
      vesk_test::set_env(name, value);
    }
  }
  // Variables are unset, not put back to an earlier value. With two nested objects that use the
  // same name, the end of the inner one also removes what the outer one had set.
  ~Env() {
    for (const char* name : names_) vesk_test::unset_env(name);
  }
  // A copy would unset the variables at its own end while the original still counts on them.
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  std::vector<const char*> names_;
};

// A source that gives fixed words for some ids, each from "todo.toml:<line>:1".
class FixedSource final : public vesk::cmdline::ValueSource {
 public:
  using Values = std::map<std::string, std::vector<std::string_view>>;
  explicit FixedSource(Values values) : values_(std::move(values)) {}
  // The command is ignored, so an id matches wherever it stands in a tree. std::nullopt means that
  // this source has nothing to say, and the argument falls through to its default or stays absent.
  std::optional<vesk::cmdline::SourcedValues> find(const Command& /*command*/,
                                                   const Arg& arg) const noexcept override {
    // The map's default ordering compares std::string keys only, so the id has to be turned into a
    // string for the lookup.
    const auto it = values_.find(std::string(arg.id()));
    if (it == values_.end()) return std::nullopt;
    return vesk::cmdline::SourcedValues{it->second, "todo.toml:3:1"};
  }

 private:
  std::map<std::string, std::vector<std::string_view>> values_;
};

std::string_view origin_mark(ValueOrigin origin) {
  switch (origin) {
    case ValueOrigin::Environment:
      return "@env";
    case ValueOrigin::Source:
      return "@file";
    case ValueOrigin::Default:
      return "@default";
    // Values typed on the line and arguments with no value at all both get no mark; the "-" that
    // parse() writes for a missing value tells the two apart.
    default:
      return "";
  }
}

// "verbose=2 limit=5@env tag=a,b ..." for the ids asked, or the error's message.
std::string parse(std::vector<std::string_view> words, std::vector<std::string_view> ids,
                  const FixedSource* source = nullptr) {
  // Rows leave out the program name, which the parser expects as the first word. The vector was
  // passed by value, so the caller's row stays as it was.
  words.insert(words.begin(), "todo");
  vesk::cmdline::Arena arena;
  const Command root = build(arena);
  // A missing source selects the overload without one, so those rows run the parse as a program
  // without a settings file would.
  auto m = source != nullptr ? root.try_parse(words, *source) : root.try_parse(words);
  // A failed parse gives only its message, whatever ids were asked for, so a row can expect either
  // values or an error in the same column.
  if (!m) return m.error().message();
  std::string out;
  for (const std::string_view id : ids) {
    // The result is used without a null check: each id asked for must be one that build() adds.
    const Arg* arg = root.find_arg(id);
    // The origin has to be read before the value: taking an argument clears it, after which
    // origin() answers None and the mark would be lost.
    const std::string mark(origin_mark(m->origin(id)));
    std::string value;
    if (arg->is_counted()) {
      // The first * opens the expected, the second the optional. Counted and plain flags have a
      // value even when not given (0 and false, or their default), so both can be opened
      // unchecked.
      value = std::to_string(**m->take_one<std::uint64_t>(id));
    } else if (arg->is_flag()) {
      value = **m->take_one<bool>(id) ? "true" : "false";
    } else if (&arg->value_kind() == vesk::cmdline::kind_for<double>()) {
      // An option may be missing, so only the expected is opened here and the optional is tested.
      // std::to_string writes a double with six decimals, which is why rows expect 0.5 as
      // "0.500000".
      const auto v = *m->take_one<double>(id);
      value = v ? std::to_string(*v) : "-";
    } else if (&arg->value_kind() == vesk::cmdline::kind_for<std::uint32_t>()) {
      const auto v = *m->take_one<std::uint32_t>(id);
      value = v ? std::to_string(*v) : "-";
    } else if (&arg->value_kind() == vesk::cmdline::kind_for<std::uint64_t>()) {
      const auto v = *m->take_one<std::uint64_t>(id);
      value = v ? std::to_string(*v) : "-";
    } else if (&arg->value_kind() == vesk::cmdline::kind_for<std::int64_t>()) {
      const auto v = *m->take_one<std::int64_t>(id);
      value = v ? std::to_string(*v) : "-";
    } else {
      // Text options are taken as lists whether or not they repeat: a single "--sort due" is a
      // list of one and prints as "due", while "--tag=a --tag=b" prints as "a,b".
      const auto v = *m->take_many<std::string>(id);
      if (v) {
        for (const std::string& s : *v) value += (value.empty() ? "" : ",") + s;
      } else {
        value = "-";
      }
    }
    // Items are separated by one space and follow the order of the ids, so limit taken from the
    // environment and then an absent tag read "limit=5@env tag=-".
    out += (out.empty() ? "" : " ") + std::string(id) + "=" + value + mark;
  }
  return out;
}

// The expected text is compared in full, either the line of values that parse() writes or the
// complete error message, so a change of wording in the library shows up here.
struct Row {
  std::vector<std::string_view> words;
  std::string_view expected;
};

void check_rows(const std::vector<Row>& rows, std::vector<std::string_view> ids,
                const FixedSource* source = nullptr) {
  // Each row is parsed on a fresh arena and tree, so no row can influence the next. The
  // environment is shared, though: an Env object has to stay alive across the whole call to take
  // effect.
  for (const Row& row : rows) {
    std::string line;
    for (const std::string_view w : row.words) line += std::string(w) + ' ';
    // The typed line goes into the failure message because the rows share this one source
    // location; without it a failing row could not be told from its neighbours.
    EXPECT_EQ(parse(row.words, ids, source), row.expected) << "line: " << line;
  }
}

// Clusters and long forms add to one total: "-v --verbose -v" gives 1 + 1 + 1 = 3. The range is
// checked on that total, and a value written with "=" is refused because the flag counts uses and
// takes no words.
TEST(CountedFlags, CountEveryUseInClustersAndLongForm) {
  check_rows(
      {
          {{"--title=t"}, "verbose=0@default"},
          {{"--title=t", "-v"}, "verbose=1"},
          {{"--title=t", "-vvv"}, "verbose=3"},
          {{"--title=t", "-v", "--verbose", "-v"}, "verbose=3"},
          {{"--title=t", "-vv", "--verbose", "-vv"},
           "invalid value '5' for '--verbose': not in the range 0 to 3"},
          {{"--title=t", "--verbose=2"},
           "unexpected value '2' for '--verbose' found; no more were expected"},
          {{"--title=t", "-q", "-v"}, "the argument '--verbose' cannot be used with '--quiet'"},
      },
      {"verbose"});
}

// Both forms write to the same argument, so "--color --no-color --color" ends as true. An error in
// the negated form names the flag itself, '--color'. The color flag has no default of its own and
// starts as false, while progress starts as true, so each form is seen changing a starting value.
TEST(NegatableFlags, TheLastOfNameAndNoNameWins) {
  check_rows(
      {
          {{"--title=t"}, "color=false@default progress=true@default"},
          {{"--title=t", "--color"}, "color=true progress=true@default"},
          {{"--title=t", "--no-color"}, "color=false progress=true@default"},
          {{"--title=t", "--color", "--no-color", "--color"}, "color=true progress=true@default"},
          {{"--title=t", "--no-progress"}, "color=false@default progress=false"},
          {{"--title=t", "--no-progress", "--progress"}, "color=false@default progress=true"},
          {{"--title=t", "--no-color=x"},
           "unexpected value 'x' for '--color' found; no more were expected"},
          // Only a negatable flag has a "--no-" form.
          {{"--title=t", "--no-quiet"}, "unexpected argument '--no-quiet' found"},
      },
      {"color", "progress"});
}

// Digits may be missing on one side of the point but not on both, and a minus is accepted while a
// plus is not. An empty word gives the message that speaks of an integer. In the last row "-3" has
// to be read as the value of --offset and not as a short flag; only ratio is printed, so "ratio=-"
// just shows that the line parsed.
TEST(Floats, DecimalAndExponentFormsOnlyAndFinite) {
  check_rows(
      {
          {{"--title=t", "--ratio", "0.5"}, "ratio=0.500000"},
          {{"--title=t", "--ratio=.25"}, "ratio=0.250000"},
          {{"--title=t", "--ratio=1."}, "ratio=1.000000"},
          {{"--title=t", "--ratio=5e-1"}, "ratio=0.500000"},
          {{"--title=t", "--ratio=2.5E-1"}, "ratio=0.250000"},
          {{"--title=t", "--ratio=-0"}, "ratio=-0.000000"},
          {{"--title=t", "--ratio=inf"},
           "invalid value 'inf' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=nan"},
           "invalid value 'nan' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=0x1p-2"},
           "invalid value '0x1p-2' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=0,5"},
           "invalid value '0,5' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=+0.5"},
           "invalid value '+0.5' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=1e"},
           "invalid value '1e' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio=."},
           "invalid value '.' for '--ratio <RATIO>': invalid float literal"},
          {{"--title=t", "--ratio="},
           "invalid value '' for '--ratio <RATIO>': cannot parse integer from empty string"},
          {{"--title=t", "--ratio=1e999"},
           "invalid value '1e999' for '--ratio <RATIO>': number too large to fit in target type"},
          {{"--title=t", "--ratio=1e-999"},
           "invalid value '1e-999' for '--ratio <RATIO>': number too close to zero to fit in "
           "target type"},
          // A negative number is a value where one is expected.
          {{"--title=t", "--offset", "-3"}, "ratio=-"},
      },
      {"ratio"});
}

TEST(Floats, WrittenBackInTheShortestFormThatReadsBackTheSame) {
  using Traits = vesk::cmdline::ValueTraits<double>;
  // The list mixes values without an exact binary form, both ends of the exponent range, the
  // smallest subnormal and negative zero, where a writer that rounds or drops a sign would show.
  for (const double value : {0.1, 1.0 / 3, 1e300, -2.5e-300, 123456789.125, 5e-324, -0.0}) {
    std::string word;
    Traits::write(word, value);
    const auto back = Traits::read(word);
    ASSERT_TRUE(back) << word;
    // The bits are compared because == takes -0.0 and 0.0 as equal and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << word;
  }
  std::string word;
  Traits::write(word, 0.1);
  // The round trip alone would also accept "0.10000000000000001", which reads back as the same
  // double; this pins the short form.
  EXPECT_EQ(word, "0.1");
}

// Exact at the edges of the double, on every standard library: the smallest subnormal
// and the halfway point below it, the largest double and the halfway point above it,
// ties to even, and zero, which no exponent takes out of range.
TEST(Floats, ReadExactlyAtTheEdges) {
  using Traits = vesk::cmdline::ValueTraits<double>;
  // Longer than the roughly 308 decimal places a double's exponent covers, so the digits alone
  // leave the range and only the written exponent can bring the number back: a 1 with 400 zeros
  // and "e-400" is exactly 1.
  const std::string long_zeros(400, '0');
  struct Row {
    std::string word;
    std::uint64_t bits;  // when reason is empty
    std::string_view reason;
  };
  const std::string_view kTooSmall = "number too close to zero to fit in target type";
  const std::string_view kTooLarge = "number too large to fit in target type";
  // A nonzero number that would round to zero is an error, not a 0: 2.4703282292062328e-324 lies
  // just above half the smallest subnormal and rounds up to bits 0x1, while the same number ending
  // in 7 lies just below and is refused. At the top, 1.7976931348623158e308 still rounds down to
  // the largest double, and 1.797693134862315808e308 is past the halfway point.
  const Row rows[] = {
      {"0.1", 0x3FB999999999999A, ""},
      {"5e-324", 0x1, ""},
      {"2.4703282292062328e-324", 0x1, ""},
      {"2.4703282292062327e-324", 0, kTooSmall},
      {"-1e-999", 0, kTooSmall},
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF, ""},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF, ""},
      {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF, ""},
      {"1.797693134862315808e308", 0, kTooLarge},
      {"9007199254740993", 0x4340000000000000, ""},  // 2^53 + 1: ties to even, 2^53
      {"0e999", 0, ""},
      {"-0.000e-999", 0x8000000000000000, ""},
      // Far from the exponent's own sign: many digits carry the number back into range or
      // out of it.
      {"1" + long_zeros + "e-400", 0x3FF0000000000000, ""},
      {"-1" + long_zeros + "e-50", 0, kTooLarge},
      {"0." + long_zeros + "1e5", 0, kTooSmall},
  };
  for (const Row& row : rows) {
    const auto value = Traits::read(row.word);
    if (row.reason.empty()) {
      ASSERT_TRUE(value) << row.word;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), row.bits) << row.word;
    } else {
      ASSERT_FALSE(value) << row.word;
      const auto& e = value.error();
      // A value that is too large is recognised by its fault and the others by their reason text;
      // mapping the first to its message lets the table keep one column for both.
      const std::string_view reason =
          e.fault == vesk::cmdline::ValueFault::TooLarge ? kTooLarge : e.reason;
      EXPECT_EQ(reason, row.reason) << row.word;
    }
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library reads doubles itself, ours agrees with it on every word.
TEST(Floats, ReadAsTheStandardLibraryReads) {
  // A fixed start value makes each run test the same 200,000 words, so a failure can be repeated.
  std::uint64_t state = 0x9E3779B97F4A7C15;
  // A xorshift step: each shift and xor mixes the state into itself. Zero would map to zero for
  // ever, so the start value must not be zero.
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    // Words look like "-12.5e-7": a minus in about a quarter of them, 1 to 20 digits, in half of
    // them a point with 0 to 19 more, and in half an exponent from -339 to 339. Long digit strings
    // force rounding, and large exponents leave the range on both sides.
    std::string word = next() % 4 == 0 ? "-" : "";
    const auto digits = [&](std::uint64_t n) {
      for (std::uint64_t k = 0; k < n; ++k) word += static_cast<char>('0' + next() % 10);
    };
    digits(1 + next() % 20);
    if (next() % 2 == 0) {
      word += '.';
      digits(next() % 20);
    }
    if (next() % 2 == 0) {
      word += next() % 2 == 0 ? "e-" : "e";
      word += std::to_string(next() % 340);
    }
    double expected = 0;
    // The generated words match the decimal form from first to last character, so the end pointer
    // needs no check and the error code alone tells whether the number fits.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), expected);
    const auto value = vesk::cmdline::ValueTraits<double>::read(word);
    // Refusals have to agree too: a word the standard library reports as out of range must fail
    // here, and no other word may.
    ASSERT_EQ(value.has_value(), ec == std::errc()) << word;
    if (value) {
      // Compared by bits, so a result one unit off in the last place or a zero with the wrong sign
      // fails.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(expected))
          << word;
    }
  }
}
#endif

// The first two rows sit exactly on the bounds and the later ones just outside them. 99999999999
// does not fit 32 bits, whose largest value is 4294967295, so it fails in the number's own check
// and the message says nothing about the range.
TEST(Ranges, BoundsAreIncludedAndTheErrorNamesTheRange) {
  check_rows(
      {
          {{"--title=t", "--limit=1", "--offset=-10", "--ratio=0"},
           "limit=1 offset=-10 ratio=0.000000"},
          {{"--title=t", "--limit=100", "--offset=10", "--ratio=1"},
           "limit=100 offset=10 ratio=1.000000"},
          {{"--title=t", "--limit=0"},
           "invalid value '0' for '--limit <N>': not in the range 1 to 100"},
          {{"--title=t", "--limit=101"},
           "invalid value '101' for '--limit <N>': not in the range 1 to 100"},
          // The type's own check comes first.
          {{"--title=t", "--limit=99999999999"},
           "invalid value '99999999999' for '--limit <N>': number too large to fit in target type"},
          {{"--title=t", "--offset=-11"},
           "invalid value '-11' for '--offset <OFFSET>': not in the range -10 to 10"},
          {{"--title=t", "--ratio=1.0000001"},
           "invalid value '1.0000001' for '--ratio <RATIO>': not in the range 0 to 1"},
      },
      {"limit", "offset", "ratio"});
}

// requires_arg works in one direction only: --due alone is fine, --remind alone is not. The empty
// row fails for want of --title, and --template by itself lifts that demand.
TEST(Relations, RequiresAndRequiredUnlessNameBothArguments) {
  check_rows(
      {
          {{"--title=t", "--remind=5", "--due=friday"}, "remind=5 due=friday"},
          {{"--title=t", "--remind=5"},
           "the argument '--remind <REMIND>' cannot be used without '--due <DUE>'"},
          {{"--title=t", "--due=friday"}, "remind=- due=friday"},
          {{"--template=weekly"}, "remind=- due=-"},
          {{},
           "the argument '--title <TITLE>' is required unless '--template <TEMPLATE>' is given"},
      },
      {"remind", "due"});
  // The error's subject is the argument that is missing, the other one its context.
  const std::string_view argv[] = {"todo", "--title=t", "--remind=5"};
  vesk::cmdline::Arena arena;
  const auto m = build(arena).try_parse(argv);
  ASSERT_FALSE(m);
  // A broken requires_arg relation shares its kind with a plain missing argument, so code that
  // switches on the kind handles both in one place.
  EXPECT_EQ(m.error().kind(), vesk::cmdline::ErrorKind::MissingRequiredArgument);
  EXPECT_EQ(m.error().subject(), "--due <DUE>");
}

TEST(Environment, FillsWhatTheLineLeavesOutAndIsCheckedAsTyped) {
  // The variable for tag holds a space and still gives a single value, "a b": a variable is not
  // split into words.
  const Env env{{"TODO_LIMIT", "7"}, {"TODO_COLOR", "true"}, {"TODO_TAG", "a b"}};
  check_rows(
      {
          {{"--title=t"}, "limit=7@env color=true@env tag=a b@env"},
          // The line wins, also a negated flag.
          {{"--title=t", "--limit=3", "--no-color", "--tag=x"}, "limit=3 color=false tag=x"},
      },
      {"limit", "color", "tag"});
  {
    const Env bad{{"TODO_LIMIT", "700"}};
    EXPECT_EQ(parse({"--title=t"}, {"limit"}),
              "invalid value '700' for '--limit <N>': not in the range 1 to 100 (from the "
              "environment variable TODO_LIMIT)");
  }
  {
    const Env bad{{"TODO_SORT", "prio"}};
    EXPECT_EQ(parse({"--title=t"}, {"sort"}),
              "invalid value 'prio' for '--sort <SORT>': expected one of 'created', 'priority', "
              "'due' (from the environment variable TODO_SORT)");
  }
  {
    // Mixed case on purpose: the words for on and off are matched without regard to case, and the
    // result is an ordinary false that still carries the environment's mark.
    const Env off{{"TODO_COLOR", "Off"}};
    EXPECT_EQ(parse({"--title=t"}, {"color"}), "color=false@env");
  }
  {
    const Env bad{{"TODO_COLOR", "maybe"}};
    EXPECT_EQ(parse({"--title=t"}, {"color"}),
              "invalid value 'maybe' for '--color': expected one of '1', 'true', 'yes', 'on', '0', "
              "'false', 'no', 'off' (from the environment variable TODO_COLOR)");
  }
}

// What a variable's word stands for, before the argument's own check: a flag reads the
// usual words for on and off in any case, and names its variable when it refuses one.
TEST(Environment, AFlagsVariableTakesTheUsualWordsForOnAndOff) {
  // The arguments stand alone, with no command or arena, because the function under test needs
  // only the argument and the word. The three cover a flag, a count and an option with a fixed set
  // of values.
  const Arg color =
      Arg("color").long_name("color").action(ArgAction::SetTrue).negatable().env("TODO_COLOR");
  const Arg verbose = Arg("verbose").long_name("verbose").action(ArgAction::Count).env("T_V");
  const Arg sort = Arg("sort").long_name("sort").possible_values(kSorts).env("TODO_SORT");
  struct Case {
    const Arg* arg;
    std::string_view word;
    std::string_view expected;  // the word given on, or the error's message
    std::string_view tip;       // the SuggestedValue of an error
  };
  // The common end of the refusals, starting with the quote that closes the refused word; each
  // message below puts its own word in front.
  const std::string_view refused =
      "' for '--color': expected one of '1', 'true', 'yes', 'on', '0', 'false', 'no', 'off' "
      "(from the environment variable TODO_COLOR)";
  // These are named strings because Case holds views: a text joined inside the table would be
  // destroyed before the loop reads it.
  const std::string two = "invalid value '2" + std::string(refused);
  const std::string ture = "invalid value 'ture" + std::string(refused);
  const std::string spaced = "invalid value ' on" + std::string(refused);
  const std::string enabled = "invalid value 'enabled" + std::string(refused);
  const Case cases[] = {
      {&color, "1", "true", ""},
      {&color, "true", "true", ""},
      {&color, "Yes", "true", ""},
      {&color, "ON", "true", ""},
      {&color, "0", "false", ""},
      {&color, "FALSE", "false", ""},
      {&color, "no", "false", ""},
      {&color, "oFf", "false", ""},
      {&color, "2", two, ""},
      {&color, "ture", ture, "true"},
      {&color, " on", spaced, "on"},
      {&color, "enabled", enabled, ""},
      // A count and an option's value are the argument's own to check.
      {&verbose, "3", "3", ""},
      {&verbose, "yes", "yes", ""},
      {&sort, "Due", "Due", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arg->id()) + " = '" + std::string(c.word) + "'");
    // A success returns the word to hand on to the argument's own check, not a final value: "Yes"
    // becomes "true", while "yes" for the counted flag passes through unchanged and is left for
    // that check to refuse.
    const auto word = vesk::cmdline::detail::environment_word(*c.arg, c.word);
    if (word) {
      EXPECT_EQ(*word, c.expected);
      continue;
    }
    const vesk::cmdline::Error& e = word.error();
    EXPECT_EQ(e.kind(), vesk::cmdline::ErrorKind::InvalidValue);
    EXPECT_EQ(e.message(), c.expected);
    // Stays empty when the error has no suggestion, so the rows with an empty tip also assert that
    // none is made: "ture" is close enough to "true" to earn one, "enabled" resembles none of the
    // words.
    std::string tip;
    for (const vesk::cmdline::ContextEntry& entry : e.context()) {
      if (entry.kind == vesk::cmdline::ContextKind::SuggestedValue) tip = entry.value;
    }
    EXPECT_EQ(tip, c.tip);
  }
}

TEST(Environment, AnEmptyVariableCountsAsUnset) {
  // If the empty text were taken as a value, reading it as a number would fail; the parse has to
  // succeed with the default of 20 instead.
  const Env env{{"TODO_LIMIT", ""}};
  EXPECT_EQ(parse({"--title=t"}, {"limit"}), "limit=20@default");
}

TEST(Environment, ATypedArgumentInConflictKeepsTheEnvironmentOut) {
  // --quiet conflicts with --verbose; a counted flag's variable would be a number.
  vesk::cmdline::Arena arena;
  Command root(arena, "t");
  root.arg(Arg("verbose").short_name('v').action(ArgAction::Count).env("T_VERBOSE"))
      .arg(Arg("quiet").long_name("quiet").action(ArgAction::SetTrue).conflicts_with("verbose"));
  // Set after the tree is built: the variable is read by each parse, so the tree itself holds no
  // value from the environment.
  const Env env{{"T_VERBOSE", "2"}};
  const std::string_view quiet[] = {"t", "--quiet"};
  auto m = root.try_parse(quiet);
  ASSERT_TRUE(m) << m.error().message();
  // The variable says 2, but the typed --quiet excludes verbose. The variable is left out without
  // an error and the count stays 0, since the user typed nothing contradictory.
  EXPECT_EQ(**m->take_one<std::uint64_t>("verbose"), 0u);
  const std::string_view none[] = {"t"};
  // The same tree is parsed a second time, which shows that a parse leaves it unchanged. Without
  // --quiet the variable counts, and its "2" stands for two uses.
  m = root.try_parse(none);
  ASSERT_TRUE(m);
  EXPECT_EQ(**m->take_one<std::uint64_t>("verbose"), 2u);
  EXPECT_EQ(m->origin("verbose"), ValueOrigin::None);  // taken already
}

TEST(Environment, PrecedenceIsLineThenEnvironmentThenSourceThenDefault) {
  // One value for each kind of argument: a number, a fixed choice, a list of two, a count written
  // as a number, and a false that has to beat the default of true.
  const FixedSource source(FixedSource::Values{{"limit", {"9"}},
                                               {"sort", {"due"}},
                                               {"tag", {"x", "y"}},
                                               {"verbose", {"3"}},
                                               {"progress", {"false"}}});
  const std::vector<std::string_view> ids = {"limit", "sort", "tag", "verbose", "progress"};
  // Checked before any variable is set, because the Env object below lives to the end of the test.
  // In the second row the typed values replace the source's and are not added to them: one -v
  // gives 1, not 4.
  check_rows({{{"--title=t"},
               "limit=9@file sort=due@file tag=x,y@file verbose=3@file progress=false@file"},
              {{"--title=t", "--limit=4", "-v", "--progress"},
               "limit=4 sort=due@file tag=x,y@file verbose=1 progress=true"}},
             ids, &source);
  const Env env{{"TODO_LIMIT", "5"}, {"TODO_SORT", "created"}};
  // limit and sort now have both a variable and a source value, and the variable wins; the
  // arguments without a variable set keep the source's.
  check_rows({{{"--title=t"},
               "limit=5@env sort=created@env tag=x,y@file verbose=3@file progress=false@file"}},
             ids, &source);
  // The same environment without the source: what the source supplied falls back to its default,
  // and tag, which has none, becomes absent.
  check_rows({{{"--title=t"},
               "limit=5@env sort=created@env tag=- verbose=0@default progress=true@default"}},
             ids);
}

TEST(Environment, ASourceValueIsCheckedAndItsErrorNamesWhereItWasWritten) {
  const FixedSource bad_range(FixedSource::Values{{"limit", {"0"}}});
  // A source's value passes through the same range check as a typed one; only the suffix with its
  // position differs.
  EXPECT_EQ(parse({"--title=t"}, {"limit"}, &bad_range),
            "invalid value '0' for '--limit <N>': not in the range 1 to 100 (from todo.toml:3:1)");
  const FixedSource two_for_one(FixedSource::Values{{"limit", {"1", "2"}}});
  // Two values for an option that takes one fail with the message for an option typed twice, so a
  // list in a source cannot silently drop an entry.
  EXPECT_EQ(parse({"--title=t"}, {"limit"}, &two_for_one),
            "the argument '--limit <N>' cannot be used multiple times (from todo.toml:3:1)");
  // A value from a source or the environment satisfies a relation; a default does not.
  const FixedSource due(FixedSource::Values{{"due", {"friday"}}, {"template", {"weekly"}}});
  // The line has no --title and no --due. It parses only because the template from the source
  // lifts the demand for a title and the due from the source satisfies --remind.
  EXPECT_EQ(parse({"--remind=5"}, {"remind", "due", "template"}, &due),
            "remind=5 due=friday@file template=weekly@file");
}

TEST(Help, ShowsCountsNegationsEnvironmentAndRanges) {
  const Env env{{"TODO_LIMIT", "7"}, {"TODO_TOKEN", "s3cret"}};
  vesk::cmdline::Arena arena;
  // The help is rendered while the variables are set, since it shows their current values next to
  // their names.
  const std::string help = *build(arena).render_help();
  EXPECT_NE(help.find("  -v, --verbose...  "), std::string::npos) << help;
  EXPECT_NE(help.find("      --[no-]color  "), std::string::npos) << help;
  // Matched as one piece, so the order of the notes is fixed as well: help text, default, variable
  // with its value, range.
  EXPECT_NE(help.find("At most this many [default: 20] [env: TODO_LIMIT=7] [range: 1 to 100]"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("[env: TODO_COLOR=]"), std::string::npos) << help;
  // A hidden value never reaches the help.
  EXPECT_NE(help.find("[env: TODO_TOKEN]"), std::string::npos) << help;
  // Searches the whole help and not just the token's line, so the value may not turn up anywhere
  // else either.
  EXPECT_EQ(help.find("s3cret"), std::string::npos) << help;
  EXPECT_NE(help.find("[range: 0 to 1]"), std::string::npos) << help;
}

TEST(Completion, OffersNoNameAndRepeatsCountedAndNegatableFlags) {
  vesk::cmdline::Arena arena;
  const Command root = build(arena);
  // The last word is the one being completed and those before it count as typed, so a call needs
  // at least one word. Unlike a parse, the list has no program name in front.
  const auto offered = [&](std::vector<std::string_view> words) {
    auto c = vesk::cmdline::complete(root, words, words.size() - 1);
    std::string out;
    // Each candidate is followed by a space, so an empty result means that nothing was offered.
    for (const auto& candidate : c->candidates) out += std::string(candidate.word) + ' ';
    return out;
  };
  // The negated form is not offered for a prefix that fits only the plain name; it appears once
  // the word starts with "--no", as the next line shows.
  EXPECT_EQ(offered({"--c"}), "--color ");
  EXPECT_EQ(offered({"--no"}), "--no-color --no-progress ");
  // A flag already typed is normally left out, but more uses of a counted one raise the count, and
  // a later form of a negatable one overrides the earlier, so both stay on offer.
  EXPECT_EQ(offered({"-vv", "--verb"}), "--verbose ");
  EXPECT_EQ(offered({"--no-color", "--col"}), "--color ");
  // Given once, a plain option is not offered again.
  EXPECT_EQ(offered({"--due=x", "--du"}), "");
}

}  // namespace
