// SPDX-License-Identifier: MIT
// The one-line rendering of records whose texts are arbitrary: the first byte picks a
// command that takes free text, the rest are its words. A rendering must stay on one
// line, contain no raw control character and be valid UTF-8 whatever the input was.
// Raw bytes are also rendered directly as a text, valid UTF-8 or not.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/render.h>
#include <vesk/text/utf8.h>
#include "fuzz_input.h"

namespace {

// Prefixes that lead to every kind of text position: positionals, options, lists.
const std::array<std::vector<std::string_view>, 8> kPrefixes = {{
    {"vesk", "send"},
    {"vesk", "new-alarm", "selfid", "120"},
    {"vesk", "live", "context-save", "selfid"},
    {"vesk", "live", "amend-signoff", "selfid"},
    {"vesk", "live", "signoff", "selfid", "-m"},
    {"vesk", "poll", "id", "--session-id"},
    {"vesk", "stash"},
    {"vesk", "live", "start"},
}};

void check_line(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  if (!vesk::text::is_valid_utf8(line)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  check_line(
      vesk::cli::to_debug_string(std::string_view(reinterpret_cast<const char*>(data), size)));

  const auto& prefix = kPrefixes[data[0] % kPrefixes.size()];
  const auto argv = fuzz::split_words({data + 1, size - 1}, prefix);
  auto parsed = vesk::cli::Cli::parse_args(std::span<const std::string_view>(argv));
  if (parsed && parsed->command) check_line(vesk::cli::to_debug_string(*parsed->command));
  return 0;
}
