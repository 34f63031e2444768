// File: harness/detail/capture.h
//
// Routing of harness::out() for the calling thread: the runner points it at a case's
// capture buffer for the case's lifetime; otherwise it is standard output.
#pragma once

#include <ostream>

namespace harness::detail {

// Sets the stream harness::out() returns on this thread; nullptr restores stdout.
void set_case_output(std::ostream* stream) noexcept;

}  // namespace harness::detail
