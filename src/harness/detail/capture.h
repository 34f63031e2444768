// SPDX-License-Identifier: MIT
// File: harness/detail/capture.h
//
// Routing of harness::out() for the calling thread: the runner points it at a case's
// output for the case's lifetime; otherwise it is standard output.
#pragma once

#include <optional>
#include <ostream>
#include <sstream>

namespace vesk::harness::detail {

// Where a running case's harness::out() goes. With capture on, the buffer is made on
// first use: most cases print nothing, and a stream costs a locale set-up to make.
struct CaseOutput {
  std::ostream* direct = nullptr;  // capture off: the console
  std::optional<std::ostringstream> buffer;

  std::ostream& stream() {
    if (direct != nullptr) return *direct;
    if (!buffer) buffer.emplace();
    return *buffer;
  }
};

// Sets what harness::out() returns on this thread; nullptr restores stdout.
void set_case_output(CaseOutput* output) noexcept;

}  // namespace vesk::harness::detail
