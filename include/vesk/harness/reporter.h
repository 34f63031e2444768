// SPDX-License-Identifier: MIT
// File: vesk/harness/reporter.h
//
// What a run tells its reporters, and the interface a test executable implements to
// receive it: the console format is one reporter, and a program may add more (a JUnit
// file, a log, its own dashboard) through harness::Runner (harness/runner.h).
//
// The events, in order:
//   listing (--list):  list_case per selected case, then list_finished
//   running:           run_started, then per case case_started ... case_finished
//                      (case_long_running in between for a case past the announce
//                      limit), then run_finished
// With several workers, cases start and finish interleaved: case_finished comes in the
// order cases complete. An ignored case also gets case_started and case_finished.
// Help and option errors send no events.
//
// Threads: every call is made from the thread that runs the runner (the one that
// called test_main or Runner::run), one call at a time and never from a case's thread,
// so a reporter needs no lock for its own state. Cases keep running meanwhile, so a
// reporter should not block for long. A reporter must not throw.
//
// Retries (--retries) and rounds (--repeat): a case run again after a failure gets one
// case_started and one case_finished, with the failed attempts in its result; with
// several rounds, a case gets those events once per round.
//
// Lifetimes: the Case entries and every CaseResult handed out stay valid until
// run_finished returns; keep copies of what is needed after that.
//
// Example:
//   class Counter : public harness::Reporter {
//    public:
//     void case_finished(const harness::CaseResult& r) override {
//       if (r.outcome == harness::Outcome::Failed) ++failed;
//     }
//     int failed = 0;
//   };
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>

namespace vesk::harness {

enum class Outcome : std::uint8_t { Passed, Failed, Ignored };

struct RunStart {
  // The selected cases in the order they start; with --repeat, each round's in turn.
  std::span<const Case* const> cases;
  std::size_t filtered_out = 0;               // cases of the table the selection left out
  std::optional<std::uint64_t> shuffle_seed;  // set when the order was shuffled
  const Options* options = nullptr;           // the run's parsed command line
  unsigned rounds = 1;  // --repeat: how many times `cases` holds the selection
};

// An attempt at a case that failed and was run again (--retries).
struct FailedAttempt {
  std::string message;
  std::string captured;
  std::chrono::nanoseconds duration{0};
};

// What a case run in a child process (--isolate) wrote, stream by stream, for reports
// that keep the two apart (JUnit's system-out and system-err).
struct CapturedStreams {
  std::string out;  // harness::out(), descriptor 1 and the failure report, in order
  std::string err;  // descriptor 2
};

struct CaseResult {
  const Case* test_case = nullptr;
  Outcome outcome = Outcome::Passed;
  bool time_exceeded = false;  // failed only because it ran past its critical limit
  bool time_warning = false;   // ran past its warn limit (with --report-time)
  // The case's captured output with the failure report appended; empty with capture
  // off, where both went to the console as they came. In-process that output is what
  // the case wrote through harness::out(); with --isolate it is everything the case's
  // process (and what it started) wrote: out(), descriptors 1 and 2, in the order the
  // runner received them.
  std::string captured;
  // With --isolate and capture on, `captured` split by stream; unset in-process, where
  // `captured` is all there is.
  std::optional<CapturedStreams> streams;
  // Failed: the failure message alone; after non-fatal checks failed, each failure's
  // message in the order they came (a fatal one last), separated by a blank line.
  // Ignored: the reason, given by skip() or the table's ignore_message, or empty.
  // Passed: empty.
  std::string message;
  // Where the first failing check stands, when a check (a harness::Failure) failed the
  // case on a thread of the runner; unset for a case run in a child process
  // (--isolate), whose captured report names the place instead.
  std::optional<std::source_location> failure_location;
  std::chrono::nanoseconds duration{0};
  // Run in a child process (--isolate): stopped at its time limit (--timeout), or ended
  // by a signal or an exit before its result (the message says which).
  bool timed_out = false;
  bool crashed = false;
  // Failed, then passed when run again; Passed, or Failed with --flaky-fails.
  bool flaky = false;
  // The attempts before the last one, in order, when the case failed and was run again.
  std::vector<FailedAttempt> failed_attempts;
};

struct RunSummary {
  std::size_t passed = 0;
  std::size_t failed = 0;
  std::size_t ignored = 0;
  std::size_t measured = 0;
  std::size_t filtered_out = 0;
  std::size_t flaky = 0;  // results with `flaky` set, counted in passed (or failed) as well
  std::chrono::nanoseconds elapsed{0};
  std::vector<const CaseResult*> results;  // in the order the cases completed
};

// Every event has an empty default: override only what is needed.
class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void list_case(const Case&) {}
  virtual void list_finished(std::size_t /*listed*/) {}

  virtual void run_started(const RunStart&) {}
  virtual void case_started(const Case&) {}
  // With several workers, a case running longer than the runner's announce limit.
  virtual void case_long_running(const Case&) {}
  virtual void case_finished(const CaseResult&) {}
  virtual void run_finished(const RunSummary&) {}

  // Asked once after run_finished: a reporter that could not do its job (a report it
  // could not write) returns why, and the run ends with "error: " + that text on
  // standard error and status 101.
  [[nodiscard]] virtual std::optional<std::string> run_error() const { return std::nullopt; }
};

// A JUnit XML report written to `path` at the end of each run (the same document as
// `--format junit`); the file is created or emptied when the run starts. Listing
// writes nothing. A file that cannot be written fails the run through run_error().
[[nodiscard]] std::unique_ptr<Reporter> junit_file_reporter(std::string path);

}  // namespace vesk::harness
