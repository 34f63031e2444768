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
#include <utility>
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

// Why the command line (or a setting read with it) was refused.
enum class ErrorKind : std::uint8_t {
  UnknownOption,       // a name the runner does not know
  MissingValue,        // an option that takes a value, last and without one
  UnexpectedValue,     // a flag given a value (--flag=x)
  RepeatedOption,      // an option that may appear once, given twice
  ConflictingOptions,  // --include-ignored with --ignored
  NeedsUnstable,       // an experimental option or format without -Z unstable-options, or
                       // -Z off an experimental toolchain
  InvalidValue,        // a value the option (or the environment variable) does not take
};

class Error {
 public:
  Error(ErrorKind kind, std::string subject, std::string message)
      : kind_(kind), subject_(std::move(subject)), message_(std::move(message)) {}

  [[nodiscard]] ErrorKind kind() const noexcept { return kind_; }
  // The option concerned as written, without dashes ("format", "q", "Z"), or the
  // environment variable whose value was refused ("VESK_TEST_THREADS"); for a conflict,
  // the option named second.
  [[nodiscard]] const std::string& subject() const noexcept { return subject_; }
  // One line, without the "error: " prefix the runner prints before it.
  [[nodiscard]] const std::string& message() const noexcept { return message_; }

  friend bool operator==(const Error&, const Error&) = default;

 private:
  ErrorKind kind_;
  std::string subject_;
  std::string message_;
};

// `args` is the whole command line, program name first (an empty span is allowed).
[[nodiscard]] std::expected<Options, Error> parse_options(std::span<const std::string_view> args,
                                                          const Environment& env);

// The --help text for `program`, ending with a line break.
[[nodiscard]] std::string help_text(std::string_view program);

}  // namespace vesk::harness
