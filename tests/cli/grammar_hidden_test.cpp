// SPDX-License-Identifier: MIT
// Hidden hook handlers, wrapper loops and the echo commune handler.

#include <gtest/gtest.h>

#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using K = vesk::cmdline::ErrorKind;

// Each row pairs a full command line with the debug text of the resulting record or with an error
// kind. These records have no fields, so their text is the bare variant name, and a single extra
// word is already one too many.
TEST(GrammarHidden, HookHandlersTakeNoArguments) {
  const std::vector<ParseRow> rows = {
      {{"vesk", "hook-subagent-start"}, "HookSubagentStart"},
      {{"vesk", "hook-subagent-stop"}, "HookSubagentStop"},
      {{"vesk", "hook-check"}, "HookCheck"},
      {{"vesk", "hook-idle"}, "HookIdle"},
      {{"vesk", "hook-prompt"}, "HookPrompt"},
      {{"vesk", "hook-check", "extra"}, err(K::UnexpectedPositional)},
  };
  cli_test::expect_rows(rows);
}

// The period is a 64-bit and the generation a 32-bit unsigned integer: 18446744073709551615 and
// 4294967295 are the largest values accepted, and one more in either place is an InvalidValue.
// Zero is allowed in both.
TEST(GrammarHidden, WrappersAndTheirIntegerBounds) {
  // "+3" reaches the integer conversion and is refused there, but "-1" is taken for an option
  // first and so fails as UnknownArgument. The last row shows that the leading underscore is part
  // of the name.
  const std::vector<ParseRow> rows = {
      {{"vesk", "_psyche-wrapper", "selfid", "600", "3", "waffle"},
       R"(PsycheWrapper { self_id: "selfid", period: 600, gen: 3, session_name: "waffle" })"},
      {{"vesk", "_psyche-wrapper", "s", "18446744073709551615", "4294967295", "w"},
       R"(PsycheWrapper { self_id: "s", period: 18446744073709551615, gen: 4294967295, session_name: "w" })"},
      {{"vesk", "_psyche-wrapper", "s", "0", "0", "w"},
       R"(PsycheWrapper { self_id: "s", period: 0, gen: 0, session_name: "w" })"},
      {{"vesk", "_psyche-wrapper", "s", "600", "4294967296", "w"}, err(K::InvalidValue)},
      {{"vesk", "_psyche-wrapper", "s", "18446744073709551616", "3", "w"}, err(K::InvalidValue)},
      {{"vesk", "_psyche-wrapper", "s", "600", "three", "w"}, err(K::InvalidValue)},
      {{"vesk", "_psyche-wrapper", "s", "600", "+3", "w"}, err(K::InvalidValue)},
      {{"vesk", "_psyche-wrapper", "s", "600", "-1", "w"}, err(K::UnknownArgument)},
      {{"vesk", "_psyche-wrapper", "s", "600", "3"}, err(K::MissingRequiredArgument)},
      {{"vesk", "_spine-wrapper", "a", "b"}, R"(SpineWrapper { spine_id: "a", touch_id: "b" })"},
      {{"vesk", "_touch-wrapper", "a", "b"}, R"(TouchWrapper { spine_id: "a", touch_id: "b" })"},
      {{"vesk", "_spine-wrapper", "myid"}, err(K::MissingRequiredArgument)},
      {{"vesk", "psyche-wrapper", "selfid", "600", "3", "waffle"}, err(K::InvalidSubcommand)},
  };
  cli_test::expect_rows(rows);
}

// The flags may come before or after the positionals without shifting them: with --force in front
// and --forward-to-self at the end, the three words still fill session_uuid, self_id and psyche_id
// in that order.
TEST(GrammarHidden, EchoCommuneFlagsStandAnywhere) {
  const std::vector<ParseRow> rows = {
      {{"vesk", "_echo-commune", "abc-123-uuid", "selfid", "psyche"},
       R"(EchoCommune { force: false, forward_to_self: false, session_uuid: "abc-123-uuid", self_id: "selfid", psyche_id: "psyche" })"},
      {{"vesk", "_echo-commune", "--force", "abc-123-uuid", "selfid", "psyche",
        "--forward-to-self"},
       R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "abc-123-uuid", self_id: "selfid", psyche_id: "psyche" })"},
      {{"vesk", "_echo-commune", "abc-123-uuid", "selfid"}, err(K::MissingRequiredArgument)},
      {{"vesk", "echo-commune", "abc-123-uuid", "selfid", "psyche"}, err(K::InvalidSubcommand)},
  };
  cli_test::expect_rows(rows);
}

}  // namespace
