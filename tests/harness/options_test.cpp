// Option parsing as a pure function: every refusal with its exact message, and what
// accepted command lines and environment settings turn into.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <vesk/harness/options.h>

namespace {

using vesk::harness::Environment;
using vesk::harness::Error;
using vesk::harness::Options;

std::expected<Options, Error> parse(std::vector<std::string_view> args,
                                    const Environment& env = {}) {
  args.insert(args.begin(), "prog");
  return vesk::harness::parse_options(args, env);
}

Environment bootstrap() {
  Environment env;
  env.bootstrap = "1";
  return env;
}

TEST(Options, RefusalsHaveTheirKindSubjectAndExactMessage) {
  using enum vesk::harness::ErrorKind;
  const struct {
    std::vector<std::string_view> args;
    vesk::harness::ErrorKind kind;
    std::string_view subject;
    std::string message;
  } rows[] = {
      {{"--frobnicate"}, UnknownOption, "frobnicate", "Unrecognized option: 'frobnicate'"},
      {{"-x"}, UnknownOption, "x", "Unrecognized option: 'x'"},
      {{"-qx"}, UnknownOption, "x", "Unrecognized option: 'x'"},
      {{"--skip"}, MissingValue, "skip", "Argument to option 'skip' missing"},
      {{"--test-threads"},
       MissingValue,
       "test-threads",
       "Argument to option 'test-threads' missing"},
      {{"-q", "--logfile"}, MissingValue, "logfile", "Argument to option 'logfile' missing"},
      {{"--list=yes"}, UnexpectedValue, "list", "Option 'list' does not take an argument"},
      {{"--exact", "--exact"}, RepeatedOption, "exact", "Option 'exact' given more than once"},
      {{"-q", "-q"}, RepeatedOption, "q", "Option 'q' given more than once"},
      {{"--color", "always", "--color=never"},
       RepeatedOption,
       "color",
       "Option 'color' given more than once"},
      {{"--include-ignored", "--ignored"},
       ConflictingOptions,
       "ignored",
       "the options --include-ignored and --ignored are mutually exclusive"},
      {{"--test-threads", "0"},
       InvalidValue,
       "test-threads",
       "argument for --test-threads must not be 0"},
      {{"--test-threads", "abc"},
       InvalidValue,
       "test-threads",
       "argument for --test-threads must be a number > 0 (error: invalid digit found in string)"},
      {{"--test-threads", "-1"},
       InvalidValue,
       "test-threads",
       "argument for --test-threads must be a number > 0 (error: invalid digit found in string)"},
      {{"--test-threads="},
       InvalidValue,
       "test-threads",
       "argument for --test-threads must be a number > 0 (error: cannot parse integer from "
       "empty string)"},
      {{"--test-threads", "99999999999"},
       InvalidValue,
       "test-threads",
       "argument for --test-threads must be a number > 0 (error: number too large to fit in "
       "target type)"},
      {{"--color", "sometimes"},
       InvalidValue,
       "color",
       "argument for --color must be auto, always, or never (was sometimes)"},
      {{"--format", "xml"},
       InvalidValue,
       "format",
       "argument for --format must be pretty, terse, json or junit (was xml)"},
      {{"--format", "json"},
       NeedsUnstable,
       "format",
       "the format `json` is accepted only with `-Z unstable-options` on an experimental "
       "toolchain"},
      {{"--format=junit"},
       NeedsUnstable,
       "format",
       "the format `junit` is accepted only with `-Z unstable-options` on an experimental "
       "toolchain"},
      {{"--shuffle"},
       NeedsUnstable,
       "shuffle",
       "the option `--shuffle` is accepted only with `-Z unstable-options` on an experimental "
       "toolchain"},
      {{"--fail-fast"},
       NeedsUnstable,
       "fail-fast",
       "the option `--fail-fast` is accepted only with `-Z unstable-options` on an "
       "experimental toolchain"},
      {{"--shuffle-seed", "3"},
       NeedsUnstable,
       "shuffle-seed",
       "the option `--shuffle-seed` is accepted only with `-Z unstable-options` on an "
       "experimental toolchain"},
      {{"-Z", "unstable-options"},
       NeedsUnstable,
       "Z",
       "the option `Z` is accepted only on an experimental toolchain"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = parse(row.args);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind(), row.kind);
    EXPECT_EQ(r.error().subject(), row.subject);
    EXPECT_EQ(r.error().message(), row.message);
  }
}

TEST(Options, TheBootstrapMarkerLetsOnlyUnstableOptionsThrough) {
  EXPECT_TRUE(parse({"-Z", "unstable-options", "--format", "json"}, bootstrap()));
  EXPECT_TRUE(parse({"-Zunstable-options", "--shuffle"}, bootstrap()));
  const auto other = parse({"-Z", "other"}, bootstrap());
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error(),
            Error(vesk::harness::ErrorKind::InvalidValue, "Z", "Unrecognized option to `Z`"));
  Environment not_one;
  not_one.bootstrap = "yes";
  EXPECT_FALSE(parse({"-Z", "unstable-options"}, not_one));
}

TEST(Options, AcceptedLines) {
  const auto o = parse({"live", "--skip", "a", "--exact", "--skip=b", "--", "--list"});
  ASSERT_TRUE(o) << o.error().message();
  EXPECT_EQ(o->program, "prog");
  EXPECT_EQ(o->filters, (std::vector<std::string>{"live", "--list"}));
  EXPECT_EQ(o->skip, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(o->exact);
  EXPECT_FALSE(o->list);
  EXPECT_EQ(o->format, vesk::harness::Format::Pretty);
  EXPECT_TRUE(o->capture);

  const auto q = parse({"-q", "--nocapture", "--show-output", "--color", "never", "-"});
  ASSERT_TRUE(q);
  EXPECT_EQ(q->format, vesk::harness::Format::Terse);
  EXPECT_FALSE(q->capture);
  EXPECT_TRUE(q->show_output);
  EXPECT_EQ(q->color, vesk::harness::ColorChoice::Never);
  EXPECT_EQ(q->filters, std::vector<std::string>{"-"});

  const auto log = parse({"--logfile", "/tmp/x.log", "--bench"});
  ASSERT_TRUE(log);
  EXPECT_EQ(log->logfile, "/tmp/x.log");
  EXPECT_EQ(log->warnings, std::vector<std::string>{"warning: `--logfile` is deprecated"});
  EXPECT_TRUE(log->bench);
}

TEST(Options, HelpWinsOverLaterMeaningButNotOverSyntax) {
  const auto h = parse({"--color", "bogus", "-h"});
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->help);
  EXPECT_FALSE(parse({"--help", "--unknown"}));
}

TEST(Options, ThreadCountComesFromOptionThenEnvironmentThenProcessors) {
  Environment env;
  env.logical_processors = 6;
  EXPECT_EQ(parse({}, env)->test_threads, 6u);
  EXPECT_EQ(parse({}, Environment{})->test_threads, 1u) << "unknown processor count";
  env.test_threads = "3";
  EXPECT_EQ(parse({}, env)->test_threads, 3u);
  EXPECT_EQ(parse({"--test-threads", "2"}, env)->test_threads, 2u);
}

TEST(Options, BadThreadSettingsQuoteTheValue) {
  for (const std::string value : {"0", "-1", "abc", "99999999999999999999", ""}) {
    Environment env;
    env.test_threads = value;
    const auto r = parse({}, env);
    ASSERT_FALSE(r) << value;
    EXPECT_EQ(r.error(),
              Error(vesk::harness::ErrorKind::InvalidValue, "VESK_TEST_THREADS",
                    "VESK_TEST_THREADS is \"" + value + "\", should be a positive integer"));
    // The option overrides the setting, and a listing never reads it.
    EXPECT_TRUE(parse({"--test-threads", "1"}, env));
    EXPECT_TRUE(parse({"--list"}, env));
  }
}

TEST(Options, NoCaptureSettingIsOnForAnythingButZero) {
  for (const auto& [value, capture] :
       std::vector<std::pair<std::string, bool>>{{"0", true}, {"1", false}, {"", false}}) {
    Environment env;
    env.nocapture = value;
    EXPECT_EQ(parse({}, env)->capture, capture) << '"' << value << '"';
  }
}

TEST(Options, ExperimentalSettingsAreReadOnlyWithTheSwitch) {
  Environment env = bootstrap();
  env.shuffle_seed = "not a number";
  env.time_unit = "nonsense";
  EXPECT_TRUE(parse({}, env)) << "ignored without -Z";

  const auto bad = parse({"-Z", "unstable-options"}, env);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(),
            "VESK_TEST_SHUFFLE_SEED is \"not a number\", should be an unsigned integer");

  env.shuffle_seed = "42";
  env.time_unit = "10,5";
  const auto bad_time = parse({"-Z", "unstable-options"}, env);
  ASSERT_FALSE(bad_time);
  EXPECT_EQ(bad_time.error().subject(), "VESK_TEST_TIME_UNIT");
  EXPECT_TRUE(bad_time.error().message().starts_with("VESK_TEST_TIME_UNIT is \"10,5\", should be"));

  env.time_unit = "10,20";
  env.time_integration = "300,400";
  const auto ok = parse({"-Z", "unstable-options"}, env);
  ASSERT_TRUE(ok) << ok.error().message();
  EXPECT_TRUE(ok->shuffle);
  EXPECT_EQ(ok->shuffle_seed, 42u);
  EXPECT_EQ(ok->unit_time.critical, std::chrono::milliseconds(20));
  EXPECT_EQ(ok->integration_time.warn, std::chrono::milliseconds(300));
}

TEST(Options, ArbitraryInputNeverCrashes) {
  // A few hostile shapes; the fuzz target explores the rest.
  const std::vector<std::vector<std::string_view>> lines = {
      {},      {"-"},       {"--"},
      {"---"}, {"--="},     {"-Z"},
      {"-qZ"}, {"--skip="}, {std::string_view("\0", 1)},
  };
  for (const auto& line : lines) parse(line, bootstrap());
  EXPECT_TRUE(vesk::harness::parse_options({}, Environment{}));
}

}  // namespace
