// File: bench/alloc_counter.h
//
// Counts heap allocations made by the calling thread. The benchmark binary replaces
// every global allocation function (alloc_counter.cpp) so that each one bumps a
// thread-local counter; read it before and after the code under test.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocation_count() noexcept;

}  // namespace bench
