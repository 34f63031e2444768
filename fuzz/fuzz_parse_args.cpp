// Any argument vector: a record or an error, never a crash; and whatever comes out
// renders on one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <vesk/cli/cli.h>
#include <vesk/cli/render.h>
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto argv = fuzz::split_words({data, size}, {"vesk"});
  auto parsed = vesk::cli::Cli::parse_args(std::span<const std::string_view>(argv));
  if (parsed) {
    if (parsed->command) {
      const std::string line = vesk::cli::to_debug_string(*parsed->command);
      if (line.find('\n') != std::string::npos) std::abort();
    }
  } else {
    const vesk::cmdline::Error& error = parsed.error();
    if (error.message().empty()) std::abort();
    const std::string debug = error.debug_string();
    if (debug.find('\n') != std::string::npos) std::abort();
    (void)error.to_string();
  }
  return 0;
}
