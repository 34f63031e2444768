// SPDX-License-Identifier: MIT
// End to end: run the vesk-parse binary and check its streams and exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "output_text.h"

namespace {

using test_support::without_colour;
using test_support::words_of;

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Single quotes keep every byte of a word as it is for the shell.
std::string shell_quote(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// `env` ("NAME=value ...", quoted by the caller) is set for the run only.
Outcome run_vesk_parse(const std::vector<std::string>& args, const std::string& env = "") {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vesk-parse-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string command = env.empty() ? std::string() : "env " + env + " ";
  command += shell_quote(VESK_PARSE_PATH);
  for (const std::string& arg : args) command += " " + shell_quote(arg);
  command +=
      " >" + shell_quote((dir / "out").string()) + " 2>" + shell_quote((dir / "err").string());
  const int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(dir / "out");
  run.err = slurp(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

TEST(VeskParse, SuccessPrintsTheRecordOnStdout) {
  const Outcome run = run_vesk_parse({"ring", "target", "from"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Ring { target: \"target\", from: Some(\"from\") }\n");
  EXPECT_EQ(run.err, "");
}

TEST(VeskParse, HelpAndVersionGoToStdoutWithStatusZero) {
  for (const char* request : {"--help", "-V"}) {
    SCOPED_TRACE(request);
    const Outcome run = run_vesk_parse({request});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(request[1] == 'V' ? "1.10.11" : "Usage"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(VeskParse, ErrorsGoToStderrWithStatusTwo) {
  // Nothing after the program name is an error too, although it shows the help.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"foobar"}, std::vector<std::string>{},
        std::vector<std::string>{"live"}}) {
    SCOPED_TRACE(args.empty() ? "(nothing)" : args.front());
    const Outcome run = run_vesk_parse(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage"), std::string::npos) << run.err;
  }
}

// The user's text says the word was taken as a stray argument, with the usage of the
// command it stopped at: no subcommand was entered.
TEST(VeskParse, SubcommandNameAfterDoubleDashIsAStrayArgument) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--", "setup", "x"},
       "error: unexpected argument 'setup' found\n\nUsage: vesk-parse [COMMAND]\n\nFor more "
       "information, try '--help'.\n"},
      {{"live", "--", "start", "x"},
       "error: unexpected argument 'start' found\n\nUsage: vesk-parse live <COMMAND>\n\nFor "
       "more information, try '--help'.\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0]);
    const Outcome run = run_vesk_parse(row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// Completion through the environment: the script, an answer, and the requests refused.
TEST(VeskParse, AnswersShellCompletionWhenVeskCompleteIsSet) {
  const Outcome script = run_vesk_parse({}, "VESK_COMPLETE=fish");
  EXPECT_EQ(script.status, 0);
  EXPECT_NE(script.out.find("complete -c vesk-parse -f -k -a"), std::string::npos);
  EXPECT_EQ(script.err, "");

  const Outcome answer = run_vesk_parse({"1", "live", "sig"}, "VESK_COMPLETE=fish");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "nofiles\nsignoff\tGraceful signoff with INIT_SIGNOFF\n");

  // An empty variable is no request: the line is parsed as usual.
  const Outcome unset = run_vesk_parse({"setup", "x"}, "VESK_COMPLETE=");
  EXPECT_EQ(unset.status, 0);
  EXPECT_EQ(unset.out, "Setup { id: \"x\", mode: \"listen\" }\n");

  const struct {
    std::string env;
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {"VESK_COMPLETE=tcsh",
       {},
       "error: VESK_COMPLETE names the shell 'tcsh', which has no completion here (bash, zsh or "
       "fish)\n"},
      {"VESK_COMPLETE=bash",
       {"two", "setup"},
       "error: the completion index 'two' is not a number\n"},
      {"VESK_COMPLETE=zsh",
       {"3", "setup"},
       "error: the completion index '3' is more than the number of words after the program's "
       "name (1)\n"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.env);
    const Outcome run = run_vesk_parse(row.args, row.env);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.err);
  }
}

// To a pipe or a file the texts are the same whatever the terminal settings say; colour
// there only when forced, and never with NO_COLOR.
TEST(VeskParse, PipesGetTheSameTextsWhateverTheTerminalSettings) {
  const std::string plain = "NO_COLOR= CLICOLOR_FORCE= COLUMNS= TERM=xterm";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"poll", "--help"}, std::vector<std::string>{"sned"},
        std::vector<std::string>{}}) {
    SCOPED_TRACE(args.empty() ? "(nothing)" : args.front());
    const Outcome base = run_vesk_parse(args, plain);
    const Outcome narrow = run_vesk_parse(args, "NO_COLOR= CLICOLOR_FORCE= COLUMNS=40 TERM=xterm");
    EXPECT_EQ(narrow.out, base.out);
    EXPECT_EQ(narrow.err, base.err);
    EXPECT_EQ((base.out + base.err).find('\x1b'), std::string::npos);
  }
  const Outcome base = run_vesk_parse({"sned"}, plain);
  const Outcome forced = run_vesk_parse({"sned"}, "NO_COLOR= CLICOLOR_FORCE=1");
  EXPECT_TRUE(forced.err.starts_with("\x1b[1;31merror:\x1b[0m")) << forced.err;
  EXPECT_EQ(without_colour(forced.err), base.err);
  EXPECT_EQ(run_vesk_parse({"sned"}, "NO_COLOR=1 CLICOLOR_FORCE=1").err, base.err);
}

// On a terminal: its width (or COLUMNS), colour unless NO_COLOR is set, the same words.
TEST(VeskParse, ATerminalGetsItsWidthAndColour) {
  const std::string wide = run_vesk_parse({"poll", "--help"}, "NO_COLOR= CLICOLOR_FORCE=").out;
  struct Row {
    const char* what;
    std::map<std::string, std::string> env;
    std::size_t width;
    bool colour;
  };
  const Row rows[] = {
      {"colour on", {{"NO_COLOR", ""}, {"COLUMNS", ""}}, 60, true},
      {"NO_COLOR", {{"NO_COLOR", "1"}, {"COLUMNS", ""}}, 60, false},
      {"COLUMNS", {{"NO_COLOR", ""}, {"COLUMNS", "50"}}, 50, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test_support::ChildOptions options;
    options.env = row.env;
    options.env["TERM"] = "xterm";
    options.env["CLICOLOR_FORCE"] = "";
    options.columns = 60;
    const auto help =
        test_support::run_child_on_terminal(VESK_PARSE_PATH, {"poll", "--help"}, options);
    EXPECT_EQ(help.status, 0);
    std::string shown = std::regex_replace(help.out, std::regex("\r\n"), "\n");
    EXPECT_EQ(shown.find("\x1b[1;4mOptions:\x1b[0m") != std::string::npos, row.colour) << shown;
    if (!row.colour) {
      EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    }
    shown = without_colour(shown);
    EXPECT_EQ(words_of(shown), words_of(wide));
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), row.width) << line;

    const auto error = test_support::run_child_on_terminal(VESK_PARSE_PATH, {"sned"}, options);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.out.starts_with("\x1b[1;31merror:\x1b[0m"), row.colour) << error.out;
  }
}

}  // namespace
