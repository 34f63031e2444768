// SPDX-License-Identifier: MIT
// File: vesk/cmdline/value_origin.h
//
// Where the value(s) of an argument came from: asked of a parse result
// (Matches::origin) or kept beside a record's field (WithOrigin, record_field.h).
#pragma once

#include <cstdint>

namespace vesk::cmdline {

enum class ValueOrigin : std::uint8_t {
  None,         // no value (or taken already)
  CommandLine,  // typed on the line (or in a response file)
  Environment,  // the argument's environment variable (Arg::env)
  Source,       // the program's ValueSource (a config file)
  Default,      // the argument's default (a flag's false, a counted flag's 0)
};

}  // namespace vesk::cmdline
