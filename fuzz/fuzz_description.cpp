// SPDX-License-Identifier: MIT
// Any bytes as a command-line description: refused with a message, or read into a value
// that writes back as JSON reading back to the same value, whose diff with itself is
// empty, and whose diff with a fixed tree, either way, is a list of changes (never a
// crash) that is empty only where the two are equal; rebuilt as a tree, it is refused
// with a message or gives a tree that describes as it, whose pages and reference are
// written or refused with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/description_diff.h>
#include <vesk/cmdline/docs.h>

#include "every_attribute.h"

namespace {

const vesk::cmdline::Description& fixed() {
  static const vesk::cmdline::Description description = [] {
    vesk::cmdline::Arena arena;
    return vesk::cmdline::describe(every_attribute::build(arena)).value();
  }();
  return description;
}

void check_diff(const vesk::cmdline::Description& a, const vesk::cmdline::Description& b) {
  const auto changes = vesk::cmdline::diff_descriptions(a, b);
  if (!changes) std::abort();
  if (changes->empty() != (a == b)) std::abort();
  for (const auto& change : *changes) {
    if (change.message.empty() || change.message.find('\n') != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = vesk::cmdline::description_from_json(text);
  if (!read) {
    if (read.error().message().empty()) std::abort();
    return 0;
  }
  const auto json = vesk::cmdline::to_json(*read);
  // A range bound that is not finite cannot be written; the reader never gives one.
  if (!json) std::abort();
  const auto again = vesk::cmdline::description_from_json(*json);
  if (!again || !(*again == *read)) std::abort();
  check_diff(*read, *read);
  check_diff(*read, fixed());
  check_diff(fixed(), *read);

  vesk::cmdline::Arena arena;
  const auto tree = vesk::cmdline::command_from_description(arena, *read);
  if (!tree) {
    if (tree.error().message().empty()) std::abort();
    return 0;
  }
  const auto held = vesk::cmdline::describe(*tree);
  if (!held || !(held->root == read->root)) std::abort();
  const auto pages = vesk::cmdline::man_pages(*tree, {.date = "2026-12-16"});
  if (!pages && pages.error().message().empty()) std::abort();
  const auto reference = vesk::cmdline::markdown_reference(*tree);
  if (!reference && reference.error().message().empty()) std::abort();
  return 0;
}
