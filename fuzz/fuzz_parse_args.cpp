// SPDX-License-Identifier: MIT
// Any argument vector: a record or an error, never a crash; and whatever comes out
// renders on one line. An error in colour is its plain text with codes added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <vesk/cli/cli.h>
#include <vesk/cli/render.h>
#include "fuzz_input.h"
#include "output_text.h"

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
    const auto plain = error.to_string();
    const auto coloured =
        error.to_string(vesk::cmdline::TextStyle{vesk::cmdline::kDefaultWidth, true, false});
    if (plain && coloured &&
        test_support::without_colour(*coloured) != test_support::without_colour(*plain))
      std::abort();
  }
  return 0;
}
