// SPDX-License-Identifier: MIT
#include "detail/selection.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vesk::harness::detail {
namespace {

// Narrows a list of cases to those the options ask for, and can reorder such a list. select_cases
// returns pointers into the caller's span, in its order, so that storage must outlive the result;
// shuffle_cases then permutes the pointers in place, the same way for the same seed and length.
bool matches(std::string_view name, const std::string& pattern, bool exact) {
  return exact ? name == pattern : name.find(pattern) != std::string_view::npos;
}

bool matches_any(std::string_view name, const std::vector<std::string>& patterns, bool exact) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return matches(name, p, exact); });
}

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::vector<const Case*> select_cases(std::span<const Case> cases, const Options& opts) {
  std::vector<const Case*> selected;
  for (const auto& c : cases) {
    // Only the filters need an emptiness test: no filters admits every name, while an empty skip
    // list matches nothing and so drops nothing.
    if (!opts.filters.empty() && !matches_any(c.name, opts.filters, opts.exact)) continue;
    if (matches_any(c.name, opts.skip, opts.exact)) continue;
    if (opts.run_ignored == RunIgnored::Only && !c.ignored) continue;
    if (opts.exclude_should_fail && c.expected_failure.kind != ExpectedFailure::Kind::None) {
      continue;
    }
    if (opts.shard && shard_of(c.name, opts.shard->total) != opts.shard->index) continue;
    selected.push_back(&c);
  }
  return selected;
}

void shuffle_cases(std::vector<const Case*>& cases, std::uint64_t seed) {
  std::uint64_t state = seed;
  // Fisher-Yates from the back: with three cases, slot 2 swaps with one of 0..2, then slot 1 with
  // one of 0..1.
  for (std::size_t i = cases.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(splitmix64(state) % i);
    std::swap(cases[i - 1], cases[j]);
  }
}

}  // namespace vesk::harness::detail
