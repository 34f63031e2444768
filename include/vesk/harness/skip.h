// SPDX-License-Identifier: MIT
// File: vesk/harness/skip.h
//
// A case that finds at run time that it cannot run (a tool missing, a file system
// without the feature) ends as ignored, with the reason shown in every report format.
// A case that already recorded a failure (a non-fatal check) fails instead: what it
// found stands.
//
// Example:
//   VESK_CASE(reads_the_terminal) {
//     if (!::isatty(0)) VESK_SKIP("standard input is no terminal");
//     ...
//   }
#pragma once

#include <string>

#include <vesk/build_config.h>

namespace vesk::harness {

// What skip() throws; only the runner catches it, on the case's own thread.
struct Skip {
  std::string reason;
};

// Ends the running case as ignored with `reason`.
[[noreturn]] void skip(std::string reason);

}  // namespace vesk::harness

#define VESK_SKIP(reason) ::vesk::harness::skip(reason)
