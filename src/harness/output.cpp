// SPDX-License-Identifier: MIT
#include <vesk/harness/output.h>

#include <iostream>

#include "detail/capture.h"

namespace vesk::harness {
namespace {

// Picks the output stream per thread: the one set on the calling thread, else std::cout.
thread_local detail::CaseOutput* case_output = nullptr;

}  // namespace

std::ostream& out() {
  return case_output != nullptr ? case_output->stream() : std::cout;
}

namespace detail {

// Stores the bare pointer, so pass null before `output` is destroyed.
void set_case_output(CaseOutput* output) noexcept {
  case_output = output;
}

}  // namespace detail
}  // namespace vesk::harness
