// SPDX-License-Identifier: MIT
// File: tests/config/run_record_test.cpp
//
// config::run_record: the settings file the program's --config option names, on the line
// or in its environment variable, gives what the line leaves out; a file that cannot be
// used is an error shown as a parse error is, and the program's function is not called.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/config/run_record.h>
#include "environment.h"

namespace {

namespace cmdline = vesk::cmdline;
using cmdline::field;

// The member initializer of limit is what a run without any source ends with, so a result of 20
// means that neither the line nor a file set it.
struct Tool {
  std::uint64_t limit = 20;
  // Carries the value together with its origin, which lets the test tell a path named on the line
  // from one named by the environment.
  cmdline::WithOrigin<std::optional<std::string>> config;
  static constexpr auto vesk_command = cmdline::CommandInfo("tool");
  static constexpr auto vesk_fields = std::tuple{
      field(&Tool::limit, "--limit <N>", "At most N"),
      field(&Tool::config, "--config <FILE>", "Settings").env("VESK_RUN_RECORD_CONFIG"),
  };
};

struct Outcome {
  int status;
  std::string err;
  std::optional<Tool> used;
};

// Runs the program once in this process and gathers the exit status, the text on stderr and the
// record. The record stays empty unless the program's function was called, which is how the tests
// know whether it was.
Outcome run(std::vector<const char*> argv, std::string_view config_id = "config") {
  Outcome o{};
  testing::internal::CaptureStderr();
  o.status = vesk::config::run_record<Tool>(static_cast<int>(argv.size()), argv.data(),
                                            vesk::config::RunOptions().config(config_id),
                                            [&](const Tool& tool) { o.used = tool; });
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

// Replaces a file of that name left by an earlier run. The stream is closed at the end of its
// statement, so the text is complete before the path is returned.
std::string file(const char* name, const char* text) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(ConfigRunRecord, TheFileTheLineOrTheEnvironmentNamesGivesWhatTheLineLeavesOut) {
  const std::string good = file("vesk-run-record-good.toml", "limit = 5\n");
  struct Row {
    std::vector<const char*> argv;
    const char* env;  // VESK_RUN_RECORD_CONFIG, or none
    std::uint64_t limit;
    cmdline::ValueOrigin config_origin;
  } rows[] = {
      {{"tool"}, nullptr, 20, cmdline::ValueOrigin::None},
      {{"tool", "--config", good.c_str()}, nullptr, 5, cmdline::ValueOrigin::CommandLine},
      {{"tool", "--config", good.c_str(), "--limit", "7"},
       nullptr,
       7,
       cmdline::ValueOrigin::CommandLine},
      {{"tool"}, good.c_str(), 5, cmdline::ValueOrigin::Environment},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.argv));
    // The variable is set for this one run and cleared right after it, before any check can leave
    // the test.
    if (row.env != nullptr) vesk_test::set_env("VESK_RUN_RECORD_CONFIG", row.env);
    const Outcome o = run(row.argv);
    vesk_test::unset_env("VESK_RUN_RECORD_CONFIG");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    ASSERT_TRUE(o.used);
    EXPECT_EQ(o.used->limit, row.limit);
    EXPECT_EQ(o.used->config.origin, row.config_origin);
  }
  // Without a config id no file is read, even one the line names.
  const Outcome o = run({"tool", "--config", good.c_str()}, "");
  ASSERT_TRUE(o.used);
  EXPECT_EQ(o.used->limit, 20u);
}

TEST(ConfigRunRecord, AFileThatCannotBeUsedIsAnErrorAndTheProgramIsNotCalled) {
  const std::string typo = file("vesk-run-record-typo.toml", "limt = 5\n");
  const std::string missing =
      (std::filesystem::temp_directory_path() / "vesk-run-record-none.toml").string();
  // A leftover from an earlier run would make this path readable and the case pointless.
  std::filesystem::remove(missing);
  for (const std::string& path : {typo, missing}) {
    SCOPED_TRACE(path);
    const Outcome o = run({"tool", "--config", path.c_str()});
    EXPECT_EQ(o.status, 2);
    EXPECT_FALSE(o.used);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the prefix.
    EXPECT_EQ(o.err.rfind("error: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(path), std::string::npos) << o.err;
  }
  // Tool has no argument with the id settings. This is refused with the same status as a bad file,
  // though no file is named at all.
  const Outcome o = run({"tool"}, "settings");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("'settings'"), std::string::npos) << o.err;
}

}  // namespace
