// SPDX-License-Identifier: MIT
// The `live` group and its fifteen entries.

#include <gtest/gtest.h>

#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using K = vesk::cmdline::ErrorKind;

// A bare `live` asks for help too, but under a kind of its own, so that a caller can tell an
// incomplete command line from an explicit request such as `live --help` or `live help start`.
TEST(GrammarLive, GroupNeedsASubcommand) {
  const std::vector<ParseRow> rows = {
      {{"vesk", "live"}, err(K::DisplayHelpOnMissingArgumentOrSubcommand)},
      {{"vesk", "live", "foobar"}, err(K::InvalidSubcommand)},
      {{"vesk", "live", "--all"}, err(K::UnknownArgument)},
      {{"vesk", "live", "--help"}, err(K::DisplayHelp)},
      {{"vesk", "live", "help", "start"}, err(K::DisplayHelp)},
      // After "--" a word is a value, never a subcommand, and the group takes none.
      {{"vesk", "live", "--", "start", "x"}, err(K::UnexpectedPositional)},
  };
  cli_test::expect_rows(rows);
}

// An option left out shows as None and one given as Some, so the rows pin down both states of
// `period`. A missing id, an option without its value and an option the entry doesn't have each
// fail with a different kind.
TEST(GrammarLive, AgentLifecycle) {
  // --all and --offline exclude each other whichever comes first, hence the two rows, while
  // --offline and --here may be combined. --period takes its value as the next word or after an
  // equals sign, and 18446744073709551616 is one more than its 64-bit type can hold.
  const std::vector<ParseRow> rows = {
      {{"vesk", "live", "start", "waffle"},
       R"(Live { command: Start { id: "waffle", period: None } })"},
      {{"vesk", "live", "start", "waffle", "--period", "600"},
       R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
      {{"vesk", "live", "start"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "start", "a", "--period"}, err(K::NoValue)},
      {{"vesk", "live", "start", "a", "-m", "x"}, err(K::UnknownArgument)},
      {{"vesk", "live", "stop", "myid"},
       R"(Live { command: Stop { id: Some("myid"), all: false } })"},
      {{"vesk", "live", "stop", "--all"}, "Live { command: Stop { id: None, all: true } }"},
      {{"vesk", "live", "stop", "--force"}, err(K::UnknownArgument)},
      {{"vesk", "live", "list"},
       "Live { command: List { all: false, offline: false, here: false } }"},
      {{"vesk", "live", "list", "--offline", "--here"},
       "Live { command: List { all: false, offline: true, here: true } }"},
      {{"vesk", "live", "list", "--all", "--offline"}, err(K::ArgumentConflict)},
      {{"vesk", "live", "list", "--offline", "--all"}, err(K::ArgumentConflict)},
      {{"vesk", "live", "list", "x"}, err(K::UnexpectedPositional)},
      {{"vesk", "live", "revive", "myid", "--period", "300"},
       R"(Live { command: Revive { id: "myid", period: Some(300) } })"},
      {{"vesk", "live", "revive", "a", "--period", "18446744073709551616"}, err(K::InvalidValue)},
      {{"vesk", "live", "revive"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "boot-spine", "a"}, R"(Live { command: BootSpine { id: "a" } })"},
      {{"vesk", "live", "boot-spine", "a", "b"}, err(K::UnexpectedPositional)},
      {{"vesk", "live", "boot-spine"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "fork", "a", "b"},
       R"(Live { command: Fork { src: "a", new_id: "b", period: None } })"},
      {{"vesk", "live", "fork", "a", "b", "--period=5"},
       R"(Live { command: Fork { src: "a", new_id: "b", period: Some(5) } })"},
      {{"vesk", "live", "fork", "a"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "pick-spec"}, "Live { command: PickSpec { resolve: None } }"},
      {{"vesk", "live", "pick-spec", "--resolve", "name"},
       R"(Live { command: PickSpec { resolve: Some("name") } })"},
  };
  cli_test::expect_rows(rows);
}

// Separates the entries that can do without their argument from the one that can't: without a
// word, `commune`, `psyche-download` and `clear-psyche` yield a self_id of None, while
// `pulse-wait` fails because its seconds are a plain integer with no state for absence.
TEST(GrammarLive, PulsesAndPsyches) {
  // For `pulse-wait` the two failures stay distinct: "soon" is present but no number, so it is an
  // InvalidValue, and leaving the word out is a MissingRequiredArgument.
  const std::vector<ParseRow> rows = {
      {{"vesk", "live", "commune", "selfid"},
       R"(Live { command: Commune { self_id: Some("selfid") } })"},
      {{"vesk", "live", "commune"}, "Live { command: Commune { self_id: None } }"},
      {{"vesk", "live", "pulse-wait", "120"}, "Live { command: PulseWait { seconds: 120 } }"},
      {{"vesk", "live", "pulse-wait", "soon"}, err(K::InvalidValue)},
      {{"vesk", "live", "pulse-wait"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "list-psyches"}, "Live { command: ListPsyches }"},
      {{"vesk", "live", "psyche-download", "selfid"},
       R"(Live { command: PsycheDownload { self_id: Some("selfid") } })"},
      {{"vesk", "live", "psyche-download"}, "Live { command: PsycheDownload { self_id: None } }"},
      {{"vesk", "live", "clear-psyche", "selfid"},
       R"(Live { command: ClearPsyche { self_id: Some("selfid") } })"},
      {{"vesk", "live", "clear-psyche"}, "Live { command: ClearPsyche { self_id: None } }"},
  };
  cli_test::expect_rows(rows);
}

// -m is the only short name in the grammar; the two lists take every word after their
// first, dashed or not.
TEST(GrammarLive, SignoffShortNameAndTheTwoLists) {
  // An empty message is still a message: `-m ""` gives Some("") and not None, and standing before
  // the id it doesn't take the id's place. With nothing after it, -m is a NoValue error. In the
  // lists the same -m is plain text, so "w", "--all", "-x", "-m", "y" stay five words in their
  // order. Only the leading self_id is required there; without further words the list is empty.
  const std::vector<ParseRow> rows = {
      {{"vesk", "live", "signoff", "myid"},
       R"(Live { command: Signoff { id: "myid", has_psyche: None, message: None } })"},
      {{"vesk", "live", "signoff", "myid", "yes", "-m", "done"},
       R"(Live { command: Signoff { id: "myid", has_psyche: Some("yes"), message: Some("done") } })"},
      {{"vesk", "live", "signoff", "myid", "yes", "--message", "done"},
       R"(Live { command: Signoff { id: "myid", has_psyche: Some("yes"), message: Some("done") } })"},
      {{"vesk", "live", "signoff", "-m", "", "myid"},
       R"(Live { command: Signoff { id: "myid", has_psyche: None, message: Some("") } })"},
      {{"vesk", "live", "signoff", "myid", "-m"}, err(K::NoValue)},
      {{"vesk", "live", "signoff"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "context-save", "selfid", "summary", "text"},
       R"(Live { command: ContextSave { self_id: "selfid", summary: ["summary", "text"] } })"},
      {{"vesk", "live", "context-save", "selfid"},
       R"(Live { command: ContextSave { self_id: "selfid", summary: [] } })"},
      {{"vesk", "live", "context-save", "selfid", "w", "--all", "-x", "-m", "y"},
       R"(Live { command: ContextSave { self_id: "selfid", summary: ["w", "--all", "-x", "-m", "y"] } })"},
      {{"vesk", "live", "context-save"}, err(K::MissingRequiredArgument)},
      {{"vesk", "live", "amend-signoff", "dovrin", "extra", "work", "done"},
       R"(Live { command: AmendSignoff { self_id: "dovrin", message: ["extra", "work", "done"] } })"},
      {{"vesk", "live", "amend-signoff", "dovrin", "extra", "--all", "-x"},
       R"(Live { command: AmendSignoff { self_id: "dovrin", message: ["extra", "--all", "-x"] } })"},
      {{"vesk", "live", "amend-signoff", "dovrin"},
       R"(Live { command: AmendSignoff { self_id: "dovrin", message: [] } })"},
      {{"vesk", "live", "amend-signoff"}, err(K::MissingRequiredArgument)},
  };
  cli_test::expect_rows(rows);
}

}  // namespace
