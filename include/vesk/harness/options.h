// SPDX-License-Identifier: MIT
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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/expected.h>
#include <vesk/harness/environment.h>

namespace vesk::harness {

enum class Format : std::uint8_t { Pretty, Terse, Json, JUnit };
// The spelling of vesk::cmdline::ColorChoice. `Automatic`, the 5.x name, stays through 6.x.
enum class ColorChoice : std::uint8_t {
  Auto,
  Always,
  Never,
  Automatic [[deprecated("use ColorChoice::Auto")]] = Auto,
};
enum class RunIgnored : std::uint8_t { No, Yes, Only };

// Warn and critical run-time limits of one kind of case.
struct TimeThreshold {
  std::chrono::milliseconds warn;
  std::chrono::milliseconds critical;
  friend bool operator==(const TimeThreshold&, const TimeThreshold&) = default;
};

// One of `total` shards of a selection; a case belongs to the shard its name hashes to.
struct Shard {
  unsigned index = 0;
  unsigned total = 1;
  friend bool operator==(const Shard&, const Shard&) = default;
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
  ColorChoice color = ColorChoice::Auto;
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
  // Runner extensions (experimental as well):
  std::optional<Shard> shard;  // --shard, else the shard variables of the environment
  bool isolate = false;        // --isolate, unless --force-run-in-process
  std::optional<std::chrono::milliseconds> timeout;  // --timeout; only with isolation
  unsigned retries = 0;
  bool flaky_fails = false;
  unsigned repeat = 1;
  bool repeat_until_fail = false;
  std::optional<std::string> shard_status_file;  // TEST_SHARD_STATUS_FILE: touched by a run
  std::optional<std::string> xml_output_file;    // XML_OUTPUT_FILE: a JUnit report goes there
};

// How a program's runner treats the experimental options.
struct OptionRules {
  // The options and formats marked experimental are accepted without -Z unstable-options
  // (which is then accepted as well, without effect), and the environment settings they
  // read are read. A test program of one's own sets this; cli_parse does not.
  bool experimental_by_default = false;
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
  NeedsOtherOption,    // an option that works only with another (--timeout without --isolate)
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
[[nodiscard]] vesk::expected<Options, Error> parse_options(std::span<const std::string_view> args,
                                                           const Environment& env,
                                                           const OptionRules& rules = {});

// The --help text for `program`, ending with a line break. The runner extensions
// (sharding, isolation, retries) are listed only in the `extended` text, which a run
// with the experimental options on shows.
[[nodiscard]] std::string help_text(std::string_view program, bool extended = false);

// The shard a case name belongs to among `total`: a hash of the name alone, so adding
// or removing a case never moves another.
[[nodiscard]] unsigned shard_of(std::string_view name, unsigned total) noexcept;

}  // namespace vesk::harness
