// SPDX-License-Identifier: MIT
// The deprecated --logfile: a plain list of outcomes, one line per case as it finishes.
#include <fstream>
#include <memory>
#include <string>

#include "detail/reporter.h"

namespace vesk::harness::detail {
namespace {

class LogfileReporter final : public Reporter {
 public:
  explicit LogfileReporter(std::ofstream log) : log_(std::move(log)) {}

  // Flushed at once, so the file is complete up to the last finished case even if the
  // process dies.
  void case_finished(const CaseResult& r) override {
    static constexpr const char* kWords[] = {"ok", "failed", "ignored"};
    log_ << kWords[static_cast<int>(r.outcome)] << ' ' << r.test_case->name << '\n' << std::flush;
  }

 private:
  std::ofstream log_;
};

}  // namespace

std::unique_ptr<Reporter> open_logfile_reporter(const std::string& path) {
  std::ofstream log(path, std::ios::out | std::ios::trunc);
  if (!log) return nullptr;
  return std::make_unique<LogfileReporter>(std::move(log));
}

}  // namespace vesk::harness::detail
