// SPDX-License-Identifier: MIT
// File: vesk/harness/failure.h
//
// How a case fails. A Failure carries the message and the source location of the
// check that found it. A fatal check throws it (harness::fail), and only the runner
// catches it, on the case's own thread; a non-fatal check records it
// (harness::record_failure) and the case goes on, to fail when it ends.
//
// Example:
//   harness::fail("expected Setup, got " + rendered);            // ends the case
//   harness::record_failure("expected Setup, got " + rendered);  // the case goes on
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include <vesk/build_config.h>

namespace vesk::harness {

struct Failure {
  std::string message;
  std::source_location location;
  // Return addresses of the stack at the check, filled only when backtraces are
  // enabled (VESK_BACKTRACE=1 under the runner); the runner turns them into names.
  std::vector<void*> frames;
};

// Fails the running case with `message`, located at `where`.
[[noreturn]] void fail(std::string message,
                       std::source_location where = std::source_location::current());

// Records a failure of the running case and returns: the case goes on and fails when
// it ends, its failures reported in the order they were recorded. Where no case runs
// on this thread, see the harness README: on a thread the case started, the failure
// goes to that case when it is the only one running and to the end of the run
// otherwise; with no runner at all, the Failure is thrown as fail() throws it.
void record_failure(std::string message,
                    std::source_location where = std::source_location::current());

}  // namespace vesk::harness
