// SPDX-License-Identifier: MIT
// File: text/similar.cpp
#include <vesk/text/similar.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vesk::text {
namespace {

// Edits between two words, a swap of two neighbouring characters counting as one
// ("sned" is one slip from "send"), as people mistype.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
}

// Short names tolerate one slip; longer ones a little more, but never so much that an
// unrelated word ("foobar" for "doctor") gets suggested.
std::size_t tolerance(std::string_view candidate) {
  if (candidate.size() <= 4) return 1;
  if (candidate.size() <= 8) return 2;
  return 3;
}

}  // namespace

std::string_view closest_match(std::string_view word,
                               std::span<const std::string_view> candidates) {
  std::string_view best;
  std::size_t best_distance = 0;
  for (std::string_view candidate : candidates) {
    if (candidate.empty()) continue;
    // The distance is at least the difference in length: skip hopeless pairs before
    // the quadratic work (a word may be very long).
    const std::size_t gap = word.size() > candidate.size() ? word.size() - candidate.size()
                                                           : candidate.size() - word.size();
    if (gap > tolerance(candidate)) continue;
    const std::size_t d = edit_distance(word, candidate);
    if (d == 0 || d > tolerance(candidate) || d >= word.size()) continue;
    if (best.empty() || d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

std::string_view likely_choice(std::string_view word,
                               std::span<const std::string_view> candidates) {
  // Only one of the candidates may fit, else a tip would pick among them at random.
  const auto only = [&](auto fits) {
    std::string_view found;
    for (std::string_view candidate : candidates) {
      if (!fits(candidate)) continue;
      if (!found.empty()) return std::string_view();
      found = candidate;
    }
    return found;
  };
  if (word.empty()) return {};
  if (const std::string_view begun =
          only([&](std::string_view c) { return c.size() > word.size() && c.starts_with(word); });
      !begun.empty()) {
    return begun;
  }
  if (const std::string_view close = closest_match(word, candidates); !close.empty()) return close;
  if (word.size() < 3) return {};
  return only([&](std::string_view c) {
    return c.size() > word.size() && edit_distance(word, c.substr(0, word.size())) == 1;
  });
}

}  // namespace vesk::text
