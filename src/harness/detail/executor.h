// SPDX-License-Identifier: MIT
// File: harness/detail/executor.h
//
// Where the cases of a run execute: on threads of the runner's own process (the
// default), or each in a child process of its own (--isolate). The runner decides what
// starts when and reports; an executor runs an execution and fills in its result.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/reporter.h>
#include "detail/case_execution.h"

namespace vesk::harness::detail {

using Clock = std::chrono::steady_clock;

class Executor {
 public:
  virtual ~Executor() = default;

  // Starts execution `index` (of the spans given at construction); its result is
  // written to its slot before wait() names it. False, with the reason in `error`, when
  // it could not start.
  virtual bool start(std::size_t index, std::string& error) = 0;

  // Waits until at least one execution has ended or `deadline` has passed, and puts
  // the indices of the ended ones into `finished` (none when the deadline came first).
  virtual void wait(Clock::time_point deadline, std::vector<std::size_t>& finished) = 0;
};

// Threads of this process, at most `most_at_once` at a time. `cases`, `results` and
// `context` must outlive the executor.
std::unique_ptr<Executor> make_thread_executor(std::span<const Case* const> cases,
                                               std::span<CaseResult> results,
                                               const ExecutionContext& context,
                                               std::size_t most_at_once);

struct ChildSettings {
  std::vector<std::string> args;  // the runner's command line, program first
  std::optional<std::chrono::milliseconds> timeout;
  std::chrono::milliseconds kill_grace{0};  // from the polite signal to the forceful one
};

// Child processes of this executable, one per execution.
std::unique_ptr<Executor> make_process_executor(std::span<const Case* const> cases,
                                                std::span<CaseResult> results,
                                                const ExecutionContext& context,
                                                ChildSettings settings);

}  // namespace vesk::harness::detail
