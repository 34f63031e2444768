// File: vesk/harness/runner.h
//
// The runner entry: reads the command line and environment, selects cases, then lists
// them, prints help, or runs them on worker threads and reports. Returns the process
// status: 0 when every selected case passed (and after help or listing), 101 when a
// case failed, an option was wrong, or standard output could not be written.
#pragma once

#include <chrono>
#include <span>

#include <vesk/harness/case.h>

namespace harness {

// Settings a test executable may change; the defaults are the documented behaviour.
struct RunnerSettings {
  // With several workers, a case running longer than this is announced once.
  std::chrono::seconds long_running_after{60};
};

// `cases` must be sorted by name (registered_cases() is).
int test_main(int argc, char** argv, std::span<const Case> cases);
int test_main(int argc, char** argv, std::span<const Case> cases, const RunnerSettings& settings);

}  // namespace harness
