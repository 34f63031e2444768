// SPDX-License-Identifier: MIT
// File: cli_parse/cases.h
//
// The check of every case, by subject. A case runs its check on the parse of its own
// argument vector; the fault tests run the same checks on outcomes that must fail.
#pragma once

#include "case_checks.h"

namespace cli_parse {

// Perch messaging (perch_cases.cpp).
void check_parse_setup(const Outcome& outcome);
void check_parse_setup_with_mode(const Outcome& outcome);
void check_parse_poll_minimal(const Outcome& outcome);
void check_parse_poll_all_flags(const Outcome& outcome);
void check_parse_poll_session_id(const Outcome& outcome);
void check_parse_send(const Outcome& outcome);
void check_parse_send_without_from(const Outcome& outcome);
void check_parse_send_with_reply_to(const Outcome& outcome);
void check_parse_send_deferred(const Outcome& outcome);
void check_parse_deliver_alias(const Outcome& outcome);
void check_parse_ring(const Outcome& outcome);
void check_parse_ring_without_from(const Outcome& outcome);
void check_parse_ask_alias(const Outcome& outcome);
void check_parse_list(const Outcome& outcome);
void check_parse_stop_id(const Outcome& outcome);
void check_parse_stop_all(const Outcome& outcome);

// Session and upkeep (session_cases.cpp).
void check_parse_doctor(const Outcome& outcome);
void check_parse_doctor_fix(const Outcome& outcome);
void check_parse_reply_deprecated(const Outcome& outcome);
void check_parse_cleanup_session(const Outcome& outcome);
void check_parse_cleanup_session_with_id(const Outcome& outcome);
void check_parse_gsd_setup(const Outcome& outcome);
void check_parse_reboot(const Outcome& outcome);
void check_parse_reboot_without_id(const Outcome& outcome);
void check_parse_stash(const Outcome& outcome);
void check_parse_stash_with_psyche(const Outcome& outcome);
void check_parse_session_resume(const Outcome& outcome);

// Live group (live_cases.cpp).
void check_parse_live_start(const Outcome& outcome);
void check_parse_live_start_period(const Outcome& outcome);
void check_parse_live_stop(const Outcome& outcome);
void check_parse_live_stop_all(const Outcome& outcome);
void check_parse_live_list(const Outcome& outcome);
void check_parse_live_commune(const Outcome& outcome);
void check_parse_live_commune_no_id(const Outcome& outcome);
void check_parse_live_amend_signoff(const Outcome& outcome);
void check_parse_live_pulse_wait(const Outcome& outcome);
void check_parse_live_list_psyches(const Outcome& outcome);
void check_parse_live_context_save(const Outcome& outcome);
void check_parse_live_psyche_download(const Outcome& outcome);
void check_parse_live_clear_psyche(const Outcome& outcome);
void check_parse_live_revive(const Outcome& outcome);
void check_parse_live_revive_period(const Outcome& outcome);

// The one case that wants the parse to fail (reject_case.cpp).
void check_reject_unknown_subcommand(const Outcome& outcome);

}  // namespace cli_parse
