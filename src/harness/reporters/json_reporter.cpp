// SPDX-License-Identifier: MIT
// One JSON object per line (schema in the harness README): suite and test events,
// with the captured output of failures (and of successes with --show-output).
#include <memory>
#include <string>

#include <vesk/text/escape.h>
#include "detail/reporter.h"
#include "detail/text.h"

namespace vesk::harness::detail {
namespace {

// Turns the events of a listing or a run into JSON objects, each sent to the console in a single
// write that ends in a newline. A listing gives one object per case and then a total, which relies
// on the ignored cases counted along the way. A run gives a start event, events for the cases as
// they start, run long or finish, and a closing event with the counts. Text that varies, such as
// names, messages and output, goes through one quoting helper, while numbers and booleans are
// written bare.
std::string quoted(std::string_view text) {
  return "\"" + vesk::text::escaped(text, vesk::text::kJsonString) + "\"";
}

class JsonReporter final : public Reporter {
 public:
  JsonReporter(Console& console, const ReporterSettings& settings)
      : console_(console), settings_(settings) {}

  void list_case(const Case& c) override {
    // Counted here because list_finished is told only how many cases were listed, so it must come
    // after the last of these calls.
    if (c.ignored) ++listed_ignored_;
    console_.write(R"({"type":"test","event":"discovered","name":)" + quoted(c.name) +
                   R"(,"ignore":)" + (c.ignored ? "true" : "false") + R"(,"source_path":)" +
                   quoted(c.source_file) + R"(,"start_line":)" + std::to_string(c.start_line) +
                   R"(,"start_col":)" + std::to_string(c.start_column) + R"(,"end_line":)" +
                   std::to_string(c.end_line) + R"(,"end_col":)" + std::to_string(c.end_column) +
                   "}\n");
  }

  void list_finished(std::size_t listed) override {
    console_.write(R"({"type":"suite","event":"completed","tests":)" + std::to_string(listed) +
                   R"(,"benchmarks":0,"ignored":)" + std::to_string(listed_ignored_) + "}\n");
  }

  void run_started(const RunStart& run) override {
    std::string line =
        R"({"type":"suite","event":"started","test_count":)" + std::to_string(run.cases.size());
    // The key is left out when the run is not shuffled, rather than written as null.
    if (settings_.shuffle_seed)
      line += R"(,"shuffle_seed":)" + std::to_string(*settings_.shuffle_seed);
    console_.write(line + "}\n");
  }

  void case_started(const Case& c) override {
    console_.write(R"({"type":"test","event":"started","name":)" + quoted(c.name) + "}\n");
  }

  // This "timeout" is only a notice that the case is still running. A case that was stopped for
  // its time arrives later as a "failed" event with the reason "timed out".
  void case_long_running(const Case& c) override {
    console_.write(R"({"type":"test","event":"timeout","name":)" + quoted(c.name) + "}\n");
  }

  void case_finished(const CaseResult& r) override {
    std::string line = R"({"type":"test","name":)" + quoted(r.test_case->name) + R"(,"event":)";
    switch (r.outcome) {
      case Outcome::Passed:
        line += "\"ok\"";
        break;
      case Outcome::Failed:
        line += "\"failed\"";
        break;
      case Outcome::Ignored:
        line += "\"ignored\"";
        break;
    }
    // Failed results add their message further down, so the two branches never write the key
    // twice.
    if (r.outcome == Outcome::Ignored && !r.message.empty()) {
      line += R"(,"message":)" + quoted(r.message);
    }
    // An ignored case did not run, so it has no time to give. The value is a bare JSON number,
    // without the "s" that the console formats add.
    if (settings_.report_time && r.outcome != Outcome::Ignored) {
      line += R"(,"exec_time":)" + format_seconds(r.duration, 9);
    }
    if (r.outcome == Outcome::Failed) {
      line += R"(,"message":)" + quoted(r.message);
      if (r.time_exceeded) line += R"(,"reason":"time limit exceeded")";
      if (r.timed_out) line += R"(,"reason":"timed out")";
      if (r.crashed) line += R"(,"reason":"crashed")";
    }
    if (settings_.retries && r.outcome != Outcome::Ignored) {
      // Counts the final attempt along with the failed ones before it: one failure and then a pass
      // give "attempts":2 and "flaky":true.
      line += R"(,"attempts":)" + std::to_string(r.failed_attempts.size() + 1) + R"(,"flaky":)" +
              (r.flaky ? "true" : "false");
    }
    // A failure carries its output whatever the settings; a pass does so only on request, and an
    // ignored case never does.
    const bool show =
        r.outcome == Outcome::Failed || (r.outcome == Outcome::Passed && settings_.show_output);
    if (show && !r.captured.empty()) line += R"(,"stdout":)" + quoted(r.captured);
    console_.write(line + "}\n");
  }

  void run_finished(const RunSummary& s) override {
    // The event is decided by the failed count alone, and the flaky key appears only when retries
    // are on, as in the per-case events.
    console_.write(
        R"({"type":"suite","event":)" + std::string(s.failed == 0 ? "\"ok\"" : "\"failed\"") +
        R"(,"passed":)" + std::to_string(s.passed) + R"(,"failed":)" + std::to_string(s.failed) +
        R"(,"ignored":)" + std::to_string(s.ignored) + R"(,"measured":)" +
        std::to_string(s.measured) + R"(,"filtered_out":)" + std::to_string(s.filtered_out) +
        (settings_.retries ? R"(,"flaky":)" + std::to_string(s.flaky) : std::string()) +
        R"(,"exec_time":)" + format_seconds(s.elapsed, 9) + "}\n");
  }

 private:
  // Held by reference, so the console must outlive the reporter; the settings are copied.
  Console& console_;
  ReporterSettings settings_;
  std::size_t listed_ignored_ = 0;
};

}  // namespace

std::unique_ptr<Reporter> make_json_reporter(Console& console, const ReporterSettings& settings) {
  return std::make_unique<JsonReporter>(console, settings);
}

}  // namespace vesk::harness::detail
