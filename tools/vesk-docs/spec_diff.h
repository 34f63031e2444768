// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/spec_diff.h
//
// `vesk-docs diff`: the changes between two descriptions of a command line, and whether
// any of them breaks a caller's fixed lines.
#pragma once

#include <string>

namespace vesk_docs {

enum class DiffFormat { Text, Json };

struct DiffRequest {
  std::string before_path;
  std::string after_path;
  DiffFormat format = DiffFormat::Text;
  // A breaking change passes (status 0) when the root's major version went up.
  bool allow_with_major_bump = false;
};

// Writes the changes to standard output; returns 0 (nothing breaking, or allowed), 1 (a
// breaking change) or 2 (a file that cannot be read or is not a description; a message on
// standard error).
int run_diff(const DiffRequest& request);

}  // namespace vesk_docs
