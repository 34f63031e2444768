// SPDX-License-Identifier: MIT
// File: cli_parse/reject_case.cpp
//
// The one case that wants the parse to fail: a word that names no subcommand.
#include "cases.h"

namespace cli_parse {

GRAMMAR_CASE(reject_unknown_subcommand) {
  check_reject_unknown_subcommand(vesk::cli::Cli::parse_args({"vesk", "foobar"}));
}

// Any parse error passes: its kind and wording belong to the grammar, not to this case.
void check_reject_unknown_subcommand(const Outcome& outcome) {
  if (outcome.has_value()) vesk::harness::fail("unknown subcommand 'foobar' should fail to parse");
}

}  // namespace cli_parse
