// SPDX-License-Identifier: MIT
// File: vesk/harness/environment.h
//
// The environment settings the runner reads, gathered once so that option parsing is
// a pure function of (arguments, environment) and can be tested and fuzzed.
//
//   VESK_TEST_THREADS         positive integer: worker threads when --test-threads is absent
//   VESK_TEST_NOCAPTURE       anything but "0": same as --no-capture
//   VESK_TEST_BOOTSTRAP       "1": lets -Z unstable-options through
//   VESK_BACKTRACE            "1": failure reports carry a backtrace of the failing check
// Read only with -Z unstable-options:
//   VESK_TEST_SHUFFLE         anything but "0": same as --shuffle
//   VESK_TEST_SHUFFLE_SEED    unsigned integer: same as --shuffle-seed
//   VESK_TEST_TIME_UNIT       "WARN,CRITICAL" in milliseconds: limits of unit cases
//   VESK_TEST_TIME_INTEGRATION  the same for integration cases
//   TEST_TOTAL_SHARDS, TEST_SHARD_INDEX      Bazel's sharding: this run is one shard
//   GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX    GoogleTest's, the same (Bazel's win)
//   TEST_SHARD_STATUS_FILE    a file a run touches to say it shards
//   XML_OUTPUT_FILE           where a run writes its JUnit report as well
// Read for --color auto (the default), as every coloured tool does:
//   NO_COLOR                  set and not empty: no colour
//   CLICOLOR_FORCE            set, not empty and not "0": colour even off a terminal
#pragma once

#include <optional>
#include <string>

#include <vesk/build_config.h>

namespace vesk::harness {

struct Environment {
  std::optional<std::string> test_threads;
  std::optional<std::string> nocapture;
  std::optional<std::string> bootstrap;
  std::optional<std::string> backtrace;
  std::optional<std::string> shuffle;
  std::optional<std::string> shuffle_seed;
  std::optional<std::string> time_unit;
  std::optional<std::string> time_integration;
  std::optional<std::string> test_total_shards;
  std::optional<std::string> test_shard_index;
  std::optional<std::string> gtest_total_shards;
  std::optional<std::string> gtest_shard_index;
  std::optional<std::string> shard_status_file;
  std::optional<std::string> xml_output_file;
  std::optional<std::string> no_color;
  std::optional<std::string> clicolor_force;
  // Logical processors of the machine; 0 when unknown (the runner then uses 1).
  unsigned logical_processors = 0;

  // Reads the variables above and the processor count from the running process.
  [[nodiscard]] static Environment from_process();
};

}  // namespace vesk::harness
