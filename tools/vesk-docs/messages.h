// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/messages.h
//
// How vesk-docs names a path or a setting in a message, and reports a failure.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <vesk/text/escape.h>

namespace vesk_docs {

// Quoted, its odd bytes escaped.
inline std::string shown(std::string_view text) {
  return "'" + vesk::text::escaped(text, vesk::text::kTerminalSafeQuoted) + "'";
}

// "error: <message>" on standard error; returns `status`.
inline int fail(const std::string& message, int status) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return status;
}

}  // namespace vesk_docs
