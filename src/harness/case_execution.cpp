// SPDX-License-Identifier: MIT
#include "detail/case_execution.h"

#include <cxxabi.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

#include <vesk/harness/failure.h>
#include "detail/backtrace.h"
#include "detail/capture.h"
#include "detail/text.h"

namespace vesk::harness::detail {
namespace {

// How a case ended, before expected failures and time limits are applied.
struct Raised {
  std::string message;
  std::string report;       // what goes into the captured output
  bool from_check = false;  // a Failure without a backtrace: the hint may follow
  std::optional<std::source_location> location = std::nullopt;  // of the failing check
};

std::string type_name(const std::type_info* type) {
  if (type == nullptr) return "an unknown type";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(type->name());
}

std::string thread_line(const Case& c) {
  return "\nthread '" + std::string(c.name) + "' (" + std::to_string(::gettid()) + ")";
}

std::string location_text(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line()) + ":" +
         std::to_string(where.column());
}

std::optional<Raised> run_guarded(const Case& c) {
  try {
    if (auto status_message = call_case(c)) {
      return Raised{*status_message, "note: " + *status_message + "\n"};
    }
    return std::nullopt;
  } catch (const Failure& f) {
    std::string report =
        thread_line(c) + " failed at " + location_text(f.location) + ":\n" + f.message + "\n";
    if (!f.frames.empty()) report += format_backtrace(f.frames);
    return Raised{f.message, std::move(report), f.frames.empty(), f.location};
  } catch (const std::exception& e) {
    const std::string type = type_name(abi::__cxa_current_exception_type());
    return Raised{e.what(), thread_line(c) + " failed with an exception of type " + type + ":\n" +
                                e.what() + "\n"};
  } catch (...) {
    const std::string type = type_name(abi::__cxa_current_exception_type());
    const std::string message = "the exception carries no message";
    return Raised{message, thread_line(c) + " failed with an exception of type " + type + ":\n" +
                               message + "\n"};
  }
}

const TimeThreshold& threshold_of(const Case& c, const Options& opts) {
  switch (c.kind) {
    case CaseKind::Unit:
      return opts.unit_time;
    case CaseKind::Doc:
      return opts.doc_time;
    case CaseKind::Integration:
      break;
  }
  return opts.integration_time;
}

}  // namespace

void name_current_thread(std::string_view name) {
  char buffer[16] = {};
  name.copy(buffer, sizeof buffer - 1);
  ::pthread_setname_np(::pthread_self(), buffer);
}

CaseResult execute_case(const Case& c, const ExecutionContext& context) {
  const Options& opts = *context.options;
  CaseResult result;
  result.test_case = &c;

  CaseOutput output;
  std::optional<ConsoleLineBuf> direct_buf;
  std::optional<std::ostream> direct;
  if (!opts.capture) {
    direct_buf.emplace(*context.out);
    direct.emplace(&*direct_buf);
    output.direct = &*direct;
  } else if (context.capture_stream != nullptr) {
    output.direct = context.capture_stream;
  }

  set_case_output(&output);
  const auto start = std::chrono::steady_clock::now();
  std::optional<Raised> raised = run_guarded(c);
  result.duration = std::chrono::steady_clock::now() - start;
  set_case_output(nullptr);
  if (direct_buf) direct_buf->flush_pending();

  std::string report = raised ? raised->report : std::string();
  result.outcome = raised ? Outcome::Failed : Outcome::Passed;
  if (raised) {
    result.message = raised->message;
    result.failure_location = raised->location;
  }

  const ExpectedFailure& expected = c.expected_failure;
  if (expected.kind != ExpectedFailure::Kind::None) {
    if (!raised) {
      result.outcome = Outcome::Failed;
      result.message = "test did not fail as expected";
      report += "note: " + result.message + "\n";
    } else if (expected.kind == ExpectedFailure::Kind::MessageContains &&
               raised->message.find(expected.text) == std::string::npos) {
      result.message = "the failure message did not contain the expected text";
      report += "note: " + result.message + "\n      failure message: \"" + raised->message +
                "\"\n expected substring: \"" + std::string(expected.text) + "\"\n";
    } else {
      result.outcome = Outcome::Passed;
      result.message.clear();
      result.failure_location.reset();
    }
  }

  const TimeThreshold& limit = threshold_of(c, opts);
  result.time_warning = opts.report_time && result.duration > limit.warn;
  if (opts.ensure_time && result.outcome == Outcome::Passed && result.duration > limit.critical) {
    result.outcome = Outcome::Failed;
    result.time_exceeded = true;
    result.message = "the test took " + format_seconds(result.duration, 3) +
                     "s, over its limit of " + format_seconds(limit.critical, 3) + "s";
    report += "note: " + result.message + "\n";
  }

  // Only a reported failure uses up the hint: one that was expected stays hidden.
  const bool hint =
      raised && raised->from_check && result.outcome == Outcome::Failed && !result.time_exceeded;
  if (context.hint_due != nullptr) {
    *context.hint_due = hint;
  } else if (hint && !context.backtrace_hint_given->exchange(true)) {
    report += kBacktraceHint;
  }

  if (opts.capture) {
    result.captured = output.buffer ? std::move(*output.buffer).str() + report : std::move(report);
  } else if (!report.empty()) {
    context.err->write(report);
  }
  return result;
}

}  // namespace vesk::harness::detail
