// SPDX-License-Identifier: MIT
// Any record, back and forth: the bytes choose a variant (any of the 44) and every field
// of it, texts from plain words, hostile ones and raw bytes. Then either to_args gives a
// line that parses back to the very record, rendered the same, or it refuses with a
// reason the record really has.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/descriptions.h>
#include <vesk/cli/render.h>
#include <vesk/cli/to_args.h>
#include "record_maker.h"

namespace {

[[noreturn]] void fail(const char* what, const vesk::cli::Commands& record,
                       const std::vector<std::string>* args) {
  std::fprintf(stderr, "round trip: %s\n  record: %s\n", what,
               vesk::cli::to_debug_string(record).c_str());
  if (args != nullptr) {
    for (const auto& a : *args)
      std::fprintf(stderr, "  arg: %s\n", vesk::cli::to_debug_string(a).c_str());
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto record = fuzz::RecordMaker(in).make<vesk::cli::Commands>();

  const auto args = vesk::cli::to_args(record);
  if (!args) {
    if (!fuzz::justified(record, args.error()))
      fail(args.error().message().c_str(), record, nullptr);
    return 0;
  }
  const std::vector<std::string_view> argv(args->begin(), args->end());
  const auto parsed = vesk::cli::Cli::parse_args(argv);
  if (!parsed || !parsed->command) fail("the line does not parse", record, &*args);
  if (!(*parsed->command == record)) fail("the line parses to another record", record, &*args);
  if (vesk::cli::to_debug_string(*parsed->command) != vesk::cli::to_debug_string(record)) {
    fail("the renderings differ", record, &*args);
  }
  return 0;
}
