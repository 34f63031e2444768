// SPDX-License-Identifier: MIT
#include <vesk/harness/assert.h>

#include "detail/backtrace.h"

namespace vesk::harness {

// noinline so a backtrace taken here always has this frame to skip (see below).
[[gnu::noinline]] void fail(std::string message, std::source_location where) {
  Failure failure{std::move(message), where, {}};
  if (detail::backtrace_enabled()) {
    failure.frames = detail::capture_frames();
    // Drop our own frame: the report starts at the failing check.
    if (!failure.frames.empty()) failure.frames.erase(failure.frames.begin());
  }
  throw failure;
}

namespace detail {

void fail_condition(std::string_view condition_text, std::source_location where) {
  fail("assertion failed: " + std::string(condition_text), where);
}

void fail_unwrap_absent(std::source_location where) {
  fail("called `unwrap` on an absent value", where);
}

}  // namespace detail
}  // namespace vesk::harness
