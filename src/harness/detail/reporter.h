// SPDX-License-Identifier: MIT
// File: harness/detail/reporter.h
//
// The report formats behind the public Reporter interface (harness/reporter.h): the
// runner core sends events in order from one thread and knows no layout; a console
// format writes through the Console it is given, with settings (colour, one worker)
// that stay private.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>
#include <vesk/harness/reporter.h>
#include "detail/console.h"

namespace vesk::harness::detail {

struct ReporterSettings {
  bool color = false;
  bool one_worker = true;  // one worker: the pretty line is begun when a case starts
  bool show_output = false;
  bool report_time = false;
  bool retries = false;  // --retries: flaky results are counted and shown
  std::uint64_t long_running_seconds = 60;
  std::optional<std::uint64_t> shuffle_seed;
};

std::unique_ptr<Reporter> make_pretty_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_terse_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_json_reporter(Console& console, const ReporterSettings& settings);
std::unique_ptr<Reporter> make_junit_reporter(Console& console, const ReporterSettings& settings);

// The whole JUnit XML document of a finished run; captured output of passed cases is
// included with `show_output`.
std::string junit_document(const RunSummary& summary, bool show_output);

std::unique_ptr<Reporter> make_reporter(Format format, Console& console,
                                        const ReporterSettings& settings);

// The deprecated --logfile: one line per outcome ("ok NAME", "failed NAME",
// "ignored NAME"), flushed as each case finishes. Opened (emptied) here; nothing when
// the file cannot be opened.
std::unique_ptr<Reporter> open_logfile_reporter(const std::string& path);

// Hands every event to each reporter in turn, in the order given.
class ReporterFan final : public Reporter {
 public:
  explicit ReporterFan(std::vector<Reporter*> reporters) : reporters_(std::move(reporters)) {}

  void list_case(const Case& c) override;
  void list_finished(std::size_t listed) override;
  void run_started(const RunStart& run) override;
  void case_started(const Case& c) override;
  void case_long_running(const Case& c) override;
  void case_finished(const CaseResult& result) override;
  void run_finished(const RunSummary& summary) override;
  // The first reporter's error.
  std::optional<std::string> run_error() const override;

 private:
  std::vector<Reporter*> reporters_;
};

}  // namespace vesk::harness::detail
