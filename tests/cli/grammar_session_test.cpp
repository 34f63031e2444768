// SPDX-License-Identifier: MIT
// Session, upkeep and deprecated entries. The deprecated ones are hidden from help but
// must parse like any other.

#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using K = vesk::cmdline::ErrorKind;

// Runs the session, upkeep and deprecated subcommands through table rows that expect_rows parses
// and compares as one-line texts. The rows pair a full line with shorter and longer ones, so that
// the optional words, the required ones and the upper limit of each command show as None, Some or
// an error kind. The alarm table goes further and fixes at which word option parsing stops.
TEST(GrammarSession, EntriesWithoutOrWithOptionalArguments) {
  // An optional word left out must show as None, not as an empty text. "--fix" appears under two
  // commands: doctor takes it as a flag, while reboot has no such option and refuses it, so the
  // flag is not shared between subcommands.
  const std::vector<ParseRow> rows = {
      {{"vesk", "cleanup-session"}, "CleanupSession { session_id: None }"},
      {{"vesk", "cleanup-session", "sess123"}, R"(CleanupSession { session_id: Some("sess123") })"},
      {{"vesk", "gsd-setup"}, "GsdSetup"},
      {{"vesk", "gsd-setup", "extra"}, err(K::UnexpectedPositional)},
      {{"vesk", "session-resume"}, "SessionResume"},
      {{"vesk", "plugin-session-start"}, "PluginSessionStart"},
      {{"vesk", "reboot", "myid"}, R"(Reboot { id: Some("myid") })"},
      {{"vesk", "reboot"}, "Reboot { id: None }"},
      {{"vesk", "reboot", "a", "b"}, err(K::UnexpectedPositional)},
      {{"vesk", "reboot", "--fix"}, err(K::UnknownArgument)},
      {{"vesk", "list-working"}, "ListWorking { self_id: None }"},
      {{"vesk", "list-working", "me"}, R"(ListWorking { self_id: Some("me") })"},
      {{"vesk", "doctor"}, "Doctor { fix: false }"},
      {{"vesk", "doctor", "--fix"}, "Doctor { fix: true }"},
  };
  cli_test::expect_rows(rows);
}

// These names are missing from help, so the parse is the place where their support shows. The
// second word of stash and signoff is kept as plain text: "no" gives Some("no") and is not read as
// a false flag.
TEST(GrammarSession, DeprecatedEntriesStillParse) {
  // Limits are tried from both sides: signoff takes one or two words, so none gives
  // MissingRequiredArgument and three give UnexpectedPositional.
  const std::vector<ParseRow> rows = {
      {{"vesk", "stash", "myid"}, R"(Stash { id: "myid", has_psyche: None })"},
      {{"vesk", "stash", "myid", "has_psyche"},
       R"(Stash { id: "myid", has_psyche: Some("has_psyche") })"},
      {{"vesk", "stash"}, err(K::MissingRequiredArgument)},
      {{"vesk", "signoff", "myid"}, R"(Signoff { id: "myid", has_psyche: None })"},
      {{"vesk", "signoff", "myid", "no"}, R"(Signoff { id: "myid", has_psyche: Some("no") })"},
      {{"vesk", "signoff"}, err(K::MissingRequiredArgument)},
      {{"vesk", "signoff", "a", "b", "c"}, err(K::UnexpectedPositional)},
      {{"vesk", "reply", "sender", "myid"}, R"(Reply { sender: "sender", my_id: Some("myid") })"},
      {{"vesk", "reply", "sender"}, R"(Reply { sender: "sender", my_id: None })"},
      {{"vesk", "reply"}, err(K::MissingRequiredArgument)},
      {{"vesk", "version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
      {{"vesk", "version-remind"}, err(K::MissingRequiredArgument)},
  };
  cli_test::expect_rows(rows);
}

// Where paths are UTF-16 (Windows), bytes that are not UTF-8 spell no path: refused.
constexpr bool kPathsAreText = !std::is_same_v<std::filesystem::path::value_type, char>;

// The message list takes every word after its first, also words that look like options,
// so --message-file counts only before the first message word.
TEST(GrammarSession, NewAlarmMessageList) {
  const std::vector<ParseRow> rows = {
      {{"vesk", "new-alarm", "selfid", "120", "extra", "work", "done"},
       R"(NewAlarm { self_id: "selfid", time_spec: "120", message_file: None, message: ["extra", "work", "done"] })"},
      {{"vesk", "new-alarm", "selfid", "120"},
       R"(NewAlarm { self_id: "selfid", time_spec: "120", message_file: None, message: [] })"},
      {{"vesk", "new-alarm", "selfid", "120", "--message-file", "summary"},
       R"(NewAlarm { self_id: "selfid", time_spec: "120", message_file: Some("summary"), message: [] })"},
      {{"vesk", "new-alarm", "selfid", "120", "extra", "--message-file", "summary"},
       R"(NewAlarm { self_id: "selfid", time_spec: "120", message_file: None, message: ["extra", "--message-file", "summary"] })"},
      {{"vesk", "new-alarm", "--message-file=f", "selfid", "in 5m", "a", "-b", "--", "--c"},
       R"(NewAlarm { self_id: "selfid", time_spec: "in 5m", message_file: Some("f"), message: ["a", "-b", "--", "--c"] })"},
      // Before the list has its first word, a dashed word is still an option.
      {{"vesk", "new-alarm", "selfid", "120", "-x"}, err(K::UnknownArgument)},
      // A path need not be UTF-8 where paths are bytes; its stray bytes show escaped.
      {{"vesk", "new-alarm", "s", "1", "--message-file", "n\xff"},
       kPathsAreText
           ? err(K::InvalidUtf8)
           : R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some("n\xff"), message: [] })"},
      {{"vesk", "new-alarm", "selfid", "120", "--message-file", ""}, err(K::InvalidValue)},
      {{"vesk", "new-alarm", "selfid", "120", "--message-file"}, err(K::NoValue)},
      {{"vesk", "new-alarm", "selfid"}, err(K::MissingRequiredArgument)},
  };
  cli_test::expect_rows(rows);
}

}  // namespace
