// SPDX-License-Identifier: MIT
// Option parsing as a pure function: every refusal with its exact message, and what
// accepted command lines and environment settings turn into.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/harness/options.h>

namespace {

using vesk::harness::Environment;
using vesk::harness::Error;
using vesk::harness::Options;

// Puts a program name in front of the row's arguments, because parse_options expects a whole
// command line, and parses under the default rules, where the experimental options are locked. The
// vector comes by value, so the insertion leaves the caller's row as it was.
vesk::expected<Options, Error> parse(std::vector<std::string_view> args,
                                     const Environment& env = {}) {
  args.insert(args.begin(), "prog");
  return vesk::harness::parse_options(args, env);
}

// The environment that lets `-Z unstable-options` through. The value has to be exactly "1": a
// later test sets "yes" and the switch is still refused.
Environment bootstrap() {
  Environment env;
  env.bootstrap = "1";
  return env;
}

// Runs a table of command lines that must be refused. The subject is the option's name without its
// dashes, and for bundled short options it is the letter at fault: "-qx" accepts q and then blames
// "x". Scripts and users see the message word for word, so a change of wording has to be made here
// too.
TEST(Options, RefusalsHaveTheirKindSubjectAndExactMessage) {
  using enum vesk::harness::ErrorKind;
  // One row for a command line and the three parts of the error it must give. A row with two
  // options shows that the later one is blamed, as "ignored" is after "--include-ignored".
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
  // The trace prints the row's arguments with a failure, since the checks below are the same code
  // for the whole table.
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = parse(row.args);
    // An assertion and not an expectation: r.error() may be read only when there is no value. A
    // row that parses therefore ends the whole test, and the rows after it are not tried.
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind(), row.kind);
    EXPECT_EQ(r.error().subject(), row.subject);
    EXPECT_EQ(r.error().message(), row.message);
  }
}

// The marker in the environment and the -Z switch work together: the marker alone unlocks nothing,
// and the switch without the marker is an error. The switch's value may stand apart ("-Z",
// "unstable-options") or be joined to it ("-Zunstable-options").
TEST(Options, TheBootstrapMarkerLetsOnlyUnstableOptionsThrough) {
  EXPECT_TRUE(parse({"-Z", "unstable-options", "--format", "json"}, bootstrap()));
  EXPECT_TRUE(parse({"-Zunstable-options", "--shuffle"}, bootstrap()));
  const auto other = parse({"-Z", "other"}, bootstrap());
  ASSERT_FALSE(other);
  // Compares the error as one value, so kind, subject and message are given together. A wrong word
  // after -Z is an InvalidValue even though its message speaks of an unrecognized option.
  EXPECT_EQ(other.error(),
            Error(vesk::harness::ErrorKind::InvalidValue, "Z", "Unrecognized option to `Z`"));
  // A marker that is set to something other than "1" counts as no marker.
  Environment not_one;
  not_one.bootstrap = "yes";
  EXPECT_FALSE(parse({"-Z", "unstable-options"}, not_one));
}

// Checks three accepted lines field by field, including the defaults that the line leaves
// untouched.
TEST(Options, AcceptedLines) {
  // Mixes the two spellings of a value, "--skip a" and "--skip=b", and uses --skip twice, which is
  // allowed and collects both in order, unlike --color. After "--" nothing is an option any more,
  // so "--list" ends up among the filters and o->list stays false.
  const auto o = parse({"live", "--skip", "a", "--exact", "--skip=b", "--", "--list"});
  ASSERT_TRUE(o) << o.error().message();
  EXPECT_EQ(o->program, "prog");
  EXPECT_EQ(o->filters, (std::vector<std::string>{"live", "--list"}));
  EXPECT_EQ(o->skip, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(o->exact);
  EXPECT_FALSE(o->list);
  EXPECT_EQ(o->format, vesk::harness::Format::Pretty);
  EXPECT_TRUE(o->capture);

  // -q is the short way to the terse format. A lone "-" is no option and is kept as a filter.
  const auto q = parse({"-q", "--nocapture", "--show-output", "--color", "never", "-"});
  ASSERT_TRUE(q);
  EXPECT_EQ(q->format, vesk::harness::Format::Terse);
  EXPECT_FALSE(q->capture);
  EXPECT_TRUE(q->show_output);
  EXPECT_EQ(q->color, vesk::harness::ColorChoice::Never);
  EXPECT_EQ(q->filters, std::vector<std::string>{"-"});

  // The deprecated option still works: the path is stored, and the notice goes into `warnings` for
  // the caller to print, so parsing itself writes nothing.
  const auto log = parse({"--logfile", "/tmp/x.log", "--bench"});
  ASSERT_TRUE(log);
  EXPECT_EQ(log->logfile, "/tmp/x.log");
  EXPECT_EQ(log->warnings, std::vector<std::string>{"warning: `--logfile` is deprecated"});
  EXPECT_TRUE(log->bench);
}

// Help is decided after the line has been split into options but before their values are judged.
// "--color bogus" is therefore forgiven beside -h, while an unknown option is refused even beside
// --help.
TEST(Options, HelpWinsOverLaterMeaningButNotOverSyntax) {
  const auto h = parse({"--color", "bogus", "-h"});
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->help);
  EXPECT_FALSE(parse({"--help", "--unknown"}));
}

// Adds one source at a time and checks that the stronger one wins: 6 processors give 6 threads,
// the setting "3" then gives 3, and the option "2" beats both.
TEST(Options, ThreadCountComesFromOptionThenEnvironmentThenProcessors) {
  Environment env;
  env.logical_processors = 6;
  EXPECT_EQ(parse({}, env)->test_threads, 6u);
  // With neither an option, a setting nor a processor count the result is one thread, never zero.
  EXPECT_EQ(parse({}, Environment{})->test_threads, 1u) << "unknown processor count";
  env.test_threads = "3";
  EXPECT_EQ(parse({}, env)->test_threads, 3u);
  EXPECT_EQ(parse({"--test-threads", "2"}, env)->test_threads, 2u);
}

// The setting is refused with one message for zero, a sign, letters and a number too large for 64
// bits, unlike --test-threads, whose message tells these apart. The subject is the variable's
// name, so the user knows that the fault is not on the command line.
TEST(Options, BadThreadSettingsQuoteTheValue) {
  // The element type is spelled out as std::string because the value is joined into the expected
  // message below with +, which two plain literals would not allow.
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
    // Listing starts no workers, so a bad thread setting must not stop it.
    EXPECT_TRUE(parse({"--list"}, env));
  }
}

// The variable switches capture off, so the two columns run opposite to each other: "0" leaves
// capture at true, and "1" makes it false.
TEST(Options, NoCaptureSettingIsOnForAnythingButZero) {
  for (const auto& [value, capture] :
       std::vector<std::pair<std::string, bool>>{{"0", true}, {"1", false}, {"", false}}) {
    Environment env;
    env.nocapture = value;
    EXPECT_EQ(parse({}, env)->capture, capture) << '"' << value << '"';
  }
}

// Sets bad values first and repairs them one by one, so that one environment shows when the
// settings are read and in which order they are judged.
TEST(Options, ExperimentalSettingsAreReadOnlyWithTheSwitch) {
  // The marker is present from the start. What the first parse lacks is the -Z switch, and that
  // alone keeps the two bad values from being read.
  Environment env = bootstrap();
  env.shuffle_seed = "not a number";
  env.time_unit = "nonsense";
  EXPECT_TRUE(parse({}, env)) << "ignored without -Z";

  // Both settings are bad here and the message names the seed, so the seed is judged before the
  // time limits.
  const auto bad = parse({"-Z", "unstable-options"}, env);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(),
            "VESK_TEST_SHUFFLE_SEED is \"not a number\", should be an unsigned integer");

  env.shuffle_seed = "42";
  // The same shape as the accepted "10,20" below, but with the second number under the first: a
  // critical limit of 5 ms would lie below the warning limit of 10 ms.
  env.time_unit = "10,5";
  const auto bad_time = parse({"-Z", "unstable-options"}, env);
  ASSERT_FALSE(bad_time);
  EXPECT_EQ(bad_time.error().subject(), "VESK_TEST_TIME_UNIT");
  EXPECT_TRUE(bad_time.error().message().starts_with("VESK_TEST_TIME_UNIT is \"10,5\", should be"));

  env.time_unit = "10,20";
  env.time_integration = "300,400";
  const auto ok = parse({"-Z", "unstable-options"}, env);
  ASSERT_TRUE(ok) << ok.error().message();
  // A seed in the environment turns shuffling on by itself; no --shuffle was given.
  EXPECT_TRUE(ok->shuffle);
  EXPECT_EQ(ok->shuffle_seed, 42u);
  // The first number of a pair is the warning limit and the second the critical one, in
  // milliseconds: "10,20" gives critical 20, and "300,400" gives warn 300.
  EXPECT_EQ(ok->unit_time.critical, std::chrono::milliseconds(20));
  EXPECT_EQ(ok->integration_time.warn, std::chrono::milliseconds(300));
}

// Results are not looked at, because some of these lines are valid and others are not; the test
// passes when every call returns. The one-byte view needs its length given, since a view made from
// the literal alone would stop at the zero byte and be empty.
TEST(Options, ArbitraryInputNeverCrashes) {
  // A few hostile shapes; the fuzz target explores the rest.
  const std::vector<std::vector<std::string_view>> lines = {
      {},      {"-"},       {"--"},
      {"---"}, {"--="},     {"-Z"},
      {"-qZ"}, {"--skip="}, {std::string_view("\0", 1)},
  };
  for (const auto& line : lines) parse(line, bootstrap());
  // Calls the parser directly, because the helper would add a program name; a command line with no
  // elements at all must be accepted too.
  EXPECT_TRUE(vesk::harness::parse_options({}, Environment{}));
}

// The runner extensions: sharding, isolation, time limits, retries and rounds.

using vesk::harness::OptionRules;
using vesk::harness::Shard;

// A program that has the experimental options on, as a user's own test program does.
vesk::expected<Options, Error> parse_on(std::vector<std::string_view> args,
                                        const Environment& env = {}) {
  // Differs from parse only in the rules passed on: no marker and no -Z are needed here to use the
  // experimental options.
  args.insert(args.begin(), "prog");
  return vesk::harness::parse_options(args, env, OptionRules{.experimental_by_default = true});
}

// Tries each extension twice: locked, where the error must name it, and unlocked by marker and
// switch, where it must parse.
TEST(Options, RunnerExtensionsAreExperimental) {
  // The loop takes its element type from the first entry, which is why only that one spells it
  // out; the bare braces after it have no type of their own.
  for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--shard", "0/2"},
                                                    {"--isolate"},
                                                    {"--timeout", "1"},
                                                    {"--retries", "1"},
                                                    {"--flaky-fails"},
                                                    {"--repeat", "2"},
                                                    {"--repeat-until-fail"}}) {
    SCOPED_TRACE(args[0]);
    // Drops the two dashes, so "--shard" becomes "shard", the form in which both the subject and
    // the message name the option.
    const std::string name(args[0].substr(2));
    const auto r = parse(args);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Error(vesk::harness::ErrorKind::NeedsUnstable, name,
                               "the option `--" + name +
                                   "` is accepted only with `-Z unstable-options` on an "
                                   "experimental toolchain"));
    // Builds the unlocked line with the switch in front. Two options cannot stand alone even then,
    // so their partners are added below: --timeout needs --isolate, and --repeat-until-fail needs
    // --repeat. Without them the row would fail for a reason other than the lock.
    std::vector<std::string_view> unlocked{"-Z", "unstable-options"};
    unlocked.insert(unlocked.end(), args.begin(), args.end());
    if (name == "timeout") unlocked.push_back("--isolate");
    if (name == "repeat-until-fail") unlocked.insert(unlocked.end(), {"--repeat", "2"});
    const auto on = parse(unlocked, bootstrap());
    EXPECT_TRUE(on) << on.error().message();
  }
}

// With the rule set, -Z is optional but still checked: the known word is accepted without the
// marker in the environment, and an unknown one is refused as before.
TEST(Options, ExperimentalByDefaultNeedsNoSwitch) {
  const auto json = parse_on({"--format", "json", "--isolate"});
  ASSERT_TRUE(json) << json.error().message();
  EXPECT_EQ(json->format, vesk::harness::Format::Json);
  EXPECT_TRUE(json->isolate);
  EXPECT_TRUE(parse_on({"-Z", "unstable-options"})) << "the switch changes nothing then";
  EXPECT_EQ(parse_on({"-Z", "other"}).error().message(), "Unrecognized option to `Z`");
}

// Checks the values that come out, with the first row holding the defaults: no shard, no time
// limit, no retries and one round.
TEST(Options, RunnerExtensionValues) {
  using std::chrono::milliseconds;
  // Time limits are given in seconds and stored in milliseconds, so "1.25" must become 1250 and
  // "0.001", the smallest that can be written, must become 1.
  const struct {
    std::vector<std::string_view> args;
    std::optional<Shard> shard;
    std::optional<milliseconds> timeout;
    unsigned retries;
    unsigned repeat;
  } rows[] = {
      {{}, std::nullopt, std::nullopt, 0, 1},
      {{"--shard", "0/1"}, Shard{0, 1}, std::nullopt, 0, 1},
      {{"--shard=6/7"}, Shard{6, 7}, std::nullopt, 0, 1},
      {{"--isolate", "--timeout", "2"}, std::nullopt, milliseconds(2000), 0, 1},
      {{"--isolate", "--timeout", "0.5"}, std::nullopt, milliseconds(500), 0, 1},
      {{"--isolate", "--timeout", "1.25"}, std::nullopt, milliseconds(1250), 0, 1},
      {{"--isolate", "--timeout", "0.001"}, std::nullopt, milliseconds(1), 0, 1},
      {{"--retries", "0", "--repeat", "1"}, std::nullopt, std::nullopt, 0, 1},
      {{"--retries", "3", "--repeat", "40"}, std::nullopt, std::nullopt, 3, 40},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto o = parse_on(row.args);
    ASSERT_TRUE(o) << o.error().message();
    EXPECT_EQ(o->shard, row.shard);
    EXPECT_EQ(o->timeout, row.timeout);
    EXPECT_EQ(o->retries, row.retries);
    EXPECT_EQ(o->repeat, row.repeat);
  }
  const auto flags = parse_on({"--flaky-fails", "--repeat", "3", "--repeat-until-fail"});
  ASSERT_TRUE(flags);
  EXPECT_TRUE(flags->flaky_fails);
  EXPECT_TRUE(flags->repeat_until_fail);
}

// Holds the refusals that need the extensions unlocked, since otherwise the lock would be reported
// first.
TEST(Options, RunnerExtensionRefusals) {
  using enum vesk::harness::ErrorKind;
  // The shared wording stops after "(was ", and a row adds the value it gave and the closing
  // bracket, so "1/1" ends in "(was 1/1)". An index equal to the count is refused because shards
  // are counted from 0.
  const std::string shard_words =
      "argument for --shard must be INDEX/COUNT with INDEX below "
      "COUNT, such as 0/4 (was ";
  const std::string timeout_words =
      "argument for --timeout must be a number of seconds above 0 with at most three "
      "decimals, such as 30 or 2.5 (was ";
  // A row below appends a further remark to this text: when --isolate was given but
  // --force-run-in-process cancels it, the message has to say so, or the user would be told to add
  // an option that is already there.
  const std::string needs_isolation =
      "the option --timeout needs --isolate: a test on a thread of the runner cannot be "
      "stopped";
  const struct {
    std::vector<std::string_view> args;
    vesk::harness::ErrorKind kind;
    std::string message;
  } rows[] = {
      {{"--shard", "1/1"}, InvalidValue, shard_words + "1/1)"},
      {{"--shard", "0/0"}, InvalidValue, shard_words + "0/0)"},
      {{"--shard", "2"}, InvalidValue, shard_words + "2)"},
      {{"--shard", "/2"}, InvalidValue, shard_words + "/2)"},
      {{"--shard", "1/"}, InvalidValue, shard_words + "1/)"},
      {{"--shard", "-1/2"}, InvalidValue, shard_words + "-1/2)"},
      {{"--isolate", "--timeout", "0"}, InvalidValue, timeout_words + "0)"},
      {{"--isolate", "--timeout", "0.000"}, InvalidValue, timeout_words + "0.000)"},
      {{"--isolate", "--timeout", "1."}, InvalidValue, timeout_words + "1.)"},
      {{"--isolate", "--timeout", ".5"}, InvalidValue, timeout_words + ".5)"},
      {{"--isolate", "--timeout", "1.2345"}, InvalidValue, timeout_words + "1.2345)"},
      {{"--isolate", "--timeout", "1e3"}, InvalidValue, timeout_words + "1e3)"},
      {{"--timeout", "5"}, NeedsOtherOption, needs_isolation},
      {{"--isolate", "--force-run-in-process", "--timeout", "5"},
       NeedsOtherOption,
       needs_isolation + " (--force-run-in-process turns isolation off)"},
      {{"--retries", "x"},
       InvalidValue,
       "argument for --retries must be a number (error: invalid digit found in string)"},
      {{"--repeat", "0"}, InvalidValue, "argument for --repeat must not be 0"},
      {{"--repeat-until-fail"},
       NeedsOtherOption,
       "the option --repeat-until-fail needs --repeat N"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = parse_on(row.args);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), row.kind);
    EXPECT_EQ(r.error().message(), row.message);
  }
  // Without a time limit the same pair is no conflict: the line is accepted and isolation is
  // simply off.
  const auto in_process = parse_on({"--isolate", "--force-run-in-process"});
  ASSERT_TRUE(in_process);
  EXPECT_FALSE(in_process->isolate);
}

// Fills in the sources from the weakest to the strongest in one environment, so each step shows
// the new source beating those already set.
TEST(Options, ShardComesFromTheOptionThenBazelThenGoogleTest) {
  Environment env;
  env.gtest_total_shards = "4";
  env.gtest_shard_index = "3";
  // The brackets around Shard{3, 4} keep the macro from taking its comma as the end of an
  // argument.
  EXPECT_EQ(parse_on({}, env)->shard, (Shard{3, 4}));
  env.test_total_shards = "5";
  env.test_shard_index = "0";
  EXPECT_EQ(parse_on({}, env)->shard, (Shard{0, 5}));
  EXPECT_EQ(parse_on({"--shard", "1/2"}, env)->shard, (Shard{1, 2}));
  env.shard_status_file = "/tmp/status";
  env.xml_output_file = "/tmp/report.xml";
  const auto o = parse_on({}, env);
  EXPECT_EQ(o->shard_status_file, "/tmp/status");
  EXPECT_EQ(o->xml_output_file, "/tmp/report.xml");

  // An ordinary run of a program that has not turned the extensions on reads none of it.
  const auto plain = parse({}, env);
  // The same environment under the default rules: the variables are set, yet none of them reaches
  // the options.
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->shard, std::nullopt);
  EXPECT_EQ(plain->shard_status_file, std::nullopt);
  EXPECT_EQ(plain->xml_output_file, std::nullopt);
}

// The two variables of a pair are valid only together. When one is missing, the subject names the
// missing one and not the one that was set.
TEST(Options, BadShardVariablesQuoteTheValue) {
  // nullopt leaves a variable unset, which gives a different message from a variable that is set
  // to a bad value.
  const struct {
    std::optional<std::string> total, index;
    std::string subject, message;
  } rows[] = {
      {"2", std::nullopt, "GTEST_SHARD_INDEX",
       "GTEST_TOTAL_SHARDS is set but GTEST_SHARD_INDEX is not"},
      {std::nullopt, "0", "GTEST_TOTAL_SHARDS",
       "GTEST_SHARD_INDEX is set but GTEST_TOTAL_SHARDS is not"},
      {"0", "0", "GTEST_TOTAL_SHARDS", "GTEST_TOTAL_SHARDS is \"0\", should be a positive integer"},
      {"x", "0", "GTEST_TOTAL_SHARDS", "GTEST_TOTAL_SHARDS is \"x\", should be a positive integer"},
      {"3", "3", "GTEST_SHARD_INDEX",
       "GTEST_SHARD_INDEX is \"3\", should be a number below GTEST_TOTAL_SHARDS (3)"},
      {"3", "", "GTEST_SHARD_INDEX",
       "GTEST_SHARD_INDEX is \"\", should be a number below GTEST_TOTAL_SHARDS (3)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    Environment env;
    env.gtest_total_shards = row.total;
    env.gtest_shard_index = row.index;
    const auto r = parse_on({}, env);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Error(vesk::harness::ErrorKind::InvalidValue, row.subject, row.message));
    // A broken pair is no obstacle when --shard is given, as a user must be able to override what
    // a CI job left in the environment.
    EXPECT_TRUE(parse_on({"--shard", "0/1"}, env)) << "the option wins, the variables unread";
  }
  // The TEST_ pair follows the same rule and has its own names in the message.
  Environment bazel;
  bazel.test_total_shards = "2";
  const auto r = parse_on({}, bazel);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "TEST_TOTAL_SHARDS is set but TEST_SHARD_INDEX is not");
}

// The rule is part of the contract: a case keeps its shard in every version, so these
// values are fixed (worked out apart from the code under test).
TEST(Options, ShardOfANameIsFixedAndSpreadsNamesEvenly) {
  // The columns give the expected shard for 2, 3, 7 and 1000 shards: "parse_live_start" belongs to
  // shard 1 of 2, 0 of 3, 6 of 7 and 821 of 1000. If a change to shard_of breaks a row, cases move
  // between shards; do not adjust the numbers to fit.
  const struct {
    std::string_view name;
    unsigned of2, of3, of7, of1000;
  } rows[] = {
      {"", 0, 2, 1, 342},
      {"parse_setup", 0, 1, 0, 666},
      {"parse_live_start", 1, 0, 6, 821},
      {"reject_unknown_subcommand", 0, 1, 2, 60},
      {"pass_one", 0, 0, 2, 404},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(vesk::harness::shard_of(row.name, 1), 0u);
    EXPECT_EQ(vesk::harness::shard_of(row.name, 2), row.of2);
    EXPECT_EQ(vesk::harness::shard_of(row.name, 3), row.of3);
    EXPECT_EQ(vesk::harness::shard_of(row.name, 7), row.of7);
    EXPECT_EQ(vesk::harness::shard_of(row.name, 1000), row.of1000);
  }
  // Names that differ only in a digit, as generated cases do, still spread: no shard
  // is far from its share (a hash whose low bits follow the bytes' fails this).
  for (const unsigned n : {2u, 4u, 7u}) {
    // Sorts 700 names into n shards and accepts a size strictly between 3/5 and 7/5 of an equal
    // share. For n = 7 the share is 100, so sizes from 61 to 139 pass; for n = 2 it is 350, and
    // the bounds are 210 and 490.
    std::vector<int> sizes(n);
    for (int i = 0; i < 700; ++i) ++sizes[vesk::harness::shard_of("case_" + std::to_string(i), n)];
    for (const int size : sizes) {
      // The cast keeps the sum in signed integers, as `size` is one. The division comes first and
      // the scaling after it, so the bounds are whole numbers.
      EXPECT_GT(size, 700 / static_cast<int>(n) * 3 / 5) << n;
      EXPECT_LT(size, 700 / static_cast<int>(n) * 7 / 5) << n;
    }
  }
}

// A user without the experimental options should not be shown ones that would be refused, so each
// part must be missing from the plain text and present in the extended one.
TEST(Options, TheExtendedHelpAloneListsTheExtensions) {
  const std::string plain = vesk::harness::help_text("prog");
  const std::string extended = vesk::harness::help_text("prog", true);
  for (const char* part : {"--shard INDEX/COUNT", "--isolate", "--timeout SECONDS", "--retries N",
                           "--flaky-fails", "--repeat N", "--repeat-until-fail",
                           "GTEST_TOTAL_SHARDS", "XML_OUTPUT_FILE", "(turns --isolate off)"}) {
    EXPECT_EQ(plain.find(part), std::string::npos) << part;
    EXPECT_NE(extended.find(part), std::string::npos) << part;
  }
  // The parsed options carry `unstable` along with the help request, which tells the caller which
  // text fits. In the last line -Z comes without the marker: help wins over that refusal, and the
  // flag stays false.
  EXPECT_TRUE(parse_on({"--help"})->unstable);
  EXPECT_TRUE(parse({"--help", "-Z", "unstable-options"}, bootstrap())->unstable);
  EXPECT_FALSE(parse({"--help", "-Z", "unstable-options"})->unstable);
}

}  // namespace
