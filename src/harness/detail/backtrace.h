// SPDX-License-Identifier: MIT
// File: harness/detail/backtrace.h
//
// Stack capture at the throw site of a failure, and its rendering with function
// names. Capture is cheap (return addresses only) and happens only when enabled;
// names are looked up later, on the reporting side.
#pragma once

#include <string>
#include <vector>

namespace vesk::harness::detail {

// Off until the runner turns it on from VESK_BACKTRACE=1; safe to read from any thread.
bool backtrace_enabled() noexcept;
void set_backtrace_enabled(bool on) noexcept;

// Return addresses of the calling thread, innermost first, without the frames of the
// capture itself.
std::vector<void*> capture_frames();

// "stack backtrace:" followed by one numbered line per frame with its demangled
// function name (or the module and offset where no name is known), down to the case
// function; the runner's frames below it are left out. Ends with a line break.
std::string format_backtrace(const std::vector<void*>& frames);

}  // namespace vesk::harness::detail
