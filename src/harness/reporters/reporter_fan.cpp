// SPDX-License-Identifier: MIT
#include "detail/reporter.h"

namespace vesk::harness::detail {

// Passes each event on to several reporters, one after another in list order, so a run can feed
// the console and report files at once. The list holds plain pointers; the runner keeps the
// reporters alive while the fan is in use.
void ReporterFan::list_case(const Case& c) {
  for (Reporter* r : reporters_) r->list_case(c);
}

void ReporterFan::list_finished(std::size_t listed) {
  for (Reporter* r : reporters_) r->list_finished(listed);
}

void ReporterFan::run_started(const RunStart& run) {
  for (Reporter* r : reporters_) r->run_started(run);
}

void ReporterFan::case_started(const Case& c) {
  for (Reporter* r : reporters_) r->case_started(c);
}

void ReporterFan::case_long_running(const Case& c) {
  for (Reporter* r : reporters_) r->case_long_running(c);
}

void ReporterFan::case_finished(const CaseResult& result) {
  for (Reporter* r : reporters_) r->case_finished(result);
}

void ReporterFan::run_finished(const RunSummary& summary) {
  for (Reporter* r : reporters_) r->run_finished(summary);
}

std::optional<std::string> ReporterFan::run_error() const {
  for (const Reporter* r : reporters_) {
    // The first error in list order is returned and later reporters are not asked.
    if (auto error = r->run_error()) return error;
  }
  return std::nullopt;
}

}  // namespace vesk::harness::detail
