// SPDX-License-Identifier: MIT
// File: tests/support/alloc_counter.h
//
// Counts heap allocations made by the calling thread. An executable that links
// vesk_alloc_counter has every global allocation function replaced, so that each one
// bumps a thread-local counter (other threads cannot disturb a count); read it before
// and after the code under test.
#pragma once

#include <cstdint>
#include <utility>

namespace vesk::test_support {

std::uint64_t allocation_count() noexcept;

// While on, this thread's allocations fail: std::bad_alloc, or null from the nothrow
// forms. They are still counted.
void refuse_allocations(bool refuse) noexcept;

template <class Fn>
std::uint64_t count_allocations(Fn&& fn) {
  const std::uint64_t before = allocation_count();
  std::forward<Fn>(fn)();
  return allocation_count() - before;
}

}  // namespace vesk::test_support
