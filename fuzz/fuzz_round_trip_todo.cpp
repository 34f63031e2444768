// SPDX-License-Identifier: MIT
// The todo example's records, back and forth through the engine's records: the bytes
// choose the options of todo itself (a counted flag, a negatable one, a path), a command
// and every field of it (durations and sort keys of the program's own types included, a
// sort key past the words too; numbers in and out of their ranges, floating-point ones
// at their edges; texts from plain words, hostile ones and raw bytes). Then either
// record_to_args refuses with a reason the record really has, or its line parses and is
// taken back into the very record, rendered the same. The environment variables of the
// grammar are unset, so that every value comes from the line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/text/debug_quote.h>
#include "record_maker.h"
#include "todo.h"

// Round numbers of each unit, where the shortest form drops parts, and the extremes.
template <>
struct fuzz::ValueMaker<todo::Duration> {
  static todo::Duration make(RecordMaker& m) {
    static constexpr std::uint64_t kEdges[] = {
        0, 1, 59, 60, 90, 3600, 3601, 5400, 86400, std::numeric_limits<std::uint64_t>::max()};
    return {m.in().ConsumeBool() ? m.in().PickValueInArray(kEdges)
                                 : m.in().ConsumeIntegral<std::uint64_t>()};
  }
};

namespace {

[[noreturn]] void fail(const char* what, const todo::Todo& record,
                       const std::vector<std::string>* args) {
  std::fprintf(stderr, "round trip: %s\n  record: %s\n", what,
               vesk::cmdline::record_debug_string(record).c_str());
  if (args != nullptr) {
    for (const auto& a : *args) {
      std::string shown;
      vesk::text::append_debug_quoted(shown, a);
      std::fprintf(stderr, "  arg: %s\n", shown.c_str());
    }
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"TODO_LIMIT", "TODO_COLOR", "TODO_CONFIG"}) unsetenv(name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto record = fuzz::RecordMaker(in).make<todo::Todo>();
  // A count is written as that many words: a few are enough here (the limit on a count
  // too large for any line has a test of its own).
  record.verbose.value.times %= 8;

  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = vesk::cmdline::build_command<todo::Todo>(arena);
  const auto whole = vesk::cmdline::record_to_args(record, root, "todo");
  if (!whole) {
    if (!fuzz::justified(record, whole.error(), root))
      fail(whole.error().message().c_str(), record, nullptr);
    return 0;
  }
  const std::vector<std::string>& args = *whole;
  const std::vector<std::string_view> argv(args.begin(), args.end());
  auto parsed = root.try_parse(argv);
  if (!parsed) fail(parsed.error().message().c_str(), record, &args);
  auto taken = vesk::cmdline::take_record<todo::Todo>(*parsed);
  if (!taken) fail(taken.error().message().c_str(), record, &args);
  // Every value of the line came from it, or from the default where the line left it
  // out (the environment is unset); the origins are then set aside for the comparison.
  using vesk::cmdline::ValueOrigin;
  for (ValueOrigin* origin :
       {&taken->verbose.origin, &taken->color.origin, &taken->config.origin}) {
    if (*origin != ValueOrigin::CommandLine && *origin != ValueOrigin::Default &&
        *origin != ValueOrigin::None)
      fail("a value came from neither the line nor the default", record, &args);
    *origin = ValueOrigin::None;
  }
  if (!vesk::cmdline::record_equal(*taken, record))
    fail("the line parses to another record", record, &args);
  if (vesk::cmdline::record_debug_string(*taken) != vesk::cmdline::record_debug_string(record))
    fail("the renderings differ", record, &args);
  return 0;
}
