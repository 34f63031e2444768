// SPDX-License-Identifier: MIT
// The default format: one line per case, "test NAME ... OUTCOME".
#include <memory>
#include <string>

#include "detail/console_sections.h"
#include "detail/reporter.h"
#include "detail/text.h"

namespace vesk::harness::detail {
namespace {

// Writes a readable line for each case, then leaves the closing sections and the summary to the
// shared console helpers. The one-worker setting decides who writes the start of a line:
// case_started does so when cases run singly, and case_finished does so otherwise. Both must test
// the same setting, or the name would be missing or printed twice.
class PrettyReporter final : public Reporter {
 public:
  PrettyReporter(Console& console, const ReporterSettings& settings)
      : console_(console), settings_(settings) {}

  void list_case(const Case& c) override { console_.write(std::string(c.name) + ": test\n"); }

  void list_finished(std::size_t listed) override {
    console_.write((listed > 0 ? "\n" : "") + count_of_tests(listed) + ", 0 benchmarks\n");
  }

  void run_started(const RunStart& run) override {
    console_.write(running_line(run.cases.size(), settings_));
  }

  // With one worker the line is begun now, so a hanging case shows its name.
  void case_started(const Case& c) override {
    if (settings_.one_worker) console_.write(line_start(c));
  }

  void case_long_running(const Case& c) override {
    // The runner sends this only with more than one worker, so it cannot break into a line that
    // case_started has left open.
    console_.write(long_running_line(c, settings_));
  }

  void case_finished(const CaseResult& r) override {
    // With several workers the whole line goes out in one write, so cases finishing in turn cannot
    // mix their names and outcomes.
    std::string line = settings_.one_worker ? std::string() : line_start(*r.test_case);
    switch (r.outcome) {
      case Outcome::Passed:
        line += painted("ok", Paint::Green, settings_.color);
        break;
      case Outcome::Failed:
        line += painted("FAILED", Paint::Red, settings_.color);
        if (r.time_exceeded) line += " (time limit exceeded)";
        if (r.timed_out) line += " (timed out)";
        break;
      case Outcome::Ignored:
        line += painted("ignored", Paint::Yellow, settings_.color);
        if (!r.message.empty()) line += ", " + r.message;
        break;
    }
    if (r.flaky) line += " (flaky)";
    if (settings_.report_time && r.outcome != Outcome::Ignored) {
      line += " <" + format_seconds(r.duration, 3) + "s>";
      // The warning is dropped once the hard limit is passed, since the line already says "(time
      // limit exceeded)".
      if (r.time_warning && !r.time_exceeded) line += " (over its warn limit)";
    }
    line += '\n';
    console_.write(line);
  }

  void run_finished(const RunSummary& summary) override {
    console_.write(closing_sections(summary, settings_));
  }

 private:
  static std::string line_start(const Case& c) { return "test " + std::string(c.name) + " ... "; }

  Console& console_;
  ReporterSettings settings_;
};

}  // namespace

std::unique_ptr<Reporter> make_pretty_reporter(Console& console, const ReporterSettings& settings) {
  return std::make_unique<PrettyReporter>(console, settings);
}

}  // namespace vesk::harness::detail
