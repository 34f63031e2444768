// The test runner's option parsing on any command line and environment: options or an
// error message, never a crash, an exit or an exception. A word of the form NAME=value
// with NAME one of the runner's environment settings goes into the environment instead
// of the command line, so the fuzzer explores both.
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
const std::array<Setting, 8> kSettings = {{
    {"VESK_TEST_THREADS=", &vesk::harness::Environment::test_threads},
    {"VESK_TEST_NOCAPTURE=", &vesk::harness::Environment::nocapture},
    {"VESK_TEST_BOOTSTRAP=", &vesk::harness::Environment::bootstrap},
    {"VESK_BACKTRACE=", &vesk::harness::Environment::backtrace},
    {"VESK_TEST_SHUFFLE=", &vesk::harness::Environment::shuffle},
    {"VESK_TEST_SHUFFLE_SEED=", &vesk::harness::Environment::shuffle_seed},
    {"VESK_TEST_TIME_UNIT=", &vesk::harness::Environment::time_unit},
    {"VESK_TEST_TIME_INTEGRATION=", &vesk::harness::Environment::time_integration},
}};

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
  auto options = vesk::harness::parse_options(args, env);
  if (!options && options.error().message().empty()) std::abort();
  if (options && !options->help && !options->list && options->test_threads == 0) std::abort();
  return 0;
}
