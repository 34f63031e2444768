// SPDX-License-Identifier: MIT
// End to end: run the vesk-parse binary and check its streams and exit status.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "output_text.h"

namespace {

using test_support::without_colour;

using Outcome = test_support::ChildResult;

// `env` ("NAME=value ...") is set for the run only. Windows writes text with CRLF line
// ends; the texts compared are the same otherwise.
Outcome run_vesk_parse(const std::vector<std::string>& args, const std::string& env = "") {
  test_support::ChildOptions options;
  std::istringstream settings(env);
  for (std::string setting; settings >> setting;) {
    const std::size_t equals = setting.find('=');
    options.env[setting.substr(0, equals)] = setting.substr(equals + 1);
  }
  Outcome run = test_support::run_child(VESK_PARSE_PATH, args, options);
#ifdef _WIN32
  run.out = std::regex_replace(run.out, std::regex("\r\n"), "\n");
  run.err = std::regex_replace(run.err, std::regex("\r\n"), "\n");
#endif
  return run;
}

TEST(VeskParse, SuccessPrintsTheRecordOnStdout) {
  const Outcome run = run_vesk_parse({"ring", "target", "from"});
  EXPECT_EQ(run.status, 0);
  // The newline at the end comes from the program; the rendering of a record has none.
  EXPECT_EQ(run.out, "Ring { target: \"target\", from: Some(\"from\") }\n");
  EXPECT_EQ(run.err, "");
}

TEST(VeskParse, HelpAndVersionGoToStdoutWithStatusZero) {
  for (const char* request : {"--help", "-V"}) {
    SCOPED_TRACE(request);
    const Outcome run = run_vesk_parse({request});
    EXPECT_EQ(run.status, 0);
    // The second character tells the requests apart: it is 'V' in "-V" and a dash in "--help".
    EXPECT_NE(run.out.find(request[1] == 'V' ? "1.10.11" : "Usage"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(VeskParse, ErrorsGoToStderrWithStatusTwo) {
  // Nothing after the program name is an error too, although it shows the help.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"foobar"}, std::vector<std::string>{},
        std::vector<std::string>{"live"}}) {
    // front() must not be called on an empty vector, hence the fixed label.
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
  // The full text is compared because the usage line shows how far the parse got: the root's usage
  // in the first row, that of live in the second, and neither with the word after the dashes as a
  // command.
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
  // Without further words the variable asks for the script itself. Only one line of it is looked
  // for, which leaves the rest free to change.
  const Outcome script = run_vesk_parse({}, "VESK_COMPLETE=fish");
  EXPECT_EQ(script.status, 0);
  EXPECT_NE(script.out.find("complete -c vesk-parse -f -k -a"), std::string::npos);
  EXPECT_EQ(script.err, "");

  // The first word is the index of the word to complete, counted from zero among those that
  // follow. Index 1 in "live", "sig" is "sig", so the answer comes from the subcommands of live
  // that begin with it.
  const Outcome answer = run_vesk_parse({"1", "live", "sig"}, "VESK_COMPLETE=fish");
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "nofiles\nsignoff\tGraceful signoff with INIT_SIGNOFF\n");

  // An empty variable is no request: the line is parsed as usual.
  const Outcome unset = run_vesk_parse({"setup", "x"}, "VESK_COMPLETE=");
  EXPECT_EQ(unset.status, 0);
  EXPECT_EQ(unset.out, "Setup { id: \"x\", mode: \"listen\" }\n");

  // Three refusals: an unknown shell, an index that is not a number, and an index past the words
  // given. In the last row one word follows the index, so 3 is out of range.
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
  // Variables set to nothing override those inherited from the test runner, which might otherwise
  // force colour or set a width.
  const std::string plain = "NO_COLOR= CLICOLOR_FORCE= COLUMNS= TERM=xterm";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"poll", "--help"}, std::vector<std::string>{"sned"},
        std::vector<std::string>{}}) {
    SCOPED_TRACE(args.empty() ? "(nothing)" : args.front());
    const Outcome base = run_vesk_parse(args, plain);
    // Differs from the plain run only in COLUMNS, so a difference in output could come only from
    // wrapping to that width.
    const Outcome narrow = run_vesk_parse(args, "NO_COLOR= CLICOLOR_FORCE= COLUMNS=40 TERM=xterm");
    EXPECT_EQ(narrow.out, base.out);
    EXPECT_EQ(narrow.err, base.err);
    // Joins both streams, since the help goes to one and the errors to the other; an escape byte
    // in either fails.
    EXPECT_EQ((base.out + base.err).find('\x1b'), std::string::npos);
  }
  const Outcome base = run_vesk_parse({"sned"}, plain);
  const Outcome forced = run_vesk_parse({"sned"}, "NO_COLOR= CLICOLOR_FORCE=1");
  EXPECT_TRUE(forced.err.starts_with("\x1b[1;31merror:\x1b[0m")) << forced.err;
  // Stripping the colour must give the plain text byte for byte: colour adds sequences and changes
  // no wording.
  EXPECT_EQ(without_colour(forced.err), base.err);
  // With both variables set, NO_COLOR wins over the forcing one.
  EXPECT_EQ(run_vesk_parse({"sned"}, "NO_COLOR=1 CLICOLOR_FORCE=1").err, base.err);
}

}  // namespace
