// SPDX-License-Identifier: MIT
// File: cli_parse/case_faults_test.cpp
//
// Proves that the case checks catch faults. Every check is run on outcomes that must
// fail (a parse error, an absent command, another variant, a wrong value in each field
// it checks) and must raise the exact message, located at the line of the check that
// should have caught it. The line is found by reading the case's source file, so the
// expectations survive reformatting.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/expected.h>

#include "cases.h"

namespace cli_parse {
namespace {

namespace cmd = vesk::cli::commands;
namespace lv = vesk::cli::live;

// One case under test: its check, where it lives, the record it wants, and how it
// refuses another variant (a prefix, or for the three condition patterns a condition).
struct CaseUnderTest {
  // The name without its `check_` prefix. line_of_check puts the prefix back to find the function
  // in the source, and kFieldFaults refers to cases by this text, so all of them must be spelled
  // alike.
  std::string_view name;
  CaseCheck check;
  // A bare file name. line_of_check puts CLI_PARSE_SOURCE_DIR in front to open it, and
  // expect_raised puts `tests/cli_parse/` in front to compare it with the reported location.
  std::string_view file;
  // The record the check accepts. The fault tests spoil a copy of it, so one row serves many
  // faults.
  vesk::cli::Commands wanted;
  // The start of the variant failure's message, trailing space included. The same text in quotes
  // is searched for in the source, so it must match the literal there exactly. It is empty for a
  // case that has a condition.
  std::string_view prefix;
  // The condition as it is spelled inside GRAMMAR_ASSERT(...), such as `command == plain_list`.
  // When it is not empty, mismatch expects the condition's failure and leaves the prefix unused.
  std::string_view condition;
};

// Wraps a nested command in the top-level variant, the shape expect_live unpacks. For example,
// PulseWait with 120 seconds comes out rendered as `Live { command: PulseWait { seconds: 120 } }`.
vesk::cli::Commands live(vesk::cli::LiveCommands command) {
  return cmd::Live{std::move(command)};
}

// The table is a function-local static, built at the first call and kept until the program ends,
// so the references handed out by case_named stay valid from test to test.
const std::vector<CaseUnderTest>& cases() {
  // The loops below reach a check function only through its row here, so a new case needs a row,
  // or its faults go untested without any complaint.
  static const std::vector<CaseUnderTest> table = {
      {"parse_setup", check_parse_setup, "perch_cases.cpp",
       cmd::Setup{.id = "testid", .mode = "listen"}, "expected Setup, got ", ""},
      {"parse_setup_with_mode", check_parse_setup_with_mode, "perch_cases.cpp",
       cmd::Setup{.id = "testid", .mode = "wait"}, "expected Setup, got ", ""},
      {"parse_poll_minimal", check_parse_poll_minimal, "perch_cases.cpp",
       cmd::Poll{.id = "myid",
                 .mode = "listen",
                 .setup = false,
                 .live = false,
                 .psyche = false,
                 .timeout = 500,
                 .session_id = std::nullopt,
                 .pulse_interval = std::nullopt,
                 .once = false},
       "expected Poll, got ", ""},
      {"parse_poll_all_flags", check_parse_poll_all_flags, "perch_cases.cpp",
       cmd::Poll{.id = "myid",
                 .mode = "listen",
                 .setup = true,
                 .live = true,
                 .psyche = true,
                 .timeout = 500,
                 .session_id = std::nullopt,
                 .pulse_interval = std::nullopt,
                 .once = false},
       "expected Poll, got ", ""},
      {"parse_poll_session_id", check_parse_poll_session_id, "perch_cases.cpp",
       cmd::Poll{.id = "myid",
                 .mode = "listen",
                 .setup = false,
                 .live = false,
                 .psyche = false,
                 .timeout = 500,
                 .session_id = "abc-123-uuid",
                 .pulse_interval = std::nullopt,
                 .once = false},
       "expected Poll, got ", ""},
      {"parse_send", check_parse_send, "perch_cases.cpp",
       cmd::Send{.target = "target", .from = "from", .reply_to = std::nullopt, .deferred = false},
       "expected Send, got ", ""},
      {"parse_send_without_from", check_parse_send_without_from, "perch_cases.cpp",
       cmd::Send{
           .target = "target", .from = std::nullopt, .reply_to = std::nullopt, .deferred = false},
       "expected Send, got ", ""},
      {"parse_send_with_reply_to", check_parse_send_with_reply_to, "perch_cases.cpp",
       cmd::Send{.target = "target", .from = std::nullopt, .reply_to = "myid", .deferred = false},
       "expected Send with --reply-to, got ", ""},
      {"parse_send_deferred", check_parse_send_deferred, "perch_cases.cpp",
       cmd::Send{.target = "target", .from = "from", .reply_to = std::nullopt, .deferred = true},
       "expected Send with --deferred, got ", ""},
      {"parse_deliver_alias", check_parse_deliver_alias, "perch_cases.cpp",
       cmd::Send{.target = "target", .from = "from", .reply_to = std::nullopt, .deferred = false},
       "expected Send (via deliver alias), got ", ""},
      {"parse_ring", check_parse_ring, "perch_cases.cpp",
       cmd::Ring{.target = "target", .from = "from"}, "expected Ring, got ", ""},
      {"parse_ring_without_from", check_parse_ring_without_from, "perch_cases.cpp",
       cmd::Ring{.target = "target", .from = std::nullopt}, "expected Ring, got ", ""},
      {"parse_ask_alias", check_parse_ask_alias, "perch_cases.cpp",
       cmd::Ring{.target = "target", .from = "from"}, "expected Ring (via ask alias), got ", ""},
      {"parse_list", check_parse_list, "perch_cases.cpp",
       cmd::List{.all = false, .offline = false, .here = false}, "", "command == plain_list"},
      {"parse_stop_id", check_parse_stop_id, "perch_cases.cpp",
       cmd::Stop{.id = "myid", .all = false}, "expected Stop, got ", ""},
      {"parse_stop_all", check_parse_stop_all, "perch_cases.cpp",
       cmd::Stop{.id = std::nullopt, .all = true}, "expected Stop, got ", ""},

      {"parse_doctor", check_parse_doctor, "session_cases.cpp", cmd::Doctor{.fix = false},
       "expected Doctor, got ", ""},
      {"parse_doctor_fix", check_parse_doctor_fix, "session_cases.cpp", cmd::Doctor{.fix = true},
       "expected Doctor, got ", ""},
      {"parse_reply_deprecated", check_parse_reply_deprecated, "session_cases.cpp",
       cmd::Reply{.sender = "sender", .my_id = "myid"}, "expected Reply (deprecated), got ", ""},
      {"parse_cleanup_session", check_parse_cleanup_session, "session_cases.cpp",
       cmd::CleanupSession{.session_id = std::nullopt}, "expected CleanupSession, got ", ""},
      {"parse_cleanup_session_with_id", check_parse_cleanup_session_with_id, "session_cases.cpp",
       cmd::CleanupSession{.session_id = "sess123"}, "expected CleanupSession, got ", ""},
      {"parse_gsd_setup", check_parse_gsd_setup, "session_cases.cpp", cmd::GsdSetup{}, "",
       "command == gsd_setup"},
      {"parse_reboot", check_parse_reboot, "session_cases.cpp", cmd::Reboot{.id = "myid"},
       "expected Reboot, got ", ""},
      {"parse_reboot_without_id", check_parse_reboot_without_id, "session_cases.cpp",
       cmd::Reboot{.id = std::nullopt}, "expected Reboot, got ", ""},
      {"parse_stash", check_parse_stash, "session_cases.cpp",
       cmd::Stash{.id = "myid", .has_psyche = std::nullopt}, "expected Stash, got ", ""},
      {"parse_stash_with_psyche", check_parse_stash_with_psyche, "session_cases.cpp",
       cmd::Stash{.id = "myid", .has_psyche = "has_psyche"}, "expected Stash, got ", ""},
      {"parse_session_resume", check_parse_session_resume, "session_cases.cpp",
       cmd::SessionResume{}, "", "command == session_resume"},

      {"parse_live_start", check_parse_live_start, "live_cases.cpp",
       live(lv::Start{.id = "waffle", .period = std::nullopt}), "expected Live Start, got ", ""},
      {"parse_live_start_period", check_parse_live_start_period, "live_cases.cpp",
       live(lv::Start{.id = "waffle", .period = 600}), "expected Live Start, got ", ""},
      {"parse_live_stop", check_parse_live_stop, "live_cases.cpp",
       live(lv::Stop{.id = "myid", .all = false}), "expected Live Stop, got ", ""},
      {"parse_live_stop_all", check_parse_live_stop_all, "live_cases.cpp",
       live(lv::Stop{.id = std::nullopt, .all = true}), "expected Live Stop, got ", ""},
      {"parse_live_list", check_parse_live_list, "live_cases.cpp",
       live(lv::List{.all = false, .offline = false, .here = false}), "expected Live List, got ",
       ""},
      {"parse_live_commune", check_parse_live_commune, "live_cases.cpp",
       live(lv::Commune{.self_id = "selfid"}), "expected Live Commune, got ", ""},
      {"parse_live_commune_no_id", check_parse_live_commune_no_id, "live_cases.cpp",
       live(lv::Commune{.self_id = std::nullopt}), "expected Live Commune, got ", ""},
      {"parse_live_amend_signoff", check_parse_live_amend_signoff, "live_cases.cpp",
       live(lv::AmendSignoff{.self_id = "dovrin", .message = {"extra", "work", "done"}}),
       "expected Live AmendSignoff, got ", ""},
      {"parse_live_pulse_wait", check_parse_live_pulse_wait, "live_cases.cpp",
       live(lv::PulseWait{.seconds = 120}), "expected Live PulseWait, got ", ""},
      {"parse_live_list_psyches", check_parse_live_list_psyches, "live_cases.cpp",
       live(lv::ListPsyches{}), "expected Live ListPsyches, got ", ""},
      {"parse_live_context_save", check_parse_live_context_save, "live_cases.cpp",
       live(lv::ContextSave{.self_id = "selfid", .summary = {"summary", "text"}}),
       "expected Live ContextSave, got ", ""},
      {"parse_live_psyche_download", check_parse_live_psyche_download, "live_cases.cpp",
       live(lv::PsycheDownload{.self_id = "selfid"}), "expected Live PsycheDownload, got ", ""},
      {"parse_live_clear_psyche", check_parse_live_clear_psyche, "live_cases.cpp",
       live(lv::ClearPsyche{.self_id = "selfid"}), "expected Live ClearPsyche, got ", ""},
      {"parse_live_revive", check_parse_live_revive, "live_cases.cpp",
       live(lv::Revive{.id = "myid", .period = std::nullopt}), "expected Live Revive, got ", ""},
      {"parse_live_revive_period", check_parse_live_revive_period, "live_cases.cpp",
       live(lv::Revive{.id = "myid", .period = 300}), "expected Live Revive, got ", ""},
  };
  return table;
}

// Looks a case up for the tests that start from a name. An unknown name throws instead of
// returning a fallback, so a misspelled row in kFieldFaults makes a test fail rather than drop out
// quietly.
const CaseUnderTest& case_named(std::string_view name) {
  // The first row with the name wins, so names must be unique: a second row of the same name could
  // not be reached from here.
  for (const auto& c : cases()) {
    if (c.name == name) return c;
  }
  throw std::invalid_argument("no case " + std::string(name) + " in the fault table");
}

// Builds the outcome of a parse that succeeded. Passing std::nullopt gives a Cli without a
// command, which is a different fault from a parse error: it gets past the first unwrap in
// take_command and stops at the second.
Outcome parsed(std::optional<vesk::cli::Commands> command) {
  vesk::cli::Cli cli;
  cli.command = std::move(command);
  return cli;
}

// The line inside `check_<case_name>` of `file` that holds `needle`, or 0.
std::uint_least32_t line_of_check(std::string_view file, std::string_view case_name,
                                  std::string_view needle) {
  // A file that cannot be opened makes the first getline fail, so the result is 0, and
  // expect_raised reports that as a line not found.
  std::ifstream source(std::string(CLI_PARSE_SOURCE_DIR) + "/" + std::string(file));
  // The opening parenthesis closes off the name. Without it, `parse_send` would also match the
  // start of `check_parse_send_without_from`. The definition has to begin in the first column,
  // with the return type and the name on one line.
  const std::string start = "void check_" + std::string(case_name) + "(";
  std::string line;
  // This is the type std::source_location::line() returns, so the two line numbers compare without
  // a conversion.
  std::uint_least32_t number = 0;
  bool inside = false;
  while (std::getline(source, line)) {
    // Counted before the line is looked at, so the first line of the file is 1, as in a source
    // location.
    ++number;
    if (!inside) {
      // The signature line itself is not searched for the needle; the search starts on the line
      // after it.
      inside = line.starts_with(start);
    } else if (line.starts_with("}")) {
      // A closing brace in the first column is taken as the end of the function. Stopping here
      // keeps a needle in a later function from being credited to this one, since many cases share
      // needles such as `take_command(outcome)`.
      return 0;
    } else if (line.find(needle) != std::string::npos) {
      // The first match wins, and the needle must stand whole on one source line. A check that is
      // wrapped in the middle of its needle would not be found.
      return number;
    }
  }
  return 0;
}

// Turns a check, which reports by throwing, into a value: the failure it raised, or nothing if it
// returned normally. Other exception types are not caught here and go on to the test framework.
std::optional<vesk::harness::Failure> failure_of(CaseCheck check, const Outcome& outcome) {
  try {
    check(outcome);
  } catch (const vesk::harness::Failure& failure) {
    // The failure is returned by value, because the caught object does not outlive the handler.
    return failure;
  }
  return std::nullopt;
}

// What a check must raise, and the source text that marks the line raising it.
struct Raised {
  // Compared whole with the failure's message, so a missing space or line feed counts as a fault
  // too.
  std::string message;
  // Searched for as part of a line, so it needs just enough source text to single out one check
  // within the function.
  std::string needle;
};

// Checks a failure in four steps: that there was one, its message, its file and its line. The
// ASSERT macros leave this function alone and not the test that called it, so a loop over the
// cases goes on after one of them is wrong.
void expect_raised(const CaseUnderTest& c, const Outcome& outcome, const Raised& raised) {
  const auto failure = failure_of(c.check, outcome);
  // This has to be an ASSERT: the lines below read through the optional, which is empty when the
  // check passed.
  ASSERT_TRUE(failure.has_value()) << "the check passed; it should fail with:\n" << raised.message;
  EXPECT_EQ(failure->message, raised.message);
  // The path is the one the compiler was given or told to record. The comparison below is exact,
  // so a build that records absolute paths would fail here.
  const std::string_view file = failure->location.file_name();
  EXPECT_EQ(file, "tests/cli_parse/" + std::string(c.file));
  const auto line = line_of_check(c.file, c.name, raised.needle);
  // Zero means the needle is not in the check's source. Stopping here tells a table out of step
  // with the source apart from a failure raised at the wrong line.
  ASSERT_NE(line, 0u) << "no line holding '" << raised.needle << "' in check_" << c.name;
  EXPECT_EQ(failure->location.line(), line) << "expected at the line holding " << raised.needle;
}

// Rebuilds the harness's three-line text. The second line starts with two spaces and the third
// with one, so the colons line up: for 0 against 500 the lines end in `  left: 0` and ` right:
// 500`.
std::string equality_message(std::string_view left, std::string_view right) {
  return "assertion `left == right` failed\n  left: " + std::string(left) +
         "\n right: " + std::string(right);
}

// The needle is the prefix with its quotation marks, as the case passes it to expect_variant or
// expect_live. The location those functions take by default is that of the call, so the literal
// must share the line reported for the call.
Raised variant_failure(const CaseUnderTest& c, std::string_view rendering) {
  return {std::string(c.prefix) + std::string(rendering), "\"" + std::string(c.prefix) + "\""};
}

// One text serves both parts: `!all` gives the message `assertion failed: !all` and the needle
// `GRAMMAR_ASSERT(!all)`. Since the needle includes the parenthesis, the condition `all` does not
// match a line that asserts `!all`.
Raised condition_failure(std::string_view condition) {
  return {"assertion failed: " + std::string(condition),
          "GRAMMAR_ASSERT(" + std::string(condition) + ")"};
}

// How a case refuses a record of the wrong shape: its variant failure, or for the
// condition patterns its condition.
Raised mismatch(const CaseUnderTest& c, std::string_view rendering) {
  // A condition's failure does not show the command that came, so the rendering is dropped on this
  // path.
  if (!c.condition.empty()) return condition_failure(c.condition);
  return variant_failure(c, rendering);
}

// Parse check and command check share one line.
constexpr std::string_view kCommandCheck = "take_command(outcome)";

// Shows that each wanted record is accepted to begin with. WrongFieldFailsAtItsCheck spoils one
// field of the same record, so a failure there can be put down to that field.
TEST(CaseChecks, PassOnTheRecordTheyWant) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    const auto failure = failure_of(c.check, parsed(c.wanted));
    // The streamed text is evaluated only when the expectation fails, which is when the optional
    // holds a failure, so reading through it here is sound.
    EXPECT_FALSE(failure.has_value()) << failure->message;
  }
}

// The expected text is taken from the error's own debug_string, so this test pins how unwrap
// reports an error, not how the error is worded.
TEST(CaseChecks, ParseErrorFailsAtTheParseCheck) {
  const vesk::cmdline::Error error = vesk::cmdline::Error::invalid_subcommand("foobar", {});
  const Raised raised{"called `unwrap` on an error value: " + error.debug_string(),
                      std::string(kCommandCheck)};
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    // `unexpected` selects the error side of the outcome, so the first unwrap in take_command
    // raises and the command is not looked at.
    expect_raised(c, vesk::unexpected(error), raised);
  }
}

// The parse succeeds but holds no command. Both unwraps in take_command are given the caller's
// location, so this failure has the same line as a parse error, and the message alone tells the
// two apart.
TEST(CaseChecks, AbsentCommandFailsAtTheCommandCheck) {
  const Raised raised{"called `unwrap` on an absent value", std::string(kCommandCheck)};
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    expect_raised(c, parsed(std::nullopt), raised);
  }
}

TEST(CaseChecks, AnotherVariantFailsAtTheVariantCheck) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    // No row in the table wants Whoami, so this one record is a wrong variant for all of them. For
    // the rows with a condition, mismatch ignores the rendering passed here.
    expect_raised(c, parsed(cmd::Whoami{}), mismatch(c, "Whoami"));
    // A live case must also look inside Live.
    if (std::holds_alternative<cmd::Live>(c.wanted)) {
      // This case wants ListPsyches, the record the other live cases are refused with, so it needs
      // a different nested command; otherwise its check would rightly pass.
      if (c.name == "parse_live_list_psyches") {
        expect_raised(c, parsed(live(lv::PulseWait{.seconds = 120})),
                      mismatch(c, "Live { command: PulseWait { seconds: 120 } }"));
      } else {
        // The outer variant is the right one here, so the refusal has to come from the second
        // get_if in expect_live. A check that stopped at Live would let this through.
        expect_raised(c, parsed(live(lv::ListPsyches{})),
                      mismatch(c, "Live { command: ListPsyches }"));
      }
    }
  }
}

// One wrong value in one checked field, and what the case must then raise.
struct Expect {
  // Tells raised_by which of the fields below to read. The helpers eq, holds and shows each fill
  // in one kind and leave the fields it does not use empty.
  enum class Kind { Equality, Condition, Variant } kind;
  std::string_view check;  // the field of an equality, or the text of a condition
  std::string_view left;   // equality: the record's value; variant: the whole command
  std::string_view right;  // equality: the expected value
};

// Both values are written as the failure renders them, not as they are stored: a text has its
// quotation marks, and an optional reads `None` or `Some(...)`. The record's value comes first, as
// in GRAMMAR_ASSERT_EQ.
constexpr Expect eq(std::string_view field, std::string_view left, std::string_view right) {
  return {Expect::Kind::Equality, field, left, right};
}
// Takes the condition as the source spells it, negation included: a flag that must be false is
// `holds("!setup")`, and one that must be true is `holds("setup")`.
constexpr Expect holds(std::string_view condition) {
  return {Expect::Kind::Condition, condition, {}, {}};
}
// Takes the rendering of the whole command, with its Live wrapper, because expect_exactly prints
// all that came. The prefix is not given here; raised_by takes it from the case.
constexpr Expect shows(std::string_view command) {
  return {Expect::Kind::Variant, {}, command, {}};
}

using Spoil = void (*)(vesk::cli::Commands&);

struct FieldFault {
  // Must equal the name of a row in cases(), or case_named throws.
  std::string_view case_name;
  // Changes the command in place, so it must be handed a copy of the wanted record. The table's
  // lambdas capture nothing, which is what lets them convert to this plain function pointer, with
  // `auto&` becoming `Commands&`.
  Spoil spoil;
  Expect expect;
};

// Gives a reference into the command, so an assignment through it changes the record itself.
// std::get throws if the command holds another variant, so a fault written for the wrong record
// type fails its test instead of doing nothing.
template <class Variant>
Variant& top(vesk::cli::Commands& command) {
  return std::get<Variant>(command);
}

// Same as top, one level further down: first the Live wrapper, then the command inside it. Either
// std::get throws on a mismatch.
template <class Variant>
Variant& nested(vesk::cli::Commands& command) {
  return std::get<Variant>(std::get<cmd::Live>(command).command);
}

// The largest value a timeout can take. Its expected rendering is 18446744073709551615; a failure
// message that passed the value through a signed 64-bit type would show -1 instead.
constexpr auto kMaxU64 = std::numeric_limits<std::uint64_t>::max();

// Each row spoils a single field, so exactly one check can be blamed. Within a case, the rows must
// follow the order in which its function makes its checks, because FirstCheckInOrderFails takes
// the first row as the one that must fail. A field may have several rows, one for each wrong
// value.
const FieldFault kFieldFaults[] = {
    {"parse_setup", [](auto& c) { top<cmd::Setup>(c).id = "other"; },
     eq("id", R"("other")", R"("testid")")},
    {"parse_setup", [](auto& c) { top<cmd::Setup>(c).mode = "wait"; },
     eq("mode", R"("wait")", R"("listen")")},
    {"parse_setup_with_mode", [](auto& c) { top<cmd::Setup>(c).id = ""; },
     eq("id", R"("")", R"("testid")")},
    {"parse_setup_with_mode", [](auto& c) { top<cmd::Setup>(c).mode = "listen"; },
     eq("mode", R"("listen")", R"("wait")")},

    // Texts compare byte for byte: no case folding, no trimming.
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).id = "MYID"; },
     eq("id", R"("MYID")", R"("myid")")},
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).mode = "wait"; },
     eq("mode", R"("wait")", R"("listen")")},
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).setup = true; }, holds("!setup")},
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).live = true; }, holds("!live")},
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).psyche = true; }, holds("!psyche")},
    {"parse_poll_minimal", [](auto& c) { top<cmd::Poll>(c).timeout = kMaxU64; },
     eq("timeout", "18446744073709551615", "500")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).id = "myid "; },
     eq("id", R"("myid ")", R"("myid")")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).mode = "wait"; },
     eq("mode", R"("wait")", R"("listen")")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).setup = false; }, holds("setup")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).live = false; }, holds("live")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).psyche = false; }, holds("psyche")},
    {"parse_poll_all_flags", [](auto& c) { top<cmd::Poll>(c).timeout = 0; },
     eq("timeout", "0", "500")},
    {"parse_poll_session_id", [](auto& c) { top<cmd::Poll>(c).id = "other"; },
     eq("id", R"("other")", R"("myid")")},
    {"parse_poll_session_id", [](auto& c) { top<cmd::Poll>(c).session_id = std::nullopt; },
     eq("session_id", "None", R"(Some("abc-123-uuid"))")},
    {"parse_poll_session_id", [](auto& c) { top<cmd::Poll>(c).session_id = ""; },
     eq("session_id", R"(Some(""))", R"(Some("abc-123-uuid"))")},

    {"parse_send", [](auto& c) { top<cmd::Send>(c).target = "from"; },
     eq("target", R"("from")", R"("target")")},
    {"parse_send", [](auto& c) { top<cmd::Send>(c).from = std::nullopt; },
     eq("from", "None", R"(Some("from"))")},
    // A present empty text is not absent.
    {"parse_send", [](auto& c) { top<cmd::Send>(c).reply_to = ""; },
     eq("reply_to", R"(Some(""))", "None")},
    {"parse_send", [](auto& c) { top<cmd::Send>(c).deferred = true; }, holds("!deferred")},
    {"parse_send_without_from", [](auto& c) { top<cmd::Send>(c).target = ""; },
     eq("target", R"("")", R"("target")")},
    {"parse_send_without_from", [](auto& c) { top<cmd::Send>(c).from = ""; },
     eq("from", R"(Some(""))", "None")},
    {"parse_send_without_from", [](auto& c) { top<cmd::Send>(c).reply_to = "myid"; },
     eq("reply_to", R"(Some("myid"))", "None")},
    {"parse_send_without_from", [](auto& c) { top<cmd::Send>(c).deferred = true; },
     holds("!deferred")},
    {"parse_send_with_reply_to", [](auto& c) { top<cmd::Send>(c).target = "myid"; },
     eq("target", R"("myid")", R"("target")")},
    // The value after --reply-to landing in the positional `from`.
    {"parse_send_with_reply_to", [](auto& c) { top<cmd::Send>(c).from = "myid"; },
     eq("from", R"(Some("myid"))", "None")},
    {"parse_send_with_reply_to", [](auto& c) { top<cmd::Send>(c).reply_to = std::nullopt; },
     eq("reply_to", "None", R"(Some("myid"))")},
    {"parse_send_with_reply_to", [](auto& c) { top<cmd::Send>(c).deferred = true; },
     holds("!deferred")},
    {"parse_send_deferred", [](auto& c) { top<cmd::Send>(c).target = "--deferred"; },
     eq("target", R"("--deferred")", R"("target")")},
    {"parse_send_deferred", [](auto& c) { top<cmd::Send>(c).from = "--deferred"; },
     eq("from", R"(Some("--deferred"))", R"(Some("from"))")},
    {"parse_send_deferred", [](auto& c) { top<cmd::Send>(c).reply_to = "from"; },
     eq("reply_to", R"(Some("from"))", "None")},
    {"parse_send_deferred", [](auto& c) { top<cmd::Send>(c).deferred = false; }, holds("deferred")},
    {"parse_deliver_alias", [](auto& c) { top<cmd::Send>(c).target = "deliver"; },
     eq("target", R"("deliver")", R"("target")")},
    {"parse_deliver_alias", [](auto& c) { top<cmd::Send>(c).from = std::nullopt; },
     eq("from", "None", R"(Some("from"))")},
    {"parse_deliver_alias", [](auto& c) { top<cmd::Send>(c).reply_to = "from"; },
     eq("reply_to", R"(Some("from"))", "None")},
    {"parse_deliver_alias", [](auto& c) { top<cmd::Send>(c).deferred = true; }, holds("!deferred")},

    {"parse_ring", [](auto& c) { top<cmd::Ring>(c).target = "ring"; },
     eq("target", R"("ring")", R"("target")")},
    {"parse_ring", [](auto& c) { top<cmd::Ring>(c).from = std::nullopt; },
     eq("from", "None", R"(Some("from"))")},
    {"parse_ring_without_from", [](auto& c) { top<cmd::Ring>(c).target = "Target"; },
     eq("target", R"("Target")", R"("target")")},
    {"parse_ring_without_from", [](auto& c) { top<cmd::Ring>(c).from = ""; },
     eq("from", R"(Some(""))", "None")},
    {"parse_ask_alias", [](auto& c) { top<cmd::Ring>(c).target = "ask"; },
     eq("target", R"("ask")", R"("target")")},
    {"parse_ask_alias", [](auto& c) { top<cmd::Ring>(c).from = "target"; },
     eq("from", R"(Some("target"))", R"(Some("from"))")},

    // A List with any flag set fails the pattern like another variant does.
    {"parse_list", [](auto& c) { top<cmd::List>(c).all = true; }, holds("command == plain_list")},
    {"parse_list", [](auto& c) { top<cmd::List>(c).offline = true; },
     holds("command == plain_list")},
    {"parse_list", [](auto& c) { top<cmd::List>(c).here = true; }, holds("command == plain_list")},

    {"parse_stop_id", [](auto& c) { top<cmd::Stop>(c).id = std::nullopt; },
     eq("id", "None", R"(Some("myid"))")},
    {"parse_stop_id", [](auto& c) { top<cmd::Stop>(c).all = true; }, holds("!all")},
    {"parse_stop_all", [](auto& c) { top<cmd::Stop>(c).id = "--all"; },
     eq("id", R"(Some("--all"))", "None")},
    {"parse_stop_all", [](auto& c) { top<cmd::Stop>(c).all = false; }, holds("all")},

    {"parse_doctor", [](auto& c) { top<cmd::Doctor>(c).fix = true; }, holds("!fix")},
    {"parse_doctor_fix", [](auto& c) { top<cmd::Doctor>(c).fix = false; }, holds("fix")},
    {"parse_reply_deprecated", [](auto& c) { top<cmd::Reply>(c).sender = "myid"; },
     eq("sender", R"("myid")", R"("sender")")},
    {"parse_reply_deprecated", [](auto& c) { top<cmd::Reply>(c).my_id = std::nullopt; },
     eq("my_id", "None", R"(Some("myid"))")},
    {"parse_cleanup_session", [](auto& c) { top<cmd::CleanupSession>(c).session_id = ""; },
     eq("session_id", R"(Some(""))", "None")},
    {"parse_cleanup_session_with_id",
     [](auto& c) { top<cmd::CleanupSession>(c).session_id = std::nullopt; },
     eq("session_id", "None", R"(Some("sess123"))")},
    {"parse_cleanup_session_with_id",
     [](auto& c) { top<cmd::CleanupSession>(c).session_id = "sess12"; },
     eq("session_id", R"(Some("sess12"))", R"(Some("sess123"))")},
    {"parse_reboot", [](auto& c) { top<cmd::Reboot>(c).id = std::nullopt; },
     eq("id", "None", R"(Some("myid"))")},
    {"parse_reboot_without_id", [](auto& c) { top<cmd::Reboot>(c).id = ""; },
     eq("id", R"(Some(""))", "None")},
    {"parse_stash", [](auto& c) { top<cmd::Stash>(c).id = "has_psyche"; },
     eq("id", R"("has_psyche")", R"("myid")")},
    {"parse_stash", [](auto& c) { top<cmd::Stash>(c).has_psyche = "true"; },
     eq("has_psyche", R"(Some("true"))", "None")},
    {"parse_stash_with_psyche", [](auto& c) { top<cmd::Stash>(c).id = "stash"; },
     eq("id", R"("stash")", R"("myid")")},
    // What a grammar that took has_psyche for a flag would leave behind.
    {"parse_stash_with_psyche", [](auto& c) { top<cmd::Stash>(c).has_psyche = std::nullopt; },
     eq("has_psyche", "None", R"(Some("has_psyche"))")},

    {"parse_live_start", [](auto& c) { nested<lv::Start>(c).id = "start"; },
     eq("id", R"("start")", R"("waffle")")},
    // Absent is not zero.
    {"parse_live_start", [](auto& c) { nested<lv::Start>(c).period = 0; },
     eq("period", "Some(0)", "None")},
    {"parse_live_start_period", [](auto& c) { nested<lv::Start>(c).id = "600"; },
     eq("id", R"("600")", R"("waffle")")},
    {"parse_live_start_period", [](auto& c) { nested<lv::Start>(c).period = std::nullopt; },
     eq("period", "None", "Some(600)")},
    {"parse_live_start_period", [](auto& c) { nested<lv::Start>(c).period = 60; },
     eq("period", "Some(60)", "Some(600)")},
    {"parse_live_stop", [](auto& c) { nested<lv::Stop>(c).id = std::nullopt; },
     eq("id", "None", R"(Some("myid"))")},
    {"parse_live_stop", [](auto& c) { nested<lv::Stop>(c).all = true; }, holds("!all")},
    {"parse_live_stop_all", [](auto& c) { nested<lv::Stop>(c).id = "myid"; },
     eq("id", R"(Some("myid"))", "None")},
    {"parse_live_stop_all", [](auto& c) { nested<lv::Stop>(c).all = false; }, holds("all")},
    // The flag values are part of the live List pattern: a set flag is a variant failure.
    {"parse_live_list", [](auto& c) { nested<lv::List>(c).all = true; },
     shows("Live { command: List { all: true, offline: false, here: false } }")},
    {"parse_live_list", [](auto& c) { nested<lv::List>(c).offline = true; },
     shows("Live { command: List { all: false, offline: true, here: false } }")},
    {"parse_live_list", [](auto& c) { nested<lv::List>(c).here = true; },
     shows("Live { command: List { all: false, offline: false, here: true } }")},
    {"parse_live_commune", [](auto& c) { nested<lv::Commune>(c).self_id = std::nullopt; },
     eq("self_id", "None", R"(Some("selfid"))")},
    {"parse_live_commune_no_id", [](auto& c) { nested<lv::Commune>(c).self_id = ""; },
     eq("self_id", R"(Some(""))", "None")},
    {"parse_live_amend_signoff", [](auto& c) { nested<lv::AmendSignoff>(c).self_id = "extra"; },
     eq("self_id", R"("extra")", R"("dovrin")")},
    // Words joined into one, cut to the first, or lost: each is a different list.
    {"parse_live_amend_signoff",
     [](auto& c) { nested<lv::AmendSignoff>(c).message = {"extra work done"}; },
     eq("message", R"(["extra work done"])", R"(["extra", "work", "done"])")},
    {"parse_live_amend_signoff", [](auto& c) { nested<lv::AmendSignoff>(c).message = {"extra"}; },
     eq("message", R"(["extra"])", R"(["extra", "work", "done"])")},
    {"parse_live_amend_signoff", [](auto& c) { nested<lv::AmendSignoff>(c).message = {}; },
     eq("message", "[]", R"(["extra", "work", "done"])")},
    {"parse_live_pulse_wait", [](auto& c) { nested<lv::PulseWait>(c).seconds = 12; },
     eq("seconds", "12", "120")},
    {"parse_live_context_save", [](auto& c) { nested<lv::ContextSave>(c).self_id = "summary"; },
     eq("self_id", R"("summary")", R"("selfid")")},
    {"parse_live_context_save",
     [](auto& c) { nested<lv::ContextSave>(c).summary = {"text", "summary"}; },
     eq("summary", R"(["text", "summary"])", R"(["summary", "text"])")},
    {"parse_live_psyche_download",
     [](auto& c) { nested<lv::PsycheDownload>(c).self_id = std::nullopt; },
     eq("self_id", "None", R"(Some("selfid"))")},
    {"parse_live_clear_psyche", [](auto& c) { nested<lv::ClearPsyche>(c).self_id = "other"; },
     eq("self_id", R"(Some("other"))", R"(Some("selfid"))")},
    {"parse_live_revive", [](auto& c) { nested<lv::Revive>(c).id = "revive"; },
     eq("id", R"("revive")", R"("myid")")},
    {"parse_live_revive", [](auto& c) { nested<lv::Revive>(c).period = 0; },
     eq("period", "Some(0)", "None")},
    {"parse_live_revive_period", [](auto& c) { nested<lv::Revive>(c).id = "300"; },
     eq("id", R"("300")", R"("myid")")},
    {"parse_live_revive_period", [](auto& c) { nested<lv::Revive>(c).period = std::nullopt; },
     eq("period", "None", "Some(300)")},
};

// Turns a row's short expectation into the full message and the needle that expect_raised
// compares. The case is needed for the variant kind alone, which takes its prefix from there.
Raised raised_by(const CaseUnderTest& c, const Expect& expect) {
  switch (expect.kind) {
    case Expect::Kind::Equality:
      // The needle stops after the field's name and comma, so it does not depend on how the
      // expected value is written. The comma also keeps a short field name from matching a longer
      // one that begins with the same letters.
      return {equality_message(expect.left, expect.right),
              "GRAMMAR_ASSERT_EQ(" + std::string(expect.check) + ", "};
    case Expect::Kind::Condition:
      return condition_failure(expect.check);
    case Expect::Kind::Variant:
      // For this kind, `left` holds the whole rendered command, not the value of one field.
      return variant_failure(c, expect.left);
  }
  // All three kinds have returned by now; this gives the function a result on the path after the
  // switch.
  return {};
}

// Runs every row of kFieldFaults alone, so that a check missing from a case shows up as a spoiled
// record that passes.
TEST(CaseChecks, WrongFieldFailsAtItsCheck) {
  for (const auto& fault : kFieldFaults) {
    const CaseUnderTest& c = case_named(fault.case_name);
    // Names the case, then the field and its wrong value, as several rows can share a case and a
    // field. A condition adds no value, and a variant row has no field, so there the whole command
    // follows the slash.
    SCOPED_TRACE(std::string(c.name) + " / " + std::string(fault.expect.check) +
                 std::string(fault.expect.left));
    // A copy, because the table's record is const and the next rows of the same case start from it
    // again.
    vesk::cli::Commands spoiled = c.wanted;
    fault.spoil(spoiled);
    // The expectation is built from the case and the row, not from the spoiled record, so moving
    // that record in the same call is harmless in whatever order the arguments are evaluated.
    expect_raised(c, parsed(std::move(spoiled)), raised_by(c, fault.expect));
  }
}

// With every checked field wrong at once, the check listed first must be the one that
// fails, so the checks run in the order of the table above.
TEST(CaseChecks, FirstCheckInOrderFails) {
  for (const auto& c : cases()) {
    // Pointers into the static fault table, collected in table order, so the front one is the
    // fault whose check must fail first.
    std::vector<const FieldFault*> faults;
    for (const auto& fault : kFieldFaults) {
      if (fault.case_name == c.name) faults.push_back(&fault);
    }
    // A single fault says nothing about order and is covered by the test above; a case without
    // fields has no faults at all.
    if (faults.size() < 2) continue;
    SCOPED_TRACE(c.name);
    // Collects all the faults of one case. For parse_live_start_period the period becomes 60, then
    // absent, and last the id becomes `600`; the id check comes first, so its line must be the one
    // reported.
    vesk::cli::Commands spoiled = c.wanted;
    // Last to first, so that the first fault wins where two spoil the same field.
    for (auto it = faults.rbegin(); it != faults.rend(); ++it) (*it)->spoil(spoiled);
    // Called directly instead of through expect_raised, since the line alone is compared here; the
    // messages are checked one fault at a time in the test above.
    const auto failure = failure_of(c.check, parsed(std::move(spoiled)));
    // In the body of a test, unlike in expect_raised, this ends the whole test, so the cases after
    // it are not tried.
    ASSERT_TRUE(failure.has_value());
    const Raised first = raised_by(c, faults.front()->expect);
    // If the needle is not found the result is 0, which no real line number equals, so that fails
    // here as well.
    EXPECT_EQ(failure->location.line(), line_of_check(c.file, c.name, first.needle))
        << failure->message;
  }
}

// The failure forms written out whole, where the table above builds them from parts.
TEST(CaseChecks, FailureMessagesReadInFull) {
  // Quotes and line feeds in a text are escaped, so the message keeps its three lines.
  expect_raised(
      case_named("parse_send"),
      parsed(cmd::Send{
          .target = "tar\"get\n", .from = "from", .reply_to = std::nullopt, .deferred = false}),
      {"assertion `left == right` failed\n  left: \"tar\\\"get\\n\"\n right: \"target\"",
       "GRAMMAR_ASSERT_EQ(target, "});
  // A variant failure renders every field that came, the untested ones too.
  expect_raised(case_named("parse_send"),
                parsed(cmd::Poll{.id = "myid",
                                 .mode = "listen",
                                 .setup = false,
                                 .live = false,
                                 .psyche = false,
                                 .timeout = 500,
                                 .session_id = std::nullopt,
                                 .pulse_interval = 30,
                                 .once = true}),
                {"expected Send, got Poll { id: \"myid\", mode: \"listen\", setup: false, live: "
                 "false, psyche: false, timeout: 500, session_id: None, pulse_interval: "
                 "Some(30), once: true }",
                 "\"expected Send, got \""});
  // The two Stop records look alike apart from the Live wrapping.
  expect_raised(case_named("parse_stop_all"),
                parsed(live(lv::Stop{.id = std::nullopt, .all = true})),
                {"expected Stop, got Live { command: Stop { id: None, all: true } }",
                 "\"expected Stop, got \""});
  // The mirror image of the record above: a top-level Stop offered to the nested case. expect_live
  // refuses it at the outer level, and the rendering has no Live wrapper.
  expect_raised(
      case_named("parse_live_stop_all"), parsed(cmd::Stop{.id = std::nullopt, .all = true}),
      {"expected Live Stop, got Stop { id: None, all: true }", "\"expected Live Stop, got \""});
  // The first failing check ends the case: a wrong mode hides the wrong flag after it.
  expect_raised(case_named("parse_poll_minimal"),
                parsed(cmd::Poll{.id = "myid",
                                 .mode = "wait",
                                 .setup = true,
                                 .live = false,
                                 .psyche = false,
                                 .timeout = 500,
                                 .session_id = std::nullopt,
                                 .pulse_interval = std::nullopt,
                                 .once = false}),
                {"assertion `left == right` failed\n  left: \"wait\"\n right: \"listen\"",
                 "GRAMMAR_ASSERT_EQ(mode, "});
}

// This case wants an error where the rows of cases() want a record, so it has a test of its own
// and is not in that table.
TEST(RejectUnknownSubcommand, FailsOnlyWhenTheParseSucceeds) {
  // expect_raised reads the name, the check and the file. The record, prefix and condition are
  // there to fill the struct and have no part in this test.
  const CaseUnderTest reject{"reject_unknown_subcommand",
                             check_reject_unknown_subcommand,
                             "reject_case.cpp",
                             cmd::Whoami{},
                             "",
                             ""};
  // The needle is the start of the call that raises the failure, not its message, because the
  // reported location is that of the call.
  const Raised raised{"unknown subcommand 'foobar' should fail to parse", "vesk::harness::fail("};
  // Tried with a command and without one: a successful parse must be refused whatever it holds.
  expect_raised(reject, parsed(cmd::Whoami{}), raised);
  expect_raised(reject, parsed(std::nullopt), raised);
  // Whatever the error says, the case passes.
  for (const auto kind :
       {vesk::cmdline::ErrorKind::InvalidSubcommand, vesk::cmdline::ErrorKind::UnknownArgument}) {
    // Neither the kind nor the text has to fit an unknown subcommand: the word `refused` and the
    // second kind, UnknownArgument, are accepted too. A passing check raises nothing to compare,
    // so failure_of is enough here.
    const Outcome refused = vesk::unexpected(vesk::cmdline::Error(kind, "refused"));
    EXPECT_FALSE(failure_of(check_reject_unknown_subcommand, refused).has_value());
  }
}

}  // namespace
}  // namespace cli_parse
