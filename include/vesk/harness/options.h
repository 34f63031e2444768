// File: vesk/harness/options.h
//
// The runner's command line, parsed into an Options value. Parsing is pure: it reads
// only its arguments and the given Environment, prints nothing, never throws (beyond
// std::bad_alloc) and never ends the process. Errors come back as values whose message
// the runner prints after "error: " before ending with status 101.
//
// Example:
//   std::vector<std::string_view> args{"cli_parse", "--exact", "parse_list"};
//   auto opts = harness::parse_options(args, harness::Environment::from_process());
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/harness/environment.h>

namespace vesk::harness {

enum class Format : std::uint8_t { Pretty, Terse, Json, JUnit };
enum class ColorChoice : std::uint8_t { Automatic, Always, Never };
enum class RunIgnored : std::uint8_t { No, Yes, Only };

// Warn and critical run-time limits of one kind of case.
struct TimeThreshold {
  std::chrono::milliseconds warn;
  std::chrono::milliseconds critical;
  friend bool operator==(const TimeThreshold&, const TimeThreshold&) = default;
};

struct Options {
  std::string program;  // first argument, unchanged (for the usage line)
  bool help = false;    // the other fields are unset when help is asked
  bool list = false;
  bool bench = false;                // --bench: no case runs, each is reported ignored
  std::vector<std::string> filters;  // free arguments
  std::vector<std::string> skip;
  bool exact = false;
  RunIgnored run_ignored = RunIgnored::No;
  Format format = Format::Pretty;
  ColorChoice color = ColorChoice::Automatic;
  bool capture = true;
  bool show_output = false;
  std::optional<std::string> logfile;
  std::vector<std::string> warnings;  // to print on the error stream before anything else
  unsigned test_threads = 1;          // resolved only for a run (not help or list)
  // Experimental (need -Z unstable-options):
  bool unstable = false;
  bool fail_fast = false;
  bool force_run_in_process = false;
  bool exclude_should_fail = false;
  bool report_time = false;
  bool ensure_time = false;
  bool shuffle = false;
  std::optional<std::uint64_t> shuffle_seed;
  TimeThreshold unit_time{std::chrono::milliseconds(50), std::chrono::milliseconds(100)};
  TimeThreshold integration_time{std::chrono::milliseconds(500), std::chrono::milliseconds(1000)};
  TimeThreshold doc_time{std::chrono::milliseconds(20000), std::chrono::milliseconds(40000)};
};

struct OptionError {
  std::string message;  // without the "error: " prefix
  friend bool operator==(const OptionError&, const OptionError&) = default;
};

// `args` is the whole command line, program name first (an empty span is allowed).
std::expected<Options, OptionError> parse_options(std::span<const std::string_view> args,
                                                  const Environment& env);

// The --help text for `program`, ending with a line break.
std::string help_text(std::string_view program);

}  // namespace vesk::harness
