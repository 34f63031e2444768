// SPDX-License-Identifier: MIT
// File: vesk/harness/output.h
//
// Where a case writes what it wants shown: harness::out(). Under the runner, with
// capture on (the default), it writes into the running case's own capture buffer,
// which is shown only if the case fails (or with --show-output). With capture off it
// writes straight to standard output. Outside a case it is standard output.
// In-process only this stream is captured: bytes written to std::cout, printf or file
// descriptor 1 directly go to the console as they are. With --isolate the case's whole
// process is captured: descriptors 1 and 2 (and those of what it starts) are pipes to
// the runner, so what comes on them joins out()'s text, in the order it arrives.
#pragma once

#include <ostream>

#include <vesk/build_config.h>

namespace vesk::harness {

// Valid until the running case returns; do not keep it across cases.
std::ostream& out();

}  // namespace vesk::harness
