// SPDX-License-Identifier: MIT
#include "detail/case_execution.h"

#include <cxxabi.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include <vesk/harness/failure.h>
#include <vesk/harness/skip.h>
#include "detail/backtrace.h"
#include "detail/capture.h"
#include "detail/recorded_failures.h"
#include "detail/text.h"
#include "platform/platform.h"

namespace vesk::harness::detail {
namespace {

// How a case ended, before expected failures and time limits are applied.
struct Raised {
  std::string message;
  std::string report;       // what goes into the captured output
  bool from_check = false;  // a Failure without a backtrace: the hint may follow
  std::optional<std::source_location> location = std::nullopt;  // of the failing check
  bool skipped = false;  // harness::skip: `message` is the reason, and nothing failed
};

// Yields a readable name for an exception's type, falling back to the raw mangled name when
// demangling fails.
std::string type_name(const std::type_info* type) {
  if (type == nullptr) return "an unknown type";
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it has to be released with free rather than
  // delete.
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(type->name());
}

// The id is that of the calling thread, so this must run on the case's own thread for the report
// to name the right one.
std::string thread_line(const Case& c) {
  return "\nthread '" + std::string(c.name) + "' (" + std::to_string(platform::thread_id()) + ")";
}

std::string location_text(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line()) + ":" +
         std::to_string(where.column());
}

std::string failure_report(const Case& c, const Failure& f) {
  std::string report =
      thread_line(c) + " failed at " + location_text(f.location) + ":\n" + f.message + "\n";
  if (!f.frames.empty()) report += format_backtrace(f.frames);
  return report;
}

// Turns each way the case can end into a value: nullopt for a pass, otherwise a Raised. Handlers
// are tried in order, so Failure and Skip are matched before the general exception handlers, which
// have only a type name and perhaps a message to report.
std::optional<Raised> run_guarded(const Case& c) {
  try {
    if (auto status_message = call_case(c)) {
      // A bad status has no source position and no failing check, so location stays empty and
      // from_check false.
      return Raised{*status_message, "note: " + *status_message + "\n"};
    }
    return std::nullopt;
  } catch (const Failure& f) {
    // Empty frames mean that no backtrace was taken, which is when the hint is of use.
    return Raised{f.message, failure_report(c, f), f.frames.empty(), f.location};
  } catch (const Skip& s) {
    return Raised{s.reason, {}, false, std::nullopt, true};
  } catch (const std::exception& e) {
    // Gives the dynamic type of the exception, not std::exception, and works only while the
    // handler is active.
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

// Returns a reference into `opts`, so the options must outlive its use. Integration leaves the
// switch to share the final return, which also covers a value outside the enum.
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

// The failures the case recorded come first, in order, each its own report; how the
// case ended (a fatal failure, an exception) comes last. A skip after a recorded
// failure counts for nothing: the case failed.
std::optional<Raised> with_recorded(const Case& c, std::optional<Raised> raised,
                                    const std::vector<Failure>& recorded) {
  // With nothing recorded the ending passes through untouched, a skip included.
  if (recorded.empty()) return raised;
  Raised all;
  // The first recorded failure gives the location, even if a fatal one follows.
  all.location = recorded.front().location;
  for (const Failure& f : recorded) {
    // Messages are joined by a blank line: recorded "a" and "b" followed by a fatal "c" give
    // "a\n\nb\n\nc".
    if (!all.message.empty()) all.message += "\n\n";
    all.message += f.message;
    all.report += failure_report(c, f);
    all.from_check = all.from_check || f.frames.empty();
  }
  if (raised && !raised->skipped) {
    all.message += "\n\n" + raised->message;
    all.report += raised->report;
    all.from_check = all.from_check || raised->from_check;
  }
  return all;
}

}  // namespace

void name_current_thread(std::string_view name) {
  platform::name_thread(name);
}

// Runs the case with the thread's output and failure list pointed at locals, then settles the
// outcome in a fixed order: recorded failures are merged, a skip returns early, the expected
// failure is applied, then the time limit, and last the hint and the report.
CaseResult execute_case(const Case& c, const ExecutionContext& context) {
  const Options& opts = *context.options;
  CaseResult result;
  result.test_case = &c;

  CaseOutput output;
  // Declared before the stream that uses it, so that it is destroyed after it.
  std::optional<ConsoleLineBuf> direct_buf;
  std::optional<std::ostream> direct;
  if (!opts.capture) {
    direct_buf.emplace(*context.out);
    direct.emplace(&*direct_buf);
    output.direct = &*direct;
  } else if (context.capture_stream != nullptr) {
    output.direct = context.capture_stream;
  }

  std::vector<Failure> recorded;
  // Both hooks point at locals of this function, so they must be cleared before it returns.
  // run_guarded lets no exception of the case out, so the clearing below is reached.
  set_case_output(&output);
  set_case_failures(&recorded);
  const auto start = std::chrono::steady_clock::now();
  std::optional<Raised> raised = run_guarded(c);
  // Taken right after the case ends, so merging and reporting do not count towards its time.
  result.duration = std::chrono::steady_clock::now() - start;
  set_case_failures(nullptr);
  set_case_output(nullptr);
  // Writes out what the case left pending before any report goes to standard error.
  if (direct_buf) direct_buf->flush_pending();
  // With other cases running at the same time, a stray failure could belong to any of them, so it
  // is claimed only here.
  if (context.sole_case) {
    for (Failure& f : take_stray_failures()) recorded.push_back(std::move(f));
  }
  raised = with_recorded(c, std::move(raised), recorded);

  // Returns before the expected failure and the time limits are looked at: a skipped case that was
  // expected to fail is ignored, not failed.
  if (raised && raised->skipped) {
    result.outcome = Outcome::Ignored;
    result.message = std::move(raised->message);
    if (opts.capture) {
      // The buffer exists only if the case asked for its output stream while no direct stream was
      // set; otherwise the text is empty.
      result.captured = output.buffer ? std::move(*output.buffer).str() : std::string();
    }
    if (context.hint_due != nullptr) *context.hint_due = false;
    return result;
  }

  std::string report = raised ? raised->report : std::string();
  result.outcome = raised ? Outcome::Failed : Outcome::Passed;
  if (raised) {
    result.message = raised->message;
    result.failure_location = raised->location;
  }

  const ExpectedFailure& expected = c.expected_failure;
  if (expected.kind != ExpectedFailure::Kind::None) {
    // Here a clean return is the failure, and there is no check whose location could be given.
    if (!raised) {
      result.outcome = Outcome::Failed;
      result.message = "test did not fail as expected";
      report += "note: " + result.message + "\n";
    } else if (expected.kind == ExpectedFailure::Kind::MessageContains &&
               raised->message.find(expected.text) == std::string::npos) {
      // The outcome is still Failed from above, and the location of the actual failure is kept.
      result.message = "the failure message did not contain the expected text";
      report += "note: " + result.message + "\n      failure message: \"" + raised->message +
                "\"\n expected substring: \"" + std::string(expected.text) + "\"\n";
    } else {
      // The failure was the wanted one, so its message and location are dropped from the result.
      result.outcome = Outcome::Passed;
      result.message.clear();
      result.failure_location.reset();
    }
  }

  const TimeThreshold& limit = threshold_of(c, opts);
  // Independent of the outcome, so a failed case can carry the warning too. A duration equal to
  // the limit is still within it.
  result.time_warning = opts.report_time && result.duration > limit.warn;
  // Only a case that passed so far can fail on time, so an earlier failure keeps its own message.
  // A case that failed as expected counts as passed here.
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
    // exchange returns the old value, so among cases finishing at once just one sees false and
    // adds the hint. The flag is left alone when no hint is due.
    report += kBacktraceHint;
  }

  // The report follows the case's own output. When that output went to capture_stream, the buffer
  // was never made and the report stands alone.
  if (opts.capture) {
    result.captured = output.buffer ? std::move(*output.buffer).str() + report : std::move(report);
  } else if (!report.empty()) {
    context.err->write(report);
  }
  return result;
}

}  // namespace vesk::harness::detail
