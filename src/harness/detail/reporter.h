// File: harness/detail/reporter.h
//
// The one interface behind which each report format lives. The runner core sends
// events in order from one thread and knows no layout; a reporter writes through the
// Console it is given. Pointers and views in the events stay valid until run end.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>
#include "detail/console.h"

namespace harness::detail {

enum class Outcome : std::uint8_t { passed, failed, ignored };

struct CaseResult {
  const Case* c = nullptr;
  Outcome outcome = Outcome::passed;
  bool time_exceeded = false;  // failed only because it ran past its critical limit
  bool time_warning = false;   // ran past its warn limit
  std::string captured;        // the case's capture buffer, failure report included
  std::string message;         // the failure message alone, for the structured formats
  std::chrono::nanoseconds duration{0};
};

struct RunSummary {
  std::size_t passed = 0;
  std::size_t failed = 0;
  std::size_t ignored = 0;
  std::size_t measured = 0;
  std::size_t filtered_out = 0;
  std::chrono::nanoseconds elapsed{0};
  std::vector<const CaseResult*> results;  // in the order the cases completed
};

struct ReporterSettings {
  bool color = false;
  bool one_worker = true;  // one worker: the pretty line is begun when a case starts
  bool show_output = false;
  bool report_time = false;
  std::uint64_t long_running_seconds = 60;
  std::optional<std::uint64_t> shuffle_seed;
};

class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void list_case(const Case& c) = 0;
  virtual void list_finished(std::size_t listed) = 0;

  virtual void run_started(std::size_t selected) = 0;
  virtual void case_started(const Case& c) = 0;
  virtual void case_long_running(const Case& c) = 0;
  virtual void case_finished(const CaseResult& result) = 0;
  virtual void run_finished(const RunSummary& summary) = 0;
};

std::unique_ptr<Reporter> make_pretty_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_terse_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_json_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_junit_reporter(Console& console, const ReporterSettings& settings);

std::unique_ptr<Reporter> make_reporter(Format format, Console& console,
                                        const ReporterSettings& settings);

}  // namespace harness::detail
