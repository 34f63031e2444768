// SPDX-License-Identifier: MIT
// The test runner's option parsing on any command line and environment: options or an
// error message, never a crash, an exit or an exception. A word of the form NAME=value
// with NAME one of the runner's environment settings goes into the environment instead
// of the command line, so the fuzzer explores both. Each input is parsed twice: as
// cli_parse does, and as a program with the experimental options on by default.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/harness/environment.h>
#include <vesk/harness/options.h>
#include "fuzz_input.h"

namespace {

using Slot = std::optional<std::string> vesk::harness::Environment::*;
struct Setting {
  std::string_view name;
  Slot slot;
};
const std::array<Setting, 14> kSettings = {{
    {"VESK_TEST_THREADS=", &vesk::harness::Environment::test_threads},
    {"VESK_TEST_NOCAPTURE=", &vesk::harness::Environment::nocapture},
    {"VESK_TEST_BOOTSTRAP=", &vesk::harness::Environment::bootstrap},
    {"VESK_BACKTRACE=", &vesk::harness::Environment::backtrace},
    {"VESK_TEST_SHUFFLE=", &vesk::harness::Environment::shuffle},
    {"VESK_TEST_SHUFFLE_SEED=", &vesk::harness::Environment::shuffle_seed},
    {"VESK_TEST_TIME_UNIT=", &vesk::harness::Environment::time_unit},
    {"VESK_TEST_TIME_INTEGRATION=", &vesk::harness::Environment::time_integration},
    {"TEST_TOTAL_SHARDS=", &vesk::harness::Environment::test_total_shards},
    {"TEST_SHARD_INDEX=", &vesk::harness::Environment::test_shard_index},
    {"GTEST_TOTAL_SHARDS=", &vesk::harness::Environment::gtest_total_shards},
    {"GTEST_SHARD_INDEX=", &vesk::harness::Environment::gtest_shard_index},
    {"TEST_SHARD_STATUS_FILE=", &vesk::harness::Environment::shard_status_file},
    {"XML_OUTPUT_FILE=", &vesk::harness::Environment::xml_output_file},
}};

// What any accepted command line must satisfy.
void check(const vesk::expected<vesk::harness::Options, vesk::harness::Error>& options) {
  if (!options && options.error().message().empty()) std::abort();
  if (!options || options->help) return;
  if (!options->list && options->test_threads == 0) std::abort();
  if (options->shard && options->shard->index >= options->shard->total) std::abort();
  if (options->timeout && !options->isolate) std::abort();
  if (options->repeat == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto words = fuzz::split_words({data, size}, {});
  vesk::harness::Environment env;
  env.logical_processors = 2;
  std::vector<std::string_view> args{"cli_parse"};
  for (const std::string_view word : words) {
    bool placed = false;
    for (const Setting& s : kSettings) {
      if (word.starts_with(s.name)) {
        env.*s.slot = std::string(word.substr(s.name.size()));
        placed = true;
        break;
      }
    }
    if (!placed) args.push_back(word);
  }
  check(vesk::harness::parse_options(args, env));
  // And as a program that has the experimental options on by default.
  check(vesk::harness::parse_options(args, env, {.experimental_by_default = true}));
  return 0;
}
