// SPDX-License-Identifier: MIT
// File: cmdline/parse/parse_line.h
//
// The parse behind both Command::try_parse overloads.
#pragma once

#include <span>
#include <string_view>

#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/matches.h>
#include <vesk/expected.h>

namespace vesk::cmdline {
class ValueSource;
}

namespace vesk::cmdline::detail {

// `source` may be null: then only the line, the environment and the defaults give values.
vesk::expected<Matches, Error> parse_line(const CommandNode* root,
                                          std::span<const std::string_view> argv,
                                          const ValueSource* source);

}  // namespace vesk::cmdline::detail
