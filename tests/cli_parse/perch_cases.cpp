// SPDX-License-Identifier: MIT
// File: cli_parse/perch_cases.cpp
//
// Cases for the perch messaging commands: setup, poll, send (and its alias deliver),
// ring (and its alias ask), list and stop. Each case parses one argument vector and
// checks the record it becomes, stopping at the first check that fails.
#include "cases.h"

namespace cli_parse {

using vesk::cli::commands::List;
using vesk::cli::commands::Poll;
using vesk::cli::commands::Ring;
using vesk::cli::commands::Send;
using vesk::cli::commands::Setup;
using vesk::cli::commands::Stop;

GRAMMAR_CASE(parse_setup) {
  check_parse_setup(vesk::cli::Cli::parse_args({"vesk", "setup", "testid"}));
}

void check_parse_setup(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& setup = expect_variant<Setup>(command, "expected Setup, got ");
  const auto& [id, mode] = setup;
  GRAMMAR_ASSERT_EQ(id, text("testid"));
  GRAMMAR_ASSERT_EQ(mode, text("listen"));
}

GRAMMAR_CASE(parse_setup_with_mode) {
  check_parse_setup_with_mode(vesk::cli::Cli::parse_args({"vesk", "setup", "testid", "wait"}));
}

void check_parse_setup_with_mode(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& setup = expect_variant<Setup>(command, "expected Setup, got ");
  const auto& [id, mode] = setup;
  GRAMMAR_ASSERT_EQ(id, text("testid"));
  GRAMMAR_ASSERT_EQ(mode, text("wait"));
}

GRAMMAR_CASE(parse_poll_minimal) {
  check_parse_poll_minimal(vesk::cli::Cli::parse_args({"vesk", "poll", "myid"}));
}

void check_parse_poll_minimal(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& poll = expect_variant<Poll>(command, "expected Poll, got ");
  const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = poll;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(mode, text("listen"));
  GRAMMAR_ASSERT(!setup);
  GRAMMAR_ASSERT(!live);
  GRAMMAR_ASSERT(!psyche);
  GRAMMAR_ASSERT_EQ(timeout, std::uint64_t{500});
}

GRAMMAR_CASE(parse_poll_all_flags) {
  check_parse_poll_all_flags(vesk::cli::Cli::parse_args(
      {"vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche"}));
}

void check_parse_poll_all_flags(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& poll = expect_variant<Poll>(command, "expected Poll, got ");
  const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = poll;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(mode, text("listen"));
  GRAMMAR_ASSERT(setup);
  GRAMMAR_ASSERT(live);
  GRAMMAR_ASSERT(psyche);
  GRAMMAR_ASSERT_EQ(timeout, std::uint64_t{500});
}

GRAMMAR_CASE(parse_poll_session_id) {
  check_parse_poll_session_id(
      vesk::cli::Cli::parse_args({"vesk", "poll", "myid", "--session-id", "abc-123-uuid"}));
}

void check_parse_poll_session_id(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& poll = expect_variant<Poll>(command, "expected Poll, got ");
  const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = poll;
  GRAMMAR_ASSERT_EQ(id, text("myid"));
  GRAMMAR_ASSERT_EQ(session_id, some("abc-123-uuid"));
}

GRAMMAR_CASE(parse_send) {
  check_parse_send(vesk::cli::Cli::parse_args({"vesk", "send", "target", "from"}));
}

void check_parse_send(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& send = expect_variant<Send>(command, "expected Send, got ");
  const auto& [target, from, reply_to, deferred] = send;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, some("from"));
  GRAMMAR_ASSERT_EQ(reply_to, std::nullopt);
  GRAMMAR_ASSERT(!deferred);
}

GRAMMAR_CASE(parse_send_without_from) {
  check_parse_send_without_from(vesk::cli::Cli::parse_args({"vesk", "send", "target"}));
}

void check_parse_send_without_from(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& send = expect_variant<Send>(command, "expected Send, got ");
  const auto& [target, from, reply_to, deferred] = send;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, std::nullopt);
  GRAMMAR_ASSERT_EQ(reply_to, std::nullopt);
  GRAMMAR_ASSERT(!deferred);
}

GRAMMAR_CASE(parse_send_with_reply_to) {
  check_parse_send_with_reply_to(
      vesk::cli::Cli::parse_args({"vesk", "send", "target", "--reply-to", "myid"}));
}

void check_parse_send_with_reply_to(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& send = expect_variant<Send>(command, "expected Send with --reply-to, got ");
  const auto& [target, from, reply_to, deferred] = send;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, std::nullopt);
  GRAMMAR_ASSERT_EQ(reply_to, some("myid"));
  GRAMMAR_ASSERT(!deferred);
}

GRAMMAR_CASE(parse_send_deferred) {
  check_parse_send_deferred(
      vesk::cli::Cli::parse_args({"vesk", "send", "target", "from", "--deferred"}));
}

void check_parse_send_deferred(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& send = expect_variant<Send>(command, "expected Send with --deferred, got ");
  const auto& [target, from, reply_to, deferred] = send;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, some("from"));
  GRAMMAR_ASSERT_EQ(reply_to, std::nullopt);
  GRAMMAR_ASSERT(deferred);
}

GRAMMAR_CASE(parse_deliver_alias) {
  check_parse_deliver_alias(vesk::cli::Cli::parse_args({"vesk", "deliver", "target", "from"}));
}

void check_parse_deliver_alias(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& send = expect_variant<Send>(command, "expected Send (via deliver alias), got ");
  const auto& [target, from, reply_to, deferred] = send;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, some("from"));
  GRAMMAR_ASSERT_EQ(reply_to, std::nullopt);
  GRAMMAR_ASSERT(!deferred);
}

GRAMMAR_CASE(parse_ring) {
  check_parse_ring(vesk::cli::Cli::parse_args({"vesk", "ring", "target", "from"}));
}

void check_parse_ring(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& ring = expect_variant<Ring>(command, "expected Ring, got ");
  const auto& [target, from] = ring;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, some("from"));
}

GRAMMAR_CASE(parse_ring_without_from) {
  check_parse_ring_without_from(vesk::cli::Cli::parse_args({"vesk", "ring", "target"}));
}

void check_parse_ring_without_from(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& ring = expect_variant<Ring>(command, "expected Ring, got ");
  const auto& [target, from] = ring;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, std::nullopt);
}

GRAMMAR_CASE(parse_ask_alias) {
  check_parse_ask_alias(vesk::cli::Cli::parse_args({"vesk", "ask", "target", "from"}));
}

void check_parse_ask_alias(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& ring = expect_variant<Ring>(command, "expected Ring (via ask alias), got ");
  const auto& [target, from] = ring;
  GRAMMAR_ASSERT_EQ(target, text("target"));
  GRAMMAR_ASSERT_EQ(from, some("from"));
}

GRAMMAR_CASE(parse_list) {
  check_parse_list(vesk::cli::Cli::parse_args({"vesk", "list"}));
}

// One condition over the whole record: a List with a flag set fails like another variant.
void check_parse_list(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const vesk::cli::Commands plain_list = List{.all = false, .offline = false, .here = false};
  GRAMMAR_ASSERT(command == plain_list);
}

GRAMMAR_CASE(parse_stop_id) {
  check_parse_stop_id(vesk::cli::Cli::parse_args({"vesk", "stop", "myid"}));
}

void check_parse_stop_id(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stop = expect_variant<Stop>(command, "expected Stop, got ");
  const auto& [id, all] = stop;
  GRAMMAR_ASSERT_EQ(id, some("myid"));
  GRAMMAR_ASSERT(!all);
}

GRAMMAR_CASE(parse_stop_all) {
  check_parse_stop_all(vesk::cli::Cli::parse_args({"vesk", "stop", "--all"}));
}

void check_parse_stop_all(const Outcome& outcome) {
  const vesk::cli::Commands& command = take_command(outcome);
  const auto& stop = expect_variant<Stop>(command, "expected Stop, got ");
  const auto& [id, all] = stop;
  GRAMMAR_ASSERT_EQ(id, std::nullopt);
  GRAMMAR_ASSERT(all);
}

}  // namespace cli_parse
