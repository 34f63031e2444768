// SPDX-License-Identifier: MIT
// File: harness/detail/case_execution.h
//
// Runs one case on the calling thread (a worker of its own) and turns whatever the
// case did into a CaseResult: returning, returning a status, raising a Failure, or
// throwing anything else. Nothing a case throws escapes.
#pragma once

#include <atomic>
#include <ostream>
#include <string_view>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>
#include "detail/console.h"
#include "detail/reporter.h"

namespace vesk::harness::detail {

struct ExecutionContext {
  const Options* options = nullptr;
  Console* out = nullptr;  // standard output, for a case's lines when capture is off
  Console* err = nullptr;  // standard error, for failure reports when capture is off
  // Set by the first failure report of the process, which alone carries the
  // backtrace hint.
  std::atomic<bool>* backtrace_hint_given = nullptr;
  // In a child process (--isolate): where captured output goes as it is written, so a
  // crash loses none of it, and where to say that the hint is due instead of adding
  // it (the runner's process knows which failure is the first).
  std::ostream* capture_stream = nullptr;
  bool* hint_due = nullptr;
  // No other case runs in this process meanwhile (one worker, or a child process): the
  // failures recorded off the case's thread while it ran are the case's.
  bool sole_case = false;
};

// The line after the first reported failure of a run that tells how to get a backtrace.
inline constexpr std::string_view kBacktraceHint =
    "note: run with `VESK_BACKTRACE=1` environment variable to display a backtrace of the "
    "failing check\n";

// Names the calling thread after the case (the system keeps at most 15 bytes).
void name_current_thread(std::string_view name);

CaseResult execute_case(const Case& c, const ExecutionContext& context);

}  // namespace vesk::harness::detail
