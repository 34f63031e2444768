// SPDX-License-Identifier: MIT
// The terse format: one mark per case, failures on lines of their own, and a progress
// note closing every line of 87 marks. An ignored case is an `i`; the reasons given
// for ignoring cases are listed before the summary, the one place they have.
#include <memory>
#include <string>

#include "detail/console_sections.h"
#include "detail/reporter.h"

namespace vesk::harness::detail {
namespace {

constexpr std::size_t kMarksPerLine = 87;

class TerseReporter final : public Reporter {
 public:
  TerseReporter(Console& console, const ReporterSettings& settings)
      : console_(console), settings_(settings) {}

  void list_case(const Case& c) override { console_.write(std::string(c.name) + ": test\n"); }

  void run_started(const RunStart& run) override {
    total_ = run.cases.size();
    console_.write(running_line(run.cases.size(), settings_));
  }

  void case_long_running(const Case& c) override {
    // The open line of marks is ended first, so the notice starts in the first column.
    console_.write(close_line() + long_running_line(c, settings_));
  }

  void case_finished(const CaseResult& r) override {
    std::string text;
    if (r.outcome == Outcome::Failed) {
      // close_line runs before reported_ goes up, so its note leaves this failure out: ten marks
      // and then a failure among 100 cases print " 10/100" and then the failure.
      text = close_line() + std::string(r.test_case->name) + " --- " +
             painted("FAILED", Paint::Red, settings_.color) + "\n";
      ++reported_;
    } else {
      text = r.outcome == Outcome::Passed ? painted(".", Paint::Green, settings_.color)
                                          : painted("i", Paint::Yellow, settings_.color);
      ++reported_;
      // reported_ already includes this mark, so a full first line without failures among 200
      // cases ends in " 87/200".
      if (++marks_on_line_ == kMarksPerLine) text += close_line();
    }
    console_.write(text);
  }

  void run_finished(const RunSummary& summary) override {
    std::string text = marks_on_line_ > 0 ? "\n" : "";
    marks_on_line_ = 0;
    console_.write(text + closing_sections(summary, settings_, IgnoredReasons::Listed));
  }

 private:
  // The progress note that ends a line of marks; nothing when the line is empty.
  std::string close_line() {
    if (marks_on_line_ == 0) return {};
    marks_on_line_ = 0;
    return " " + std::to_string(reported_) + "/" + std::to_string(total_) + "\n";
  }

  Console& console_;
  ReporterSettings settings_;
  std::size_t total_ = 0;
  std::size_t reported_ = 0;
  std::size_t marks_on_line_ = 0;
};

}  // namespace

std::unique_ptr<Reporter> make_terse_reporter(Console& console, const ReporterSettings& settings) {
  return std::make_unique<TerseReporter>(console, settings);
}

}  // namespace vesk::harness::detail
