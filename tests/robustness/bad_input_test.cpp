// SPDX-License-Identifier: MIT
// Bad input, table by table: each row says what it must give — a clear error of a
// given kind, or for a valid but odd form its value — and none may crash. Found by
// reading the grammar's edge cases and by fuzzing; each fuzzing finding becomes a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/error.h>
#include <vesk/text/utf8.h>
#include "child_process.h"
#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using vesk::cmdline::ErrorKind;

// The grammar tests' check, plus what bad input must never do to an error message.
void expect_clean_outcomes(std::span<const ParseRow> rows) {
  for (const ParseRow& row : rows) {
    // The trace lives for one pass of the loop, so a failed check names the argv it came from.
    SCOPED_TRACE(cli_test::show(row.argv));
    const auto parsed = vesk::cli::Cli::parse_args(row.argv);
    if (!parsed) {
      const vesk::cmdline::Error& e = parsed.error();
      // One expected column serves both outcomes: err() turns the kind into text here, and the
      // branch below compares the dump of the parsed command with the same field. A row that is
      // accepted when it should fail therefore shows up as a text mismatch.
      EXPECT_EQ(err(e.kind()), row.expected) << e.debug_string();
      // Whatever the input held, what a user is shown is valid UTF-8 and names the fault.
      EXPECT_TRUE(vesk::text::is_valid_utf8(e.to_string().value())) << e.debug_string();
      EXPECT_FALSE(e.message().empty());
      // The debug form has to stay on one line, even when the argument it reports on is malformed.
      EXPECT_EQ(e.debug_string().find('\n'), std::string::npos);
    } else {
      // ASSERT leaves this helper at once, so the dereference below cannot touch an empty
      // optional. The price is that the remaining rows of the table are not run.
      ASSERT_TRUE(parsed->command.has_value());
      EXPECT_EQ(vesk::cli::to_debug_string(*parsed->command), row.expected);
    }
  }
}

TEST(BadInput, InvalidUtf8InEveryKindOfTextPosition) {
  // The rows move a malformed byte through the places a word can stand, attached and separate
  // option values included, since these are separate forms for the parser to handle. The last row
  // is the exception: the program name is not checked, so the send command after it still parses.
  const ParseRow rows[] = {
      {{"vesk", "\xff"}, err(ErrorKind::InvalidUtf8)},                  // subcommand name
      {{"vesk", "live", "st\xc3\x28rt"}, err(ErrorKind::InvalidUtf8)},  // nested subcommand name
      {{"vesk", "send", "t\xff"}, err(ErrorKind::InvalidUtf8)},         // positional
      {{"vesk", "poll", "x", "--session-id", "\xfe"}, err(ErrorKind::InvalidUtf8)},  // option value
      {{"vesk", "poll", "x", "--session-id=\xfe"},
       err(ErrorKind::InvalidUtf8)},  // inline option value
      {{"vesk", "live", "signoff", "id", "-m\xff"},
       err(ErrorKind::InvalidUtf8)},  // short option value
      {{"vesk", "new-alarm", "s", "1", "ok", "\xff"}, err(ErrorKind::InvalidUtf8)},  // list word
      {{"vesk", "live", "context-save", "id", "\xc0\xaf"},
       err(ErrorKind::InvalidUtf8)},                                             // overlong
      {{"vesk", "live", "start", "\xed\xa0\x80"}, err(ErrorKind::InvalidUtf8)},  // surrogate
      {{"vesk", "live", "start", "\xf4\x90\x80\x80"},
       err(ErrorKind::InvalidUtf8)},                              // past U+10FFFF
      {{"vesk", "list", "--\xff"}, err(ErrorKind::InvalidUtf8)},  // option name
      {{"\xff/vesk", "send", "t"},
       R"(Send { target: "t", from: None, reply_to: None, deferred: false })"},
  };
  expect_clean_outcomes(rows);
}

TEST(BadInput, EmptyWordsDashesAndTerminators) {
  // An empty word is an ordinary word: it is accepted as a target or a program name, but matches
  // no subcommand and is refused as a --message-file value. A lone "-" is also a plain word, while
  // "-z" after --session-id is not taken as its value and gives NoValue. After "--", "-t" becomes
  // a positional. "-- foo" is a single word with a space in it, so it does not act as the
  // terminator.
  const ParseRow rows[] = {
      {{"vesk", ""}, err(ErrorKind::InvalidSubcommand)},
      {{"", "send", "t"}, R"(Send { target: "t", from: None, reply_to: None, deferred: false })"},
      {{"vesk", "send", ""}, R"(Send { target: "", from: None, reply_to: None, deferred: false })"},
      {{"vesk", "new-alarm", "s", "1", "--message-file", ""}, err(ErrorKind::InvalidValue)},
      {{"vesk", "--=x"}, err(ErrorKind::UnknownArgument)},
      {{"vesk", "list", "--=x"}, err(ErrorKind::UnknownArgument)},
      {{"vesk", "-"}, err(ErrorKind::InvalidSubcommand)},
      {{"vesk", "send", "-"},
       R"(Send { target: "-", from: None, reply_to: None, deferred: false })"},
      {{"vesk", "send", "--", "-t"},
       R"(Send { target: "-t", from: None, reply_to: None, deferred: false })"},
      {{"vesk", "poll", "x", "--session-id", "-"},
       R"(Poll { id: "x", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some("-"), pulse_interval: None, once: false })"},
      {{"vesk", "poll", "x", "--session-id", "-z"}, err(ErrorKind::NoValue)},
      {{"vesk", "poll", "x", "--session-id"}, err(ErrorKind::NoValue)},
      {{"vesk", "list", "--all=false"}, err(ErrorKind::UnexpectedValue)},
      {{"vesk", "-- foo"}, err(ErrorKind::UnknownArgument)},
  };
  expect_clean_outcomes(rows);
}

TEST(BadInput, NumbersTakeDecimalDigitsOnly) {
  // Builds the expected dump with the other fields at their defaults. The timeout is passed as it
  // should print, not as typed: "010" must come back as 10, which rules out an octal reading as 8.
  const auto poll = [](std::string_view timeout) {
    return R"(Poll { id: "x", mode: "listen", setup: false, live: false, psyche: false, timeout: )" +
           std::string(timeout) + R"(, session_id: None, pulse_interval: None, once: false })";
  };
  // 18446744073709551615 is 2^64 - 1, the largest timeout accepted, and one more must be refused
  // rather than wrap to 0. Leading zeros do not count towards the limit, so a string of more than
  // twenty digits can still mean 1. The generation number of _psyche-wrapper stops at 4294967295,
  // which is 2^32 - 1. A separate "-1" fails before any number is read (NoValue), whereas
  // "--timeout=-1" hands the text to the number check (InvalidValue).
  const ParseRow rows[] = {
      {{"vesk", "poll", "x", "--timeout", "010"}, poll("10")},
      {{"vesk", "poll", "x", "--timeout", "0"}, poll("0")},
      {{"vesk", "poll", "x", "--timeout", "18446744073709551615"}, poll("18446744073709551615")},
      {{"vesk", "poll", "x", "--timeout", "000000000000000000000000001"}, poll("1")},
      {{"vesk", "poll", "x", "--timeout", "18446744073709551616"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "99999999999999999999999"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "-1"}, err(ErrorKind::NoValue)},  // '-1' is never a value
      {{"vesk", "poll", "x", "--timeout=-1"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "+1"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", " 1"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "1 "}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "0x10"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "1e3"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", ""}, err(ErrorKind::InvalidValue)},
      {{"vesk", "poll", "x", "--timeout", "\xd9\xa1"},
       err(ErrorKind::InvalidValue)},  // Arabic-Indic one
      {{"vesk", "_psyche-wrapper", "s", "1", "4294967295", "w"},
       R"(PsycheWrapper { self_id: "s", period: 1, gen: 4294967295, session_name: "w" })"},
      {{"vesk", "_psyche-wrapper", "s", "1", "4294967296", "w"}, err(ErrorKind::InvalidValue)},
      {{"vesk", "live", "pulse-wait", "-5"}, err(ErrorKind::UnknownArgument)},
  };
  expect_clean_outcomes(rows);
}

TEST(BadInput, RepeatsAndUnknownSubcommandsAtEachLevel) {
  // A repeat is an error even for a flag without a value, and -m followed by --message counts as
  // the same option used twice. Unknown names are refused at the top level, below live, and as the
  // argument of help.
  const ParseRow rows[] = {
      {{"vesk", "poll", "x", "--timeout", "1", "--timeout", "2"},
       err(ErrorKind::ArgumentUsedTwice)},
      {{"vesk", "list", "--all", "--all"}, err(ErrorKind::ArgumentUsedTwice)},
      {{"vesk", "live", "signoff", "id", "-m", "a", "--message", "b"},
       err(ErrorKind::ArgumentUsedTwice)},
      {{"vesk", "foobar"}, err(ErrorKind::InvalidSubcommand)},
      {{"vesk", "live", "foobar"}, err(ErrorKind::InvalidSubcommand)},
      {{"vesk", "help", "foobar"}, err(ErrorKind::InvalidSubcommand)},
      {{"vesk", "Send", "t"}, err(ErrorKind::InvalidSubcommand)},  // names are exact
      {{"vesk", "setup", "a", "b", "c"}, err(ErrorKind::UnexpectedPositional)},
      {{"vesk", "gsd-setup", "extra"}, err(ErrorKind::UnexpectedPositional)},
  };
  expect_clean_outcomes(rows);
}

TEST(BadInput, AMillionWordLine) {
  // The string_views in argv and setup point into this vector, so it must outlive both and stay
  // unchanged once they are filled.
  std::vector<std::string> storage(1'000'000, "w");
  // The last word looks like an option. Inside the trailing message it has to be kept as text,
  // which the check on back() confirms.
  storage[999'999] = "--all";
  std::vector<std::string_view> argv{"vesk", "new-alarm", "selfid", "120"};
  argv.insert(argv.end(), storage.begin(), storage.end());
  const auto parsed = vesk::cli::Cli::parse_args(argv);
  ASSERT_TRUE(parsed.has_value()) << parsed.error().debug_string();
  const auto* alarm = std::get_if<vesk::cli::commands::NewAlarm>(&*parsed->command);
  ASSERT_NE(alarm, nullptr);
  // An exact count shows that no word was dropped or split on the way; the ASSERT also keeps
  // back() from being called on an empty message.
  ASSERT_EQ(alarm->message.size(), 1'000'000u);
  EXPECT_EQ(alarm->message.back(), "--all");

  // The same words where no list takes them: one clear error about the first.
  std::vector<std::string_view> setup{"vesk", "setup", "id", "mode"};
  // Here id and mode fill the positionals that setup takes, so the first "w" is already one too
  // many.
  setup.insert(setup.end(), storage.begin(), storage.end());
  const auto refused = vesk::cli::Cli::parse_args(setup);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind(), ErrorKind::UnexpectedPositional);
}

// The test runner under bad settings and a bad console: a message and status 101,
// never a crash or a hang. Settings and arguments on every platform; a full disk, a
// reader gone and a closed stdout through a POSIX shell.
TEST(BadInput, RunnerSettings) {
  const struct {
    const char* threads;  // VESK_TEST_THREADS, or null
    std::vector<std::string> args;
    int status;
    std::string stderr_has;
  } rows[] = {
      {"0", {}, 101, R"(VESK_TEST_THREADS is "0")"},
      {"-1", {}, 101, R"(VESK_TEST_THREADS is "-1")"},
      {"abc", {}, 101, R"(VESK_TEST_THREADS is "abc")"},
      {"99999999999999999999", {}, 101, R"(VESK_TEST_THREADS is "99999999999999999999")"},
      {nullptr, {"--no-such-option"}, 101, "error: Unrecognized option: 'no-such-option'"},
      {nullptr, {"--exact", "--exact"}, 101, "error: Option 'exact' given more than once"},
      {nullptr, {"--test-threads", "0"}, 101, "error: "},
      {nullptr, {"\xff"}, 0, ""},  // a filter that matches nothing
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.empty() ? std::string(row.threads) : row.args[0]);
    test_support::ChildOptions options;
    if (row.threads != nullptr) options.env["VESK_TEST_THREADS"] = row.threads;
    const auto got = test_support::run_child(CLI_PARSE_PATH, row.args, options);
    EXPECT_EQ(got.status, row.status) << got.err;
    EXPECT_NE(got.err.find(row.stderr_has), std::string::npos) << got.err;
  }
}

#ifdef _WIN32
TEST(BadInput, RunnerConsole) {
  GTEST_SKIP() << "a full disk, a reader gone and a closed stdout are set up by a POSIX shell";
}
#else
TEST(BadInput, RunnerConsole) {
  const struct {
    std::string command;  // shell command; CLI_PARSE stands for the executable
    int status;
    std::string stderr_has;
  } rows[] = {
      {"CLI_PARSE >/dev/full", 101, "No space left on device"},
      // The reader is gone before the runner writes its first byte.
      {"{ sleep 0.3; CLI_PARSE; } | true; exit ${PIPESTATUS[0]}", 101, "Broken pipe"},
      {"exec 1>&-; CLI_PARSE", 101, "error: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    std::string command = row.command;
    for (std::size_t at; (at = command.find("CLI_PARSE")) != std::string::npos;)
      command.replace(at, 9, std::string("'") + CLI_PARSE_PATH + "'");
    // The command is one argument of bash, so no other quoting layer changes it.
    const auto got = test_support::run_child("/bin/bash", {"-c", command});
    EXPECT_EQ(got.status, row.status) << got.err;
    EXPECT_NE(got.err.find(row.stderr_has), std::string::npos) << got.err;
  }
}
#endif

}  // namespace
