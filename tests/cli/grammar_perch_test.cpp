// SPDX-License-Identifier: MIT
// The perch messaging entries: setup, poll, send, ring, list, whoami, stop.

#include <gtest/gtest.h>

#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using K = vesk::cmdline::ErrorKind;

// Pins how command lines for the perch messaging entries parse, with one table for each group of
// entries. A row pairs an argument vector with one exact text: the rendering of the parsed record,
// or the error kind spelled through err. The tests share no state; each hands its table to
// cli_test::expect_rows, which parses row by row and compares strings. Since whole records are
// rendered, a changed default, field name or field order fails here as surely as a changed
// grammar.
TEST(GrammarPerch, SetupAndPoll) {
  // With no mode and no timeout given, poll falls back to "listen" and 500. The largest accepted
  // timeout is 2^64 - 1 = 18446744073709551615; one more is InvalidValue, not wrapped to 0. "-1"
  // gives NoValue rather than InvalidValue, because a dashed word after --timeout is not taken as
  // its value.
  const std::vector<ParseRow> rows = {
      {{"vesk", "setup", "testid"}, R"(Setup { id: "testid", mode: "listen" })"},
      {{"vesk", "setup", "testid", "wait"}, R"(Setup { id: "testid", mode: "wait" })"},
      {{"vesk", "setup"}, err(K::MissingRequiredArgument)},
      {{"vesk", "setup", "a", "b", "c"}, err(K::UnexpectedPositional)},
      {{"vesk", "poll", "myid"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, once: false })"},
      {{"vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
       R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 500, session_id: None, pulse_interval: None, once: false })"},
      {{"vesk", "poll", "myid", "--session-id", "abc-123-uuid"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some("abc-123-uuid"), pulse_interval: None, once: false })"},
      {{"vesk", "poll", "myid", "--timeout", "250"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 250, session_id: None, pulse_interval: None, once: false })"},
      {{"vesk", "poll", "myid", "--timeout=250"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 250, session_id: None, pulse_interval: None, once: false })"},
      {{"vesk", "poll", "myid", "--pulse-interval", "30"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: Some(30), once: false })"},
      // Flags before, between and after the positionals; the full u64 range.
      {{"vesk", "poll", "--once", "myid", "--timeout", "18446744073709551615", "wait", "--live"},
       R"(Poll { id: "myid", mode: "wait", setup: false, live: true, psyche: false, timeout: 18446744073709551615, session_id: None, pulse_interval: None, once: true })"},
      {{"vesk", "poll", "myid", "--timeout", "18446744073709551616"}, err(K::InvalidValue)},
      {{"vesk", "poll", "myid", "--timeout", "abc"}, err(K::InvalidValue)},
      {{"vesk", "poll", "myid", "--timeout", "-1"}, err(K::NoValue)},
      {{"vesk", "poll", "myid", "--timeout"}, err(K::NoValue)},
      {{"vesk", "poll"}, err(K::MissingRequiredArgument)},
      {{"vesk", "poll", "myid", "--once", "--once"}, err(K::ArgumentUsedTwice)},
  };
  // expect_rows checks with EXPECT, so a failing row does not hide the rows after it.
  cli_test::expect_rows(rows);
}

// The aliases "deliver" and "ask" give the very records of "send" and "ring", so the record does
// not keep which word was typed.
TEST(GrammarPerch, SendAndRingWithTheirAliases) {
  // In the --reply-to row the option takes "myid" as its value, so from stays None instead of
  // picking it up as the second positional. The "--deferred=yes" row also supplies a target, so
  // that its only error is the value given to a flag that takes none.
  const std::vector<ParseRow> rows = {
      {{"vesk", "send", "target", "from"},
       R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
      {{"vesk", "deliver", "target", "from"},
       R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
      {{"vesk", "send", "target"},
       R"(Send { target: "target", from: None, reply_to: None, deferred: false })"},
      {{"vesk", "send", "target", "from", "--deferred"},
       R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
      {{"vesk", "send", "target", "--reply-to", "myid"},
       R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
      {{"vesk", "send", "--deferred"}, err(K::MissingRequiredArgument)},
      {{"vesk", "send", "--deferred=yes", "t"}, err(K::UnexpectedValue)},
      {{"vesk", "ring", "target", "from"}, R"(Ring { target: "target", from: Some("from") })"},
      {{"vesk", "ask", "target", "from"}, R"(Ring { target: "target", from: Some("from") })"},
      {{"vesk", "ring", "target"}, R"(Ring { target: "target", from: None })"},
      {{"vesk", "ring"}, err(K::MissingRequiredArgument)},
      {{"vesk", "ask"}, err(K::MissingRequiredArgument)},
  };
  cli_test::expect_rows(rows);
}

// --all and --offline exclude each other in either order, while --here goes with both. For stop,
// an id and --all are accepted together, so a Stop record can carry both.
TEST(GrammarPerch, ListWhoamiStop) {
  // Options belong to their own subcommand: list knows --here, yet "stop --here" is
  // UnknownArgument.
  const std::vector<ParseRow> rows = {
      {{"vesk", "list"}, "List { all: false, offline: false, here: false }"},
      {{"vesk", "list", "--offline", "--here"}, "List { all: false, offline: true, here: true }"},
      {{"vesk", "list", "--here", "--all"}, "List { all: true, offline: false, here: true }"},
      {{"vesk", "list", "--all", "--offline"}, err(K::ArgumentConflict)},
      {{"vesk", "list", "--offline", "--all"}, err(K::ArgumentConflict)},
      {{"vesk", "whoami"}, "Whoami"},
      {{"vesk", "whoami", "extra"}, err(K::UnexpectedPositional)},
      {{"vesk", "stop", "myid"}, R"(Stop { id: Some("myid"), all: false })"},
      {{"vesk", "stop", "--all"}, "Stop { id: None, all: true }"},
      {{"vesk", "stop", "myid", "--all"}, R"(Stop { id: Some("myid"), all: true })"},
      {{"vesk", "stop", "a", "b"}, err(K::UnexpectedPositional)},
      {{"vesk", "stop", "--here"}, err(K::UnknownArgument)},
  };
  cli_test::expect_rows(rows);
}

// The three refused rows cover the three ways text gets in: as a positional, as an option's
// separate value and as a value attached with "=".
TEST(GrammarPerch, TextMustBeValidUtf8) {
  // The bad bytes differ in kind too: \xff never occurs in UTF-8, \xc3 lacks its second byte, and
  // \xed\xa0\x80 encodes a surrogate. The last row's expected text holds a literal é, so it
  // matches the bytes \xc3\xa9 only while this source is saved and compiled as UTF-8.
  const std::vector<ParseRow> rows = {
      {{"vesk", "setup", "\xff"}, err(K::InvalidUtf8)},
      {{"vesk", "send", "t", "--reply-to", "\xc3"}, err(K::InvalidUtf8)},
      {{"vesk", "send", "t", "--reply-to=\xed\xa0\x80"}, err(K::InvalidUtf8)},
      // Valid UTF-8 stands as it is, escaped only where it could hide.
      {{"vesk", "setup", "caf\xc3\xa9", "\xe2\x80\x8b"},
       R"(Setup { id: "café", mode: "\u{200b}" })"},
  };
  cli_test::expect_rows(rows);
}

}  // namespace
