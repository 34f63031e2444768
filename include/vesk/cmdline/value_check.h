// SPDX-License-Identifier: MIT
// File: vesk/cmdline/value_check.h
//
// Whether an argument takes a word as its value, by the very check the parser makes
// while binding. For code that writes command lines, or offers words to complete, and
// must not put down a word the parser would refuse.
//
// Example:
//   cmdline::check_value(cmdline::Arg("n").value_type<std::uint32_t>(), "7")
//       == cmdline::ValueFault::None
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/cmdline/arg.h>

namespace vesk::cmdline {

// Why `arg` would refuse `word` as its value (its possible values first, then its type),
// or ValueFault::None. A type whose read throws refuses the word (ValueFault::Invalid).
[[nodiscard]] ValueFault check_value(const Arg& arg, std::string_view word) noexcept;

}  // namespace vesk::cmdline
