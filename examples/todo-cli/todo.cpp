// todo's duration words, and its grammar built from the records.
#include "todo.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <string>

namespace todo {

namespace {

using vesk::cmdline::ReadError;

// The one reason for any malformed duration: an example says more than a diagnosis.
constexpr std::string_view kNotADuration = "expected a duration such as 90s, 5m or 1h30m";

struct Unit {
  char letter;
  std::uint64_t seconds;
};
// In the only order they may be written.
constexpr Unit kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};

}  // namespace

vesk::expected<Duration, ReadError> read_duration(std::string_view word) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const auto refuse = [](std::string_view why) { return vesk::unexpected(ReadError(why)); };
  if (word.empty()) return refuse(kNotADuration);
  std::uint64_t total = 0;
  std::size_t unit = 0;  // the first unit still allowed
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t start = i;
    std::uint64_t count = 0;
    bool overflow = false;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
      const auto digit = static_cast<std::uint64_t>(word[i] - '0');
      overflow = overflow || count > (kMax - digit) / 10;
      if (!overflow) count = count * 10 + digit;
    }
    if (i == start || i == word.size()) return refuse(kNotADuration);
    while (unit < std::size(kUnits) && kUnits[unit].letter != word[i]) ++unit;
    if (unit == std::size(kUnits)) return refuse(kNotADuration);
    const std::uint64_t per = kUnits[unit].seconds;
    ++unit;
    ++i;
    if (overflow || count > kMax / per || total > kMax - count * per)
      return refuse("the duration is too long");
    total += count * per;
  }
  return Duration{total};
}

void write_duration(std::string& out, Duration d) {
  std::uint64_t left = d.seconds;
  for (const Unit& u : kUnits) {
    const std::uint64_t count = left / u.seconds;
    left %= u.seconds;
    // Seconds are written for a zero duration too, so that it is never an empty word.
    if (count != 0 || (u.seconds == 1 && d.seconds == 0)) {
      out += std::to_string(count);
      out += u.letter;
    }
  }
}

// Built from the records in todo.h. Every text is a literal and the tree lives in
// `arena`, so it is simply rebuilt on each run.
vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  return vesk::cmdline::build_command<Todo>(arena);
}

}  // namespace todo
