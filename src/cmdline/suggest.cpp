// File: cmdline/suggest.cpp
#include <algorithm>
#include <cstddef>
#include <vector>

#include "cmdline/detail/suggest.h"

namespace cmdline::detail {
namespace {

// Levenshtein distance in bytes, keeping one row: after pass i, row[j] is the distance from the
// first i bytes of a to the first j of b. "cat" to "cart" gives 1.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Saves the previous row's value at j - 1, which is overwritten before the substitution cost
    // needs it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[b.size()];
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
    const std::size_t d = edit_distance(word, candidate);
    // The last test drops matches that would replace the whole word, such as "a" for "b".
    if (d == 0 || d > tolerance(candidate) || d >= word.size()) continue;
    // Strictly less, so the earlier candidate wins a tie.
    if (best.empty() || d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace cmdline::detail
