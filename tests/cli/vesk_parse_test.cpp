// End to end: run the vesk-parse binary and check its streams and exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

}  // namespace
