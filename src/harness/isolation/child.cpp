// SPDX-License-Identifier: MIT
// The child's side of --isolate: one case, run on the main thread of a fresh process,
// its output and result sent back to the runner that started it. Descriptors 1 and 2
// are pipes to the runner as well, which keeps or passes on what comes on them.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <string>

#include "detail/case_execution.h"
#include "detail/child_protocol.h"
#include "detail/console.h"
#include "platform/platform.h"

namespace vesk::harness::detail {
namespace {

constexpr int kFailureStatus = 101;
constexpr int kStdout = 1;
constexpr int kStderr = 2;

bool write_all(int fd, std::string_view bytes) {
  return platform::write_all(fd, bytes) == 0;
}

// harness::out() of the case: each write goes to the runner at once as an output
// record, so what was written before a crash is kept.
class RecordBuf final : public std::streambuf {
 public:
  explicit RecordBuf(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return write_all(fd_, output_record(std::string_view(&c, 1))) ? ch : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return write_all(fd_, output_record(std::string_view(s, static_cast<std::size_t>(n)))) ? n : 0;
  }

 private:
  int fd_;
};

}  // namespace

int run_case_child(std::span<const Case> cases, std::string_view name, const Options& opts) {
  Console err(kStderr);
  const int result_fd = platform::inherited_pipe(kResultFd, kResultHandleVariable);
  if (result_fd < 0) {
    err.write("error: " + std::string(kChildVariable) +
              " is set, but no runner waits for the result\n");
    return kFailureStatus;
  }
  const auto it =
      std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.name == name; });
  if (it == cases.end()) {
    err.write("error: no test is named '" + std::string(name) + "'\n");
    return kFailureStatus;
  }

  platform::prepare_case_process();
  Console out(kStdout);
  RecordBuf buf(result_fd);
  std::ostream capture(&buf);
  std::atomic<bool> hint_given{true};
  bool hint_due = false;
  ExecutionContext context;
  context.options = &opts;
  context.out = &out;
  context.err = &err;
  context.backtrace_hint_given = &hint_given;
  context.capture_stream = &capture;
  context.hint_due = &hint_due;
  context.sole_case = true;

  name_current_thread(it->name);
  const CaseResult r = execute_case(*it, context);
  // What the case left in a buffer reaches the runner before the result, which ends
  // the case's output.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  ChildReport report;
  report.outcome = r.outcome;
  report.time_exceeded = r.time_exceeded;
  report.time_warning = r.time_warning;
  report.hint_due = hint_due;
  report.duration = r.duration;
  report.message = r.message;
  report.report = r.captured;
  return write_all(result_fd, result_record(report)) ? 0 : kFailureStatus;
}

}  // namespace vesk::harness::detail
