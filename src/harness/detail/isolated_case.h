// SPDX-License-Identifier: MIT
// File: harness/detail/isolated_case.h
//
// The runner's side of one case in a child process (--isolate), apart from the system
// calls: what comes on the child's result pipe and its standard output and error, kept
// as the case's output (capture on) or passed on line by line (capture off), and the
// result made of it when the process has ended. Each platform's process executor
// starts, watches and stops the process, and feeds one of these.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <vesk/harness/case.h>
#include <vesk/harness/reporter.h>
#include "detail/case_execution.h"
#include "detail/executor.h"

namespace vesk::harness::detail {

// A child's pipes, by what each stands for in the child.
enum Stream : std::uint8_t { kResult, kOut, kErr };

// How the child's process ended, in the system's terms.
struct ProcessEnd {
  bool timed_out = false;          // the runner stopped it at its time limit
  std::optional<int> exit_status;  // it exited with this status
  std::string killed_by;           // or it was ended by this: "signal 11 (SIGSEGV)"
};

// "1.5s", as a time limit is written in a note.
std::string seconds_text(std::chrono::milliseconds ms);

class IsolatedCase {
 public:
  IsolatedCase(std::size_t index, const Case& test_case, const ExecutionContext& context)
      : index_(index), case_(&test_case), context_(&context), started_(Clock::now()) {}

  std::size_t index() const { return index_; }
  Clock::time_point started() const { return started_; }

  // Bytes that came on pipe `s`, in the order they came.
  void take(Stream s, std::string_view bytes);

  // The case's result once its process has ended as `end` says and every pipe has
  // been read; `timeout` is the run's time limit.
  void finish(const ProcessEnd& end, std::optional<std::chrono::milliseconds> timeout,
              CaseResult& r);

 private:
  void pass_on(Stream s, bool at_end);

  std::size_t index_;
  const Case* case_;
  const ExecutionContext* context_;
  Clock::time_point started_;
  std::string results_;   // from the result pipe, what is not taken as output yet
  std::string captured_;  // capture on: out(), descriptors 1 and 2 as they came
  CapturedStreams streams_;
  std::array<std::string, 3> partial_;  // capture off: the line begun on kOut and kErr
};

}  // namespace vesk::harness::detail
