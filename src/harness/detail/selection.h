// SPDX-License-Identifier: MIT
// File: harness/detail/selection.h
//
// Which cases of the table a run takes, and in which order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <vesk/harness/case.h>
#include <vesk/harness/options.h>

namespace vesk::harness::detail {

// The selected cases in table order: name filters, --skip, --exact, --ignored and the
// exclusion of cases that expect a failure, then the shard.
std::vector<const Case*> select_cases(std::span<const Case> cases, const Options& opts);

// Reorders `cases` by `seed`. Own generator and own shuffle, so a seed gives the same
// order with any standard library.
void shuffle_cases(std::vector<const Case*>& cases, std::uint64_t seed);

}  // namespace vesk::harness::detail
