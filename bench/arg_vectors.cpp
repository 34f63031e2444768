// SPDX-License-Identifier: MIT
// File: bench/arg_vectors.cpp
#include "arg_vectors.h"

namespace bench {

// Returns a view over a function-local static, so the table is built once, on the first call, and
// the span stays valid until static destruction at program exit. That first call allocates, since
// each row owns a vector of words. Call it before taking a starting allocation_count() reading, or
// the table's own allocations land in the measurement.
std::span<const ArgVector> parsing_vectors() {
  // The labels and words point at string literals, so copying a row copies pointers and not text.
  // No null pointer ends a row: pass words.size() along as the argument count, for example 3 for
  // parse_setup.
  static const std::vector<ArgVector> vectors = {
      {"parse_setup", {"vesk", "setup", "testid"}},
      {"parse_setup_with_mode", {"vesk", "setup", "testid", "wait"}},
      {"parse_poll_minimal", {"vesk", "poll", "myid"}},
      {"parse_poll_all_flags", {"vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche"}},
      {"parse_poll_session_id", {"vesk", "poll", "myid", "--session-id", "abc-123-uuid"}},
      {"parse_send", {"vesk", "send", "target", "from"}},
      {"parse_send_without_from", {"vesk", "send", "target"}},
      {"parse_send_with_reply_to", {"vesk", "send", "target", "--reply-to", "myid"}},
      {"parse_send_deferred", {"vesk", "send", "target", "from", "--deferred"}},
      {"parse_deliver_alias", {"vesk", "deliver", "target", "from"}},
      {"parse_ring", {"vesk", "ring", "target", "from"}},
      {"parse_ring_without_from", {"vesk", "ring", "target"}},
      {"parse_ask_alias", {"vesk", "ask", "target", "from"}},
      {"parse_list", {"vesk", "list"}},
      {"parse_stop_id", {"vesk", "stop", "myid"}},
      {"parse_stop_all", {"vesk", "stop", "--all"}},
      {"parse_doctor", {"vesk", "doctor"}},
      {"parse_doctor_fix", {"vesk", "doctor", "--fix"}},
      {"parse_reply_deprecated", {"vesk", "reply", "sender", "myid"}},
      {"parse_cleanup_session", {"vesk", "cleanup-session"}},
      {"parse_cleanup_session_with_id", {"vesk", "cleanup-session", "sess123"}},
      {"parse_gsd_setup", {"vesk", "gsd-setup"}},
      {"parse_reboot", {"vesk", "reboot", "myid"}},
      {"parse_reboot_without_id", {"vesk", "reboot"}},
      {"parse_stash", {"vesk", "stash", "myid"}},
      {"parse_stash_with_psyche", {"vesk", "stash", "myid", "has_psyche"}},
      {"parse_session_resume", {"vesk", "session-resume"}},
      {"parse_live_start", {"vesk", "live", "start", "waffle"}},
      {"parse_live_start_period", {"vesk", "live", "start", "waffle", "--period", "600"}},
      {"parse_live_stop", {"vesk", "live", "stop", "myid"}},
      {"parse_live_stop_all", {"vesk", "live", "stop", "--all"}},
      {"parse_live_list", {"vesk", "live", "list"}},
      {"parse_live_commune", {"vesk", "live", "commune", "selfid"}},
      {"parse_live_commune_no_id", {"vesk", "live", "commune"}},
      {"parse_live_amend_signoff",
       {"vesk", "live", "amend-signoff", "dovrin", "extra", "work", "done"}},
      {"parse_live_pulse_wait", {"vesk", "live", "pulse-wait", "120"}},
      {"parse_live_list_psyches", {"vesk", "live", "list-psyches"}},
      {"parse_live_context_save", {"vesk", "live", "context-save", "selfid", "summary", "text"}},
      {"parse_live_psyche_download", {"vesk", "live", "psyche-download", "selfid"}},
      {"parse_live_clear_psyche", {"vesk", "live", "clear-psyche", "selfid"}},
      {"parse_live_revive", {"vesk", "live", "revive", "myid"}},
      {"parse_live_revive_period", {"vesk", "live", "revive", "myid", "--period", "300"}},
  };
  return vectors;
}

// Built lazily and kept like parsing_vectors(), with the same cost on the first call.
std::span<const ArgVector> error_vectors() {
  // The rows reach failure by different routes in cli11_parse. The lone program name returns the
  // help text before app.parse runs. The others make it throw: an unknown word, the required id of
  // setup left out, and abc failing conversion for --timeout.
  static const std::vector<ArgVector> vectors = {
      {"vesk", {"vesk"}},  // help-on-empty: the error carries the root's whole help
      {"foobar", {"vesk", "foobar"}},
      {"missing_positional", {"vesk", "setup"}},
      {"bad_number", {"vesk", "poll", "myid", "--timeout", "abc"}},
  };
  return vectors;
}

}  // namespace bench
