#include "harness/output.h"

#include <iostream>

#include "harness/detail/capture.h"

namespace harness {
namespace {

thread_local std::ostream* case_output = nullptr;

}  // namespace

std::ostream& out() {
  return case_output != nullptr ? *case_output : std::cout;
}

namespace detail {

void set_case_output(std::ostream* stream) noexcept {
  case_output = stream;
}

}  // namespace detail
}  // namespace harness
