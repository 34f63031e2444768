// SPDX-License-Identifier: MIT
// File: harness/detail/recorded_failures.h
//
// Where the failures of non-fatal checks go. The runner points the case's thread at
// the case's own list for the case's lifetime (as it does with harness::out()). A check
// on another thread while the runner runs (one the case started) cannot know its case:
// its failure waits in a list of the process, which the runner hands to the case when
// that case is the only one running, or reports at the end of the run. Without a
// runner, a check has nothing to record into and throws its Failure.
#pragma once

#include <vector>

#include <vesk/harness/failure.h>

namespace vesk::harness::detail {

// Sets where record_failure on this thread appends; nullptr: no case runs here.
void set_case_failures(std::vector<Failure>* failures) noexcept;

// On while a runner runs cases in this process.
void set_runner_active(bool active) noexcept;

// The failures recorded so far off the threads of cases, in order; the list is then
// empty.
std::vector<Failure> take_stray_failures();

// A Failure located at `where`, with the stack's frames above the caller's caller when
// backtraces are on.
Failure make_failure(std::string message, std::source_location where);

}  // namespace vesk::harness::detail
