// SPDX-License-Identifier: MIT
// What the end-to-end tests of the runner share: a folder of their own for the files a
// run leaves, and readers that say whether a report is whole (a JUnit document against
// the schema CI servers read, JSON lines through a JSON parser).
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include "child_process.h"

namespace harness_tests {

// A fresh folder for a test's files, removed at the end of the test.
class StateDir {
 public:
  StateDir() {
    path_ = ::testing::TempDir() + "harness_state_" + std::to_string(::getpid()) + "_" +
            std::to_string(next_++);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~StateDir() { std::filesystem::remove_all(path_); }
  StateDir(const StateDir&) = delete;
  StateDir& operator=(const StateDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  static inline std::atomic<int> next_ = 0;
  std::string path_;
};

// Validates a JUnit document against the schema; empty when it is valid.
// (Without xmllint at configure time the build leaves this check out, and says so.)
inline std::string schema_errors([[maybe_unused]] const std::string& xml,
                                 [[maybe_unused]] const StateDir& state) {
#ifdef VESK_XMLLINT
  const std::string path = state.file("report.xml");
  std::ofstream(path) << xml;
  const auto lint =
      test_support::run_child(VESK_XMLLINT, {"--noout", "--schema", HARNESS_JUNIT_SCHEMA, path});
  return lint.status == 0 ? std::string() : lint.err + "in:\n" + xml;
#else
  return {};
#endif
}

// Every line a JSON object, read back by a JSON parser; empty when they all are.
// (Without python3 at configure time the build leaves this check out, and says so.)
inline std::string json_errors([[maybe_unused]] const std::string& lines,
                               [[maybe_unused]] const StateDir& state) {
#ifdef VESK_PYTHON3
  const std::string path = state.file("lines.json");
  std::ofstream(path) << lines;
  const auto check = test_support::run_child(
      VESK_PYTHON3, {"-c", "import json,sys\nfor l in open(sys.argv[1]): json.loads(l)\n", path});
  return check.status == 0 ? std::string() : check.err;
#else
  return {};
#endif
}

}  // namespace harness_tests
