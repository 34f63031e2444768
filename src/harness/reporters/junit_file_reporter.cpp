// SPDX-License-Identifier: MIT
// The JUnit document of --format junit, written to a file of the program's choosing,
// so a CI server gets its report while the console keeps its own format.
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include <vesk/harness/reporter.h>
#include "detail/console.h"
#include "detail/reporter.h"
#include "platform/platform.h"

namespace vesk::harness {
namespace {

class JunitFileReporter final : public Reporter {
 public:
  explicit JunitFileReporter(std::string path) : path_(std::move(path)) {}
  JunitFileReporter(const JunitFileReporter&) = delete;
  JunitFileReporter& operator=(const JunitFileReporter&) = delete;
  ~JunitFileReporter() override { close_file(); }

  // Opened here rather than at construction, so --help and --list leave the file alone.
  void run_started(const RunStart& run) override {
    close_file();
    error_.reset();
    show_output_ = run.options != nullptr && run.options->show_output;
    fd_ = platform::open_for_writing(path_, true);
    if (fd_ < 0) {
      const int error = errno;
      error_ = "cannot open the JUnit report " + path_ + ": " + detail::os_error_text(error);
    }
  }

  void run_finished(const RunSummary& summary) override {
    if (fd_ < 0) return;
    detail::Console file(fd_);
    file.write(detail::junit_document(summary, show_output_));
    if (file.failed()) {
      error_ = "cannot write the JUnit report " + path_ + ": " + file.error_text();
    }
    close_file();
  }

  std::optional<std::string> run_error() const override { return error_; }

 private:
  void close_file() {
    if (fd_ >= 0) platform::close_file(fd_);
    fd_ = -1;
  }

  std::string path_;
  int fd_ = -1;
  bool show_output_ = false;
  std::optional<std::string> error_;
};

}  // namespace

std::unique_ptr<Reporter> junit_file_reporter(std::string path) {
  return std::make_unique<JunitFileReporter>(std::move(path));
}

}  // namespace vesk::harness
