// SPDX-License-Identifier: MIT
#include <vesk/harness/environment.h>

#include <cstdlib>
#include <thread>

namespace vesk::harness {
namespace {

// Copies the runner's environment variables and the processor count into one Environment value.
// Each variable goes through this helper, which keeps an unset variable (nullopt) apart from one
// set to an empty string. Nothing is parsed or checked here, so the values are passed on as raw
// text.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // The text is copied because a later change to the environment may invalidate the pointer getenv
  // returned.
  return std::string(value);
}

}  // namespace

Environment Environment::from_process() {
  Environment env;
  env.test_threads = variable("VESK_TEST_THREADS");
  env.nocapture = variable("VESK_TEST_NOCAPTURE");
  env.bootstrap = variable("VESK_TEST_BOOTSTRAP");
  env.backtrace = variable("VESK_BACKTRACE");
  env.shuffle = variable("VESK_TEST_SHUFFLE");
  env.shuffle_seed = variable("VESK_TEST_SHUFFLE_SEED");
  env.time_unit = variable("VESK_TEST_TIME_UNIT");
  env.time_integration = variable("VESK_TEST_TIME_INTEGRATION");
  env.test_total_shards = variable("TEST_TOTAL_SHARDS");
  env.test_shard_index = variable("TEST_SHARD_INDEX");
  env.gtest_total_shards = variable("GTEST_TOTAL_SHARDS");
  env.gtest_shard_index = variable("GTEST_SHARD_INDEX");
  env.shard_status_file = variable("TEST_SHARD_STATUS_FILE");
  env.xml_output_file = variable("XML_OUTPUT_FILE");
  env.no_color = variable("NO_COLOR");
  env.clicolor_force = variable("CLICOLOR_FORCE");
  // The standard lets this be 0 when the number cannot be determined, and it is stored as it
  // comes, so a user of the field has to allow for 0.
  env.logical_processors = std::thread::hardware_concurrency();
  return env;
}

}  // namespace vesk::harness
