// SPDX-License-Identifier: MIT
// File: cmdline/define/arg_action.cpp
//
// Names of actions, for diagnostics.
#include <vesk/cmdline/arg_action.h>

namespace vesk::cmdline {

std::string_view to_string(ArgAction action) noexcept {
  switch (action) {
    case ArgAction::Set:
      return "Set";
    case ArgAction::Append:
      return "Append";
    case ArgAction::SetTrue:
      return "SetTrue";
    case ArgAction::Count:
      return "Count";
  }
  return "?";
}

}  // namespace vesk::cmdline
