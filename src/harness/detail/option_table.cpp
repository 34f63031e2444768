#include "detail/option_table.h"

#include <array>

namespace harness::detail {
namespace {

constexpr std::array kOptions{
    OptionEntry{OptionId::include_ignored, "include-ignored", '\0', "", false, false, false,
                "Run ignored and not ignored tests"},
    OptionEntry{OptionId::ignored, "ignored", '\0', "", false, false, false,
                "Run only ignored tests"},
    OptionEntry{OptionId::force_run_in_process, "force-run-in-process", '\0', "", true, false,
                false,
                "Forces tests to run in-process when they would otherwise run in a child "
                "process (cases always run in-process here)"},
    OptionEntry{OptionId::exclude_should_fail, "exclude-should-fail", '\0', "", true, false, false,
                "Excludes tests that expect a failure"},
    OptionEntry{OptionId::test, "test", '\0', "", false, false, false,
                "Run tests and not benchmarks"},
    OptionEntry{OptionId::bench, "bench", '\0', "", false, false, false,
                "Run benchmarks instead of tests"},
    OptionEntry{OptionId::list, "list", '\0', "", false, false, false,
                "List all tests and benchmarks"},
    OptionEntry{OptionId::fail_fast, "fail-fast", '\0', "", true, false, false,
                "Don't start new tests after the first failure"},
    OptionEntry{OptionId::help, "help", 'h', "", false, false, false, "Display this message"},
    OptionEntry{OptionId::logfile, "logfile", '\0', "PATH", false, false, false,
                "Write logs to the specified file (deprecated)"},
    OptionEntry{OptionId::no_capture, "no-capture", '\0', "", false, false, false,
                "don't capture stdout/stderr of each task, allow printing directly"},
    OptionEntry{OptionId::nocapture, "nocapture", '\0', "", false, true, false,
                "Deprecated, use `--no-capture`"},
    OptionEntry{OptionId::test_threads, "test-threads", '\0', "n_threads", false, false, false,
                "Number of threads used for running tests in parallel"},
    OptionEntry{OptionId::skip, "skip", '\0', "FILTER", false, false, true,
                "Skip tests whose names contain FILTER (this flag can be used multiple times)"},
    OptionEntry{OptionId::quiet, "quiet", 'q', "", false, false, false,
                "Display one character per test instead of one line. Alias to --format=terse"},
    OptionEntry{OptionId::exact, "exact", '\0', "", false, false, false,
                "Exactly match filters rather than by substring"},
    OptionEntry{OptionId::color, "color", '\0', "auto|always|never", false, false, false,
                "Configure coloring of output:\n"
                "auto = colorize when output is captured and stdout is a terminal (default)\n"
                "always = always colorize output\n"
                "never = never colorize output"},
    OptionEntry{OptionId::format, "format", '\0', "pretty|terse|json|junit", false, false, false,
                "Configure formatting of output:\n"
                "pretty = print verbose output (default)\n"
                "terse = display one character per test\n"
                "json = output a json document (experimental)\n"
                "junit = output a JUnit document (experimental)"},
    OptionEntry{OptionId::show_output, "show-output", '\0', "", false, false, false,
                "Show captured stdout of successful tests"},
    OptionEntry{OptionId::unstable_switch, "", 'Z', "unstable-options", false, false, false,
                "Enable experimental options; accepted only on an experimental toolchain"},
    OptionEntry{OptionId::report_time, "report-time", '\0', "", true, false, false,
                "Show execution time of each test"},
    OptionEntry{OptionId::ensure_time, "ensure-time", '\0', "", true, false, false,
                "Treat a test that exceeds its critical time limit as failed (implies "
                "--report-time)"},
    OptionEntry{OptionId::shuffle, "shuffle", '\0', "", true, false, false,
                "Run tests in random order"},
    OptionEntry{OptionId::shuffle_seed, "shuffle-seed", '\0', "SEED", true, false, false,
                "Run tests in random order; seed the random number generator with SEED"},
};

}  // namespace

std::span<const OptionEntry> option_table() {
  return kOptions;
}

}  // namespace harness::detail
