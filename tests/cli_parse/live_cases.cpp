// SPDX-License-Identifier: MIT
// File: cli_parse/live_cases.cpp
//
// Cases for the subcommands under `vesk live`. A live command arrives as the Live
// variant holding the live record; a variant failure shows both levels.
#include "cases.h"

namespace cli_parse {

using vesk::cli::commands::Live;
using vesk::cli::live::AmendSignoff;
using vesk::cli::live::ClearPsyche;
using vesk::cli::live::Commune;
using vesk::cli::live::ContextSave;
using vesk::cli::live::List;
using vesk::cli::live::ListPsyches;
using vesk::cli::live::PsycheDownload;
using vesk::cli::live::PulseWait;
using vesk::cli::live::Revive;
using vesk::cli::live::Start;
using vesk::cli::live::Stop;

GRAMMAR_CASE(parse_live_start) {
  check_parse_live_start(vesk::cli::Cli::parse_args({"vesk", "live", "start", "waffle"}));
}

void check_parse_live_start(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& start = expect_live<Start>(command, "expected Live Start, got ");
  const auto& [id, period] = start;
  GRAMMAR_ASSERT_EQ(id, text("waffle"));
  GRAMMAR_ASSERT_EQ(period, std::nullopt);
}

GRAMMAR_CASE(parse_live_start_period) {
  check_parse_live_start_period(
      vesk::cli::Cli::parse_args({"vesk", "live", "start", "waffle", "--period", "600"}));
}

void check_parse_live_start_period(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& start = expect_live<Start>(command, "expected Live Start, got ");
  const auto& [id, period] = start;
  GRAMMAR_ASSERT_EQ(id, text("waffle"));
  GRAMMAR_ASSERT_EQ(period, some(600));
}

GRAMMAR_CASE(parse_live_stop) {
  check_parse_live_stop(vesk::cli::Cli::parse_args({"vesk", "live", "stop", "myid"}));
}

void check_parse_live_stop(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stop = expect_live<Stop>(command, "expected Live Stop, got ");
  const auto& [id, all] = stop;
  GRAMMAR_ASSERT_EQ(id, some("myid"));
  GRAMMAR_ASSERT(!all);
}

GRAMMAR_CASE(parse_live_stop_all) {
  check_parse_live_stop_all(vesk::cli::Cli::parse_args({"vesk", "live", "stop", "--all"}));
}

void check_parse_live_stop_all(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stop = expect_live<Stop>(command, "expected Live Stop, got ");
  const auto& [id, all] = stop;
  GRAMMAR_ASSERT_EQ(id, std::nullopt);
  GRAMMAR_ASSERT(all);
}

GRAMMAR_CASE(parse_live_list) {
  check_parse_live_list(vesk::cli::Cli::parse_args({"vesk", "live", "list"}));
}

// The flag values are part of the variant check: a List with a flag set fails like
// another variant.
void check_parse_live_list(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const vesk::cli::Commands plain_list = Live{List{.all = false, .offline = false, .here = false}};
  expect_exactly(command, plain_list, "expected Live List, got ");
}

GRAMMAR_CASE(parse_live_commune) {
  check_parse_live_commune(vesk::cli::Cli::parse_args({"vesk", "live", "commune", "selfid"}));
}

void check_parse_live_commune(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& commune = expect_live<Commune>(command, "expected Live Commune, got ");
  const auto& [self_id] = commune;
  GRAMMAR_ASSERT_EQ(self_id, some("selfid"));
}

GRAMMAR_CASE(parse_live_commune_no_id) {
  check_parse_live_commune_no_id(vesk::cli::Cli::parse_args({"vesk", "live", "commune"}));
}

void check_parse_live_commune_no_id(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& commune = expect_live<Commune>(command, "expected Live Commune, got ");
  const auto& [self_id] = commune;
  GRAMMAR_ASSERT_EQ(self_id, std::nullopt);
}

GRAMMAR_CASE(parse_live_amend_signoff) {
  check_parse_live_amend_signoff(vesk::cli::Cli::parse_args(
      {"vesk", "live", "amend-signoff", "dovrin", "extra", "work", "done"}));
}

void check_parse_live_amend_signoff(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& amend = expect_live<AmendSignoff>(command, "expected Live AmendSignoff, got ");
  const auto& [self_id, message] = amend;
  GRAMMAR_ASSERT_EQ(self_id, text("dovrin"));
  GRAMMAR_ASSERT_EQ(message, texts({"extra", "work", "done"}));
}

GRAMMAR_CASE(parse_live_pulse_wait) {
  check_parse_live_pulse_wait(vesk::cli::Cli::parse_args({"vesk", "live", "pulse-wait", "120"}));
}

void check_parse_live_pulse_wait(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& pulse_wait = expect_live<PulseWait>(command, "expected Live PulseWait, got ");
  const auto& [seconds] = pulse_wait;
  GRAMMAR_ASSERT_EQ(seconds, std::uint64_t{120});
}

GRAMMAR_CASE(parse_live_list_psyches) {
  check_parse_live_list_psyches(vesk::cli::Cli::parse_args({"vesk", "live", "list-psyches"}));
}

void check_parse_live_list_psyches(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const vesk::cli::Commands list_psyches = Live{ListPsyches{}};
  expect_exactly(command, list_psyches, "expected Live ListPsyches, got ");
}

GRAMMAR_CASE(parse_live_context_save) {
  check_parse_live_context_save(
      vesk::cli::Cli::parse_args({"vesk", "live", "context-save", "selfid", "summary", "text"}));
}

void check_parse_live_context_save(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& save = expect_live<ContextSave>(command, "expected Live ContextSave, got ");
  const auto& [self_id, summary] = save;
  GRAMMAR_ASSERT_EQ(self_id, text("selfid"));
  GRAMMAR_ASSERT_EQ(summary, texts({"summary", "text"}));
}

GRAMMAR_CASE(parse_live_psyche_download) {
  check_parse_live_psyche_download(
      vesk::cli::Cli::parse_args({"vesk", "live", "psyche-download", "selfid"}));
}

void check_parse_live_psyche_download(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& fetch = expect_live<PsycheDownload>(command, "expected Live PsycheDownload, got ");
  const auto& [self_id] = fetch;
  GRAMMAR_ASSERT_EQ(self_id, some("selfid"));
}

GRAMMAR_CASE(parse_live_clear_psyche) {
  check_parse_live_clear_psyche(
      vesk::cli::Cli::parse_args({"vesk", "live", "clear-psyche", "selfid"}));
}

void check_parse_live_clear_psyche(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& clear = expect_live<ClearPsyche>(command, "expected Live ClearPsyche, got ");
  const auto& [self_id] = clear;
  GRAMMAR_ASSERT_EQ(self_id, some("selfid"));
}

GRAMMAR_CASE(parse_live_revive) {
  check_parse_live_revive(vesk::cli::Cli::parse_args({"vesk", "live", "revive", "myid"}));
}

void check_parse_live_revive(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& revive = expect_live<Revive>(command, "expected Live Revive, got ");
  const auto& [id, period] = revive;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(period, std::nullopt);
}

GRAMMAR_CASE(parse_live_revive_period) {
  check_parse_live_revive_period(
      vesk::cli::Cli::parse_args({"vesk", "live", "revive", "myid", "--period", "300"}));
}

void check_parse_live_revive_period(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& revive = expect_live<Revive>(command, "expected Live Revive, got ");
  const auto& [id, period] = revive;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(period, some(300));
}

}  // namespace cli_parse
