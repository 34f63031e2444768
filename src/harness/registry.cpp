// SPDX-License-Identifier: MIT
#include <vesk/harness/registry.h>

#include <algorithm>
#include <vector>

namespace vesk::harness {
namespace {

// Built on first use, so registrations from any translation unit's static
// initialisers find it ready whatever their order.
std::vector<Case>& table() {
  static std::vector<Case> cases;
  return cases;
}

bool& sorted() {
  static bool flag = false;
  return flag;
}

}  // namespace

bool add_case(Case c) {
  table().push_back(c);
  sorted() = false;
  return true;
}

std::span<const Case> registered_cases() {
  auto& cases = table();
  if (!sorted()) {
    // Byte order: compare as unsigned chars, which std::string_view already does.
    std::sort(cases.begin(), cases.end(),
              [](const Case& a, const Case& b) { return a.name < b.name; });
    sorted() = true;
  }
  return cases;
}

}  // namespace vesk::harness
