// SPDX-License-Identifier: MIT
// File: vesk/harness/runner.h
//
// The runner entry: reads the command line and environment, selects cases, then lists
// them, prints help, or runs them (on worker threads, or each in a child process with
// --isolate) and reports. Returns the process
// status: 0 when every selected case passed (and after help or listing), 101 when a
// case failed, an option was wrong, standard output could not be written, or a
// reporter could not do its job.
//
// The console shows the format chosen on the command line; a program that wants more
// reports adds reporters (harness/reporter.h), which receive the same events after the
// console:
//   int main(int argc, char** argv) {
//     harness::Runner runner(harness::registered_cases());
//     runner.add_reporter(harness::junit_file_reporter("test-report.xml"));
//     return runner.run(argc, argv);
//   }
#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/reporter.h>

namespace vesk::harness {

// Settings a test executable may change; the defaults are the documented behaviour.
struct RunnerSettings {
  // With several workers, a case running longer than this is announced once.
  std::chrono::seconds long_running_after{60};
  // The options marked experimental (--format json and junit, --isolate, --shard,
  // --retries, ...) without -Z unstable-options: a test program of one's own turns
  // this on; it stays off for a program whose runner must not change (cli_parse).
  bool experimental_options = false;
  // --timeout: how long a case's processes have after the polite signal (SIGTERM)
  // before the forceful one (SIGKILL). Unused on Windows, which has no polite request.
  std::chrono::milliseconds timeout_grace{2000};
};

// A run of a case table with the console report and any reporters added.
class Runner {
 public:
  // `cases` must be sorted by name (registered_cases() is) and outlive the runner.
  explicit Runner(std::span<const Case> cases, RunnerSettings settings = {});

  // Adds a reporter; reporters receive each event in the order they were added, after
  // the console (and the --logfile log). A null pointer is ignored.
  Runner& add_reporter(std::unique_ptr<Reporter> reporter);

  // Reads the command line and the environment, then lists, prints help, or runs;
  // returns the process status described above.
  [[nodiscard]] int run(int argc, char** argv);

 private:
  std::span<const Case> cases_;
  RunnerSettings settings_;
  std::vector<std::unique_ptr<Reporter>> reporters_;
};

// A Runner with the console report alone.
[[nodiscard]] int test_main(int argc, char** argv, std::span<const Case> cases);
[[nodiscard]] int test_main(int argc, char** argv, std::span<const Case> cases,
                            const RunnerSettings& settings);

}  // namespace vesk::harness
