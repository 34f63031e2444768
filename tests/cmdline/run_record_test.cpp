// SPDX-License-Identifier: MIT
// File: tests/cmdline/run_record_test.cpp
//
// run_record, a program's main in one call: the program's function gets the record and
// gives the status; help, version and errors are printed where and how the engine prints
// them, coloured as the program's own --[no-]color says; Tab completion and the
// description answer before anything else; an option id that names no argument is the
// program's defect. The records here declare their command line in their own bodies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"

namespace {

namespace cmdline = vesk::cmdline;
using cmdline::field;

struct Go {
  std::uint32_t steps = 1;
  static constexpr auto vesk_command = cmdline::CommandInfo("go").about("Go some steps");
  static constexpr auto vesk_fields = std::tuple{field(&Go::steps, "steps <N>", "How many")};
};

struct Stay {
  static constexpr auto vesk_command = cmdline::CommandInfo("stay").about("Stay");
  static constexpr auto vesk_fields = std::tuple{};
};

struct Walk {
  bool color = true;
  std::variant<Go, Stay> command;
  static constexpr auto vesk_command = cmdline::CommandInfo("walk").version("2.0");
  static constexpr auto vesk_fields = std::tuple{
      field(&Walk::color, "--[no-]color", "Colour"),
      field(&Walk::command),
  };
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
  std::optional<Walk> used;  // what the program's function was given
};

Outcome run(std::vector<const char*> argv,
            cmdline::RunOptions options = cmdline::RunOptions().color("color"), int status = 7) {
  Outcome o{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  o.status = cmdline::run_record<Walk>(static_cast<int>(argv.size()), argv.data(), options,
                                       [&](Walk&& walk) {
                                         o.used = std::move(walk);
                                         return status;
                                       });
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

TEST(RunRecord, TheProgramGetsTheRecordAndGivesTheStatus) {
  const Outcome o = run({"walk", "go", "3"});
  EXPECT_EQ(o.status, 7);
  ASSERT_TRUE(o.used);
  EXPECT_EQ(std::get<Go>(o.used->command).steps, 3u);
  EXPECT_EQ(o.out + o.err, "");
  // A function that returns nothing gives 0.
  std::vector<const char*> argv = {"walk", "stay"};
  bool called = false;
  EXPECT_EQ(cmdline::run_record<Walk>(2, argv.data(), {}, [&](const Walk&) { called = true; }), 0);
  EXPECT_TRUE(called);
}

// Whatever is not a record to use, with where it is printed and its status.
TEST(RunRecord, HelpVersionAndErrorsAsTheEngineShowsThem) {
  struct Row {
    std::vector<const char*> argv;
    int status;
    std::string_view out;  // the beginning of standard output, or "" for nothing there
    std::string_view err;  // the same for standard error
  } rows[] = {
      {{"walk", "--help"}, 0, "Usage: walk [OPTIONS] <COMMAND>\n", ""},
      {{"walk", "--version"}, 0, "walk 2.0\n", ""},
      {{"walk", "go", "x"}, 2, "", "error: invalid value 'x' for '<N>'"},
      {{"walk"}, 2, "", "error: 'walk' requires a subcommand"},
      // The program's own --color, read before the parse that fails.
      {{"walk", "--color", "go", "x"}, 2, "", "\x1b["},
      {{"walk", "--no-color", "--color", "--help"}, 0, "\x1b[", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.argv));
    const Outcome o = run(row.argv);
    EXPECT_EQ(o.status, row.status);
    EXPECT_FALSE(o.used);
    EXPECT_EQ(o.out.substr(0, row.out.size()), row.out);
    EXPECT_EQ(o.err.substr(0, row.err.size()), row.err);
    EXPECT_EQ(o.out.empty(), row.out.empty());
    EXPECT_EQ(o.err.empty(), row.err.empty());
  }
}

TEST(RunRecord, AnswersTabCompletionFirst) {
  vesk_test::set_env("RUN_RECORD_COMPLETE", "bash");
  const Outcome o = run({"walk", "0", "s"}, cmdline::RunOptions().complete("RUN_RECORD_COMPLETE"));
  vesk_test::unset_env("RUN_RECORD_COMPLETE");
  EXPECT_EQ(o.status, 0);
  EXPECT_FALSE(o.used);
  EXPECT_EQ(o.out, "nofiles\nstay\n");
  // Unset, the variable asks for nothing.
  EXPECT_EQ(run({"walk", "stay"}, cmdline::RunOptions().complete("RUN_RECORD_COMPLETE")).status, 7);
}

// A build asks for the description through its variable (describe_from_env): the JSON of
// the record's tree, or a refused format with status 2; unset, the program runs.
TEST(RunRecord, WritesTheDescriptionWhenItsVariableAsks) {
  const auto options = cmdline::RunOptions().describe("RUN_RECORD_DESCRIBE");
  vesk_test::set_env("RUN_RECORD_DESCRIBE", "json");
  const Outcome o = run({"walk", "stay"}, options);
  vesk_test::set_env("RUN_RECORD_DESCRIBE", "yaml");
  const Outcome refused = run({"walk"}, options);
  vesk_test::unset_env("RUN_RECORD_DESCRIBE");
  cmdline::Arena arena;
  EXPECT_EQ(o.status, 0);
  EXPECT_FALSE(o.used);
  EXPECT_EQ(o.out, cmdline::describe_json(cmdline::build_command<Walk>(arena)).value());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(
      refused.err,
      "error: RUN_RECORD_DESCRIBE names the format 'yaml', which is not written here (json)\n");
  EXPECT_EQ(run({"walk", "stay"}, options).status, 7);
}

// An id the root has no argument for would leave the colour to the terminal for ever: the
// program hears of it at its first run, whatever the line.
TEST(RunRecord, AnOptionNamingNoArgumentIsTheProgramsDefect) {
  const Outcome o = run({"walk", "stay"}, cmdline::RunOptions().color("colour"));
  EXPECT_EQ(o.status, 2);
  EXPECT_FALSE(o.used);
  EXPECT_NE(o.err.find("'colour'"), std::string::npos) << o.err;
}

}  // namespace
