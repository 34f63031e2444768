// SPDX-License-Identifier: MIT
#include "detail/option_table.h"

#include <array>

namespace vesk::harness::detail {
namespace {

constexpr std::array kOptions{
    OptionEntry{.id = OptionId::IncludeIgnored,
                .long_name = "include-ignored",
                .help = "Run ignored and not ignored tests"},
    OptionEntry{.id = OptionId::Ignored, .long_name = "ignored", .help = "Run only ignored tests"},
    OptionEntry{.id = OptionId::ForceRunInProcess,
                .long_name = "force-run-in-process",
                .experimental = true,
                .help = "Forces tests to run in-process when they would otherwise run in a child "
                        "process (cases always run in-process here)",
                .extended_help = "Forces tests to run in-process when they would otherwise run "
                                 "in a child process (turns --isolate off)"},
    OptionEntry{.id = OptionId::ExcludeShouldFail,
                .long_name = "exclude-should-fail",
                .experimental = true,
                .help = "Excludes tests that expect a failure"},
    OptionEntry{.id = OptionId::Test, .long_name = "test", .help = "Run tests and not benchmarks"},
    OptionEntry{
        .id = OptionId::Bench, .long_name = "bench", .help = "Run benchmarks instead of tests"},
    OptionEntry{.id = OptionId::List, .long_name = "list", .help = "List all tests and benchmarks"},
    OptionEntry{.id = OptionId::FailFast,
                .long_name = "fail-fast",
                .experimental = true,
                .help = "Don't start new tests after the first failure"},
    OptionEntry{.id = OptionId::Help,
                .long_name = "help",
                .short_name = 'h',
                .help = "Display this message"},
    OptionEntry{.id = OptionId::Logfile,
                .long_name = "logfile",
                .value_name = "PATH",
                .help = "Write logs to the specified file (deprecated)"},
    OptionEntry{.id = OptionId::NoCapture,
                .long_name = "no-capture",
                .help = "don't capture stdout/stderr of each task, allow printing directly"},
    OptionEntry{.id = OptionId::Nocapture,
                .long_name = "nocapture",
                .hidden = true,
                .help = "Deprecated, use `--no-capture`"},
    OptionEntry{.id = OptionId::TestThreads,
                .long_name = "test-threads",
                .value_name = "n_threads",
                .help = "Number of threads used for running tests in parallel"},
    OptionEntry{
        .id = OptionId::Skip,
        .long_name = "skip",
        .value_name = "FILTER",
        .repeatable = true,
        .help = "Skip tests whose names contain FILTER (this flag can be used multiple times)"},
    OptionEntry{
        .id = OptionId::Quiet,
        .long_name = "quiet",
        .short_name = 'q',
        .help = "Display one character per test instead of one line. Alias to --format=terse"},
    OptionEntry{.id = OptionId::Exact,
                .long_name = "exact",
                .help = "Exactly match filters rather than by substring"},
    OptionEntry{.id = OptionId::Color,
                .long_name = "color",
                .value_name = "auto|always|never",
                .help =
                    "Configure coloring of output:\n"
                    "auto = colorize when output is captured and stdout is a terminal (default)\n"
                    "always = always colorize output\n"
                    "never = never colorize output"},
    OptionEntry{.id = OptionId::Format,
                .long_name = "format",
                .value_name = "pretty|terse|json|junit",
                .help = "Configure formatting of output:\n"
                        "pretty = print verbose output (default)\n"
                        "terse = display one character per test\n"
                        "json = output a json document (experimental)\n"
                        "junit = output a JUnit document (experimental)"},
    OptionEntry{.id = OptionId::ShowOutput,
                .long_name = "show-output",
                .help = "Show captured stdout of successful tests"},
    OptionEntry{.id = OptionId::UnstableSwitch,
                .short_name = 'Z',
                .value_name = "unstable-options",
                .help = "Enable experimental options; accepted only on an experimental toolchain"},
    OptionEntry{.id = OptionId::ReportTime,
                .long_name = "report-time",
                .experimental = true,
                .help = "Show execution time of each test"},
    OptionEntry{.id = OptionId::EnsureTime,
                .long_name = "ensure-time",
                .experimental = true,
                .help = "Treat a test that exceeds its critical time limit as failed (implies "
                        "--report-time)"},
    OptionEntry{.id = OptionId::Shuffle,
                .long_name = "shuffle",
                .experimental = true,
                .help = "Run tests in random order"},
    OptionEntry{.id = OptionId::ShuffleSeed,
                .long_name = "shuffle-seed",
                .value_name = "SEED",
                .experimental = true,
                .help = "Run tests in random order; seed the random number generator with SEED"},
    OptionEntry{.id = OptionId::Shard,
                .long_name = "shard",
                .value_name = "INDEX/COUNT",
                .experimental = true,
                .extension = true,
                .help = "Run only shard INDEX (from 0) of COUNT; a test's shard depends on its "
                        "name alone"},
    OptionEntry{.id = OptionId::Isolate,
                .long_name = "isolate",
                .experimental = true,
                .extension = true,
                .help = "Run each test in a child process of its own, so a crash or an exit "
                        "fails that test alone"},
    OptionEntry{.id = OptionId::Timeout,
                .long_name = "timeout",
                .value_name = "SECONDS",
                .experimental = true,
                .extension = true,
                .help = "Stop a test still running after SECONDS and fail it as timed out "
                        "(needs --isolate)"},
    OptionEntry{.id = OptionId::Retries,
                .long_name = "retries",
                .value_name = "N",
                .experimental = true,
                .extension = true,
                .help = "Run a failed test again, up to N times; one that then passes is "
                        "reported flaky"},
    OptionEntry{.id = OptionId::FlakyFails,
                .long_name = "flaky-fails",
                .experimental = true,
                .extension = true,
                .help = "Count flaky tests as failed"},
    OptionEntry{.id = OptionId::Repeat,
                .long_name = "repeat",
                .value_name = "N",
                .experimental = true,
                .extension = true,
                .help = "Run the selected tests N times over"},
    OptionEntry{.id = OptionId::RepeatUntilFail,
                .long_name = "repeat-until-fail",
                .experimental = true,
                .extension = true,
                .help = "With --repeat, stop after the first round in which a test failed"},
};

}  // namespace

// The span points into the constexpr array, which has static storage, so it and the string views
// in its rows stay valid for the whole program and callers need not copy them. Being constant
// data, the table can also be read during the start-up of other static objects and from several
// threads without a lock.
std::span<const OptionEntry> option_table() {
  return kOptions;
}

}  // namespace vesk::harness::detail
