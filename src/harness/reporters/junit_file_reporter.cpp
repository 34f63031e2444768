// The JUnit document of --format junit, written to a file of the program's choosing,
// so a CI server gets its report while the console keeps its own format.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <vesk/harness/reporter.h>
#include "detail/console.h"
#include "detail/reporter.h"

namespace harness {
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
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      const int error = errno;
      error_ = "cannot open the JUnit report " + path_ + ": " + std::strerror(error) +
               " (os error " + std::to_string(error) + ")";
      return;
    }
    detail::ReporterSettings settings;
    settings.show_output = run.options != nullptr && run.options->show_output;
    file_.emplace(fd_);
    junit_ = detail::make_junit_reporter(*file_, settings);
    junit_->run_started(run);
  }

  void case_started(const Case& c) override {
    if (junit_) junit_->case_started(c);
  }
  void case_long_running(const Case& c) override {
    if (junit_) junit_->case_long_running(c);
  }
  void case_finished(const CaseResult& r) override {
    if (junit_) junit_->case_finished(r);
  }

  void run_finished(const RunSummary& summary) override {
    if (!junit_) return;
    junit_->run_finished(summary);
    if (file_->failed()) {
      error_ = "cannot write the JUnit report " + path_ + ": " + file_->error_text();
    }
    close_file();
  }

  std::optional<std::string> run_error() const override { return error_; }

 private:
  void close_file() {
    junit_.reset();
    file_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  int fd_ = -1;
  std::optional<detail::Console> file_;
  std::unique_ptr<Reporter> junit_;
  std::optional<std::string> error_;
};

}  // namespace

std::unique_ptr<Reporter> junit_file_reporter(std::string path) {
  return std::make_unique<JunitFileReporter>(std::move(path));
}

}  // namespace harness
