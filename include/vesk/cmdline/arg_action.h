// SPDX-License-Identifier: MIT
// File: vesk/cmdline/arg_action.h
//
// What an argument does with the words it matches.
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::cmdline {

enum class ArgAction : std::uint8_t {
  Set,      // take exactly one value; a second occurrence is an error
  Append,   // append each value to a list, in command-line order
  SetTrue,  // a flag: true when present, false when absent; takes no value
  Count,    // a counted flag: how many times it was given ("-vvv" is 3); takes no value
};

std::string_view to_string(ArgAction action) noexcept;

}  // namespace vesk::cmdline
