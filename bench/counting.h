// SPDX-License-Identifier: MIT
// File: bench/counting.h
//
// The allocation count every benchmark of parse_bench reports next to its time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"

namespace bench {

// Times `body` and reports its heap allocations per iteration as "allocs". Counting
// inside the loop keeps the benchmark library's own allocations out of the figure.
template <class Body>
void run_counting_allocs(benchmark::State& state, Body&& body) {
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    const std::uint64_t before = vesk::test_support::allocation_count();
    body();
    allocs += vesk::test_support::allocation_count() - before;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// Registers the completion benchmarks (complete_bench.cpp).
void register_complete();

}  // namespace bench
