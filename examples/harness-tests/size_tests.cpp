// SPDX-License-Identifier: MIT
// The cases of size_tests. Run them all with `size_tests`, some by name with
// `size_tests suffix`, one with `size_tests --exact parse_size_rejects`, each in a
// process of its own with `size_tests --isolate`, or through ctest.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <vesk/harness/harness.h>

#include "size.h"

namespace {

struct Row {
  std::string_view text;
  std::optional<std::uint64_t> expected;
};

// A table runs every row, so one failing case names its row instead of stopping there.
void check_rows(std::initializer_list<Row> rows) {
  std::string wrong;
  for (const Row& row : rows) {
    const auto got = parse_size(row.text);
    if (got != row.expected) {
      wrong += "\n  " + vesk::harness::to_rendered(row.text) + ": got " +
               vesk::harness::to_rendered(got) + ", expected " +
               vesk::harness::to_rendered(row.expected);
    }
  }
  if (!wrong.empty()) vesk::harness::fail("wrong sizes:" + wrong);
}

}  // namespace

VESK_CASE(parse_size_plain_numbers) {
  check_rows({{"0", 0}, {"512", 512}, {"007", 7}, {"18446744073709551615", UINT64_MAX}});
}

VESK_CASE(parse_size_suffixes) {
  check_rows({{"1k", 1024}, {"64k", 65536}, {"3M", 3ULL << 20}, {"2G", 2ULL << 30}, {"0G", 0}});
}

VESK_CASE(parse_size_rejects) {
  check_rows({{"", std::nullopt},
              {"k", std::nullopt},
              {"-1", std::nullopt},
              {"+1", std::nullopt},
              {" 1", std::nullopt},
              {"1K", std::nullopt},
              {"1kB", std::nullopt},
              {"18446744073709551616", std::nullopt},
              {"17179869184G", std::nullopt}});
}

VESK_CASE(parse_size_largest_with_suffix) {
  // 2^64 - 1 is not a multiple of 1024: the largest size in k is one below the limit's.
  const std::uint64_t largest_k = UINT64_MAX / 1024;
  const auto parsed = vesk::harness::unwrap(parse_size(std::to_string(largest_k) + "k"));
  VESK_ASSERT_EQ(parsed, largest_k * 1024);
  VESK_ASSERT(!parse_size(std::to_string(largest_k + 1) + "k"));
}

int main(int argc, char** argv) {
  // The runner's experimental options without -Z unstable-options: `size_tests --format
  // junit`, `--isolate` (each case in a process of its own), `--shard 0/4`, `--retries 2`.
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
