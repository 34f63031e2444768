// SPDX-License-Identifier: MIT
// File: harness/detail/child_protocol.h
//
// How a case run in a child process (--isolate) reports back. The runner starts its own
// executable with kChildVariable naming the case and a pipe on kResultFd (on Windows,
// which has no descriptors to hand on, the pipe's handle in kResultHandleVariable); the child
// runs that one case and writes records to the pipe: the case's captured output as it
// is written (so a crash loses none of it), then one result. Each child has a pipe of
// its own, so nothing a case writes can stand for another case's result.
//
// A record: one type byte ('o' output, 'r' result), a 4-byte length, the payload.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>
#include <vesk/harness/reporter.h>

namespace vesk::harness::detail {

inline constexpr int kResultFd = 3;
inline constexpr const char* kChildVariable = "VESK_TEST_CASE_CHILD";
inline constexpr const char* kResultHandleVariable = "VESK_TEST_CASE_RESULT_HANDLE";

// Whether the environment entry NAME=VALUE goes on to a child: not the variables above,
// which the runner sets afresh for each child.
bool passed_to_child(std::string_view entry);
// The entry that names the child's case.
std::string child_case_entry(std::string_view name);

// What the child knows when its case has ended.
struct ChildReport {
  Outcome outcome = Outcome::Passed;
  bool time_exceeded = false;
  bool time_warning = false;
  bool hint_due = false;  // the failure may carry the backtrace hint, if it is the first
  std::chrono::nanoseconds duration{0};
  std::string message;
  std::string report;  // the failure report that follows the captured output
};

std::string output_record(std::string_view text);
std::string result_record(const ChildReport& report);

// What a child sent: its output, and its result when it got that far. `malformed` when
// the bytes are not a sequence of records (the rest is then ignored).
struct ChildMessages {
  std::string output;
  std::optional<ChildReport> result;
  bool malformed = false;
};
ChildMessages decode_child_messages(std::string_view bytes);

// For a reader that keeps the output in the order it arrives: appends the text of the
// whole output records at the front of `bytes` to `output` and returns the bytes they
// take. It stops at a record not yet whole and at any other record, which
// decode_child_messages reads when the child has ended.
std::size_t take_output_records(std::string_view bytes, std::string& output);

// Runs the case named `name` of `cases` in this process, which a runner started for it,
// and reports on kResultFd; returns the process status.
int run_case_child(std::span<const Case> cases, std::string_view name, const Options& opts);

}  // namespace vesk::harness::detail
