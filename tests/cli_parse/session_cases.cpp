// SPDX-License-Identifier: MIT
// File: cli_parse/session_cases.cpp
//
// Cases for the session and upkeep commands: doctor, the deprecated reply,
// cleanup-session, gsd-setup, reboot, stash and session-resume.
#include "cases.h"

namespace cli_parse {

using vesk::cli::commands::CleanupSession;
using vesk::cli::commands::Doctor;
using vesk::cli::commands::GsdSetup;
using vesk::cli::commands::Reboot;
using vesk::cli::commands::Reply;
using vesk::cli::commands::SessionResume;
using vesk::cli::commands::Stash;

// The parse result is a temporary that lives until the check returns, so a check may bind
// references into it but must not keep them any longer.
GRAMMAR_CASE(parse_doctor) {
  check_parse_doctor(vesk::cli::Cli::parse_args({"vesk", "doctor"}));
}

void check_parse_doctor(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& doctor = expect_variant<Doctor>(command, "expected Doctor, got ");
  // A structured binding has to name exactly as many fields as the record has, so a field added to
  // Doctor stops this from compiling until the case takes it into account.
  const auto& [fix] = doctor;
  // A flag left off the line must arrive as false; together with the --fix case this shows that
  // the value follows the line and is not fixed.
  GRAMMAR_ASSERT(!fix);
}

GRAMMAR_CASE(parse_doctor_fix) {
  check_parse_doctor_fix(vesk::cli::Cli::parse_args({"vesk", "doctor", "--fix"}));
}

void check_parse_doctor_fix(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& doctor = expect_variant<Doctor>(command, "expected Doctor, got ");
  const auto& [fix] = doctor;
  GRAMMAR_ASSERT(fix);
}

GRAMMAR_CASE(parse_reply_deprecated) {
  check_parse_reply_deprecated(vesk::cli::Cli::parse_args({"vesk", "reply", "sender", "myid"}));
}

// Deprecated, but it must keep parsing for the scripts that still call it.
void check_parse_reply_deprecated(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& reply = expect_variant<Reply>(command, "expected Reply (deprecated), got ");
  // The order of the names is the order of the fields in the record: "sender" is the first word
  // after the command and "myid" the second.
  const auto& [sender, my_id] = reply;
  GRAMMAR_ASSERT_EQ(sender, text("sender"));
  // The first word is compared as a plain text and this one as a set optional, so the two
  // expectations are not interchangeable.
  GRAMMAR_ASSERT_EQ(my_id, some("myid"));
}

GRAMMAR_CASE(parse_cleanup_session) {
  check_parse_cleanup_session(vesk::cli::Cli::parse_args({"vesk", "cleanup-session"}));
}

void check_parse_cleanup_session(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& cleanup = expect_variant<CleanupSession>(command, "expected CleanupSession, got ");
  const auto& [session_id] = cleanup;
  // Without a word the id must be absent, not an empty text: std::nullopt and a set "" compare as
  // different.
  GRAMMAR_ASSERT_EQ(session_id, std::nullopt);
}

GRAMMAR_CASE(parse_cleanup_session_with_id) {
  check_parse_cleanup_session_with_id(
      vesk::cli::Cli::parse_args({"vesk", "cleanup-session", "sess123"}));
}

void check_parse_cleanup_session_with_id(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& cleanup = expect_variant<CleanupSession>(command, "expected CleanupSession, got ");
  const auto& [session_id] = cleanup;
  // The same field as in the case without an id, now set: "sess123" has to arrive wrapped as a
  // present value.
  GRAMMAR_ASSERT_EQ(session_id, some("sess123"));
}

GRAMMAR_CASE(parse_gsd_setup) {
  check_parse_gsd_setup(vesk::cli::Cli::parse_args({"vesk", "gsd-setup"}));
}

void check_parse_gsd_setup(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  // There is no field to bind here, so the expected record is wrapped in a Commands value and
  // compared whole; one comparison then covers which command was chosen.
  const vesk::cli::Commands gsd_setup = GsdSetup{};
  GRAMMAR_ASSERT(command == gsd_setup);
}

GRAMMAR_CASE(parse_reboot) {
  check_parse_reboot(vesk::cli::Cli::parse_args({"vesk", "reboot", "myid"}));
}

void check_parse_reboot(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& reboot = expect_variant<Reboot>(command, "expected Reboot, got ");
  const auto& [id] = reboot;
  // The two reboot cases belong together: here the word fills the id, and in the next one the bare
  // command must still parse and leave it absent.
  GRAMMAR_ASSERT_EQ(id, some("myid"));
}

GRAMMAR_CASE(parse_reboot_without_id) {
  check_parse_reboot_without_id(vesk::cli::Cli::parse_args({"vesk", "reboot"}));
}

void check_parse_reboot_without_id(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& reboot = expect_variant<Reboot>(command, "expected Reboot, got ");
  const auto& [id] = reboot;
  // Leaving out the id is no parse error; what a reboot without one means is left to the code that
  // runs the command.
  GRAMMAR_ASSERT_EQ(id, std::nullopt);
}

GRAMMAR_CASE(parse_stash) {
  check_parse_stash(vesk::cli::Cli::parse_args({"vesk", "stash", "myid"}));
}

void check_parse_stash(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stash = expect_variant<Stash>(command, "expected Stash, got ");
  const auto& [id, has_psyche] = stash;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  // One word fills only the id. The second field stays absent and does not repeat or borrow the
  // first word.
  GRAMMAR_ASSERT_EQ(has_psyche, std::nullopt);
}

GRAMMAR_CASE(parse_stash_with_psyche) {
  check_parse_stash_with_psyche(
      vesk::cli::Cli::parse_args({"vesk", "stash", "myid", "has_psyche"}));
}

// The second word is a value, not a flag: it must arrive unchanged.
void check_parse_stash_with_psyche(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stash = expect_variant<Stash>(command, "expected Stash, got ");
  const auto& [id, has_psyche] = stash;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(has_psyche, some("has_psyche"));
}

GRAMMAR_CASE(parse_session_resume) {
  check_parse_session_resume(vesk::cli::Cli::parse_args({"vesk", "session-resume"}));
}

void check_parse_session_resume(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  // Compared whole like gsd-setup, since the record has no field whose value could be checked on
  // its own.
  const vesk::cli::Commands session_resume = SessionResume{};
  GRAMMAR_ASSERT(command == session_resume);
}

}  // namespace cli_parse
