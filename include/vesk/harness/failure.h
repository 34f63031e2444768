// SPDX-License-Identifier: MIT
// File: vesk/harness/failure.h
//
// The one way a case fails: a Failure carries the message and the source location of
// the check that raised it. Only the runner catches it, on the case's own thread; the
// raising helpers in harness/assert.h are the usual way to throw one.
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include <vesk/build_config.h>

namespace vesk::harness {

struct Failure {
  std::string message;
  std::source_location location;
  // Return addresses of the stack at the throw site, filled only when backtraces are
  // enabled (VESK_BACKTRACE=1 under the runner); the runner turns them into names.
  std::vector<void*> frames;
};

}  // namespace vesk::harness
