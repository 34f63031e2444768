// SPDX-License-Identifier: MIT
// File: cmdline/complete/completion_scripts.h
//
// The fixed registration script of each shell, filled in for one program.
#pragma once

#include <string>
#include <string_view>

#include <vesk/cmdline/shell_completion.h>

namespace vesk::cmdline::detail {

// `program` and `variable` must already be known safe to write into a script.
std::string completion_script_text(Shell shell, std::string_view program,
                                   std::string_view variable);

}  // namespace vesk::cmdline::detail
