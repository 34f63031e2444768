// SPDX-License-Identifier: MIT
// todo-check: the grammar and the records checked against each other, for the test
// todo_cli_check. A mistake in either (a field with no argument, an argument whose values
// no field takes, a field of the wrong type, a default the type refuses) fails the build's
// tests instead of a user's line.
#include <cstdio>
#include <utility>
#include <vector>

#include <vesk/cmdline/check.h>
#include <vesk/cmdline/record_check.h>

#include "todo.h"

int main() {
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = vesk::cmdline::build_command<todo::Todo>(arena);
  // Separate checks: the tree on its own, then how the records read it.
  std::vector<vesk::cmdline::Error> defects = vesk::cmdline::check_definitions(root);
  for (vesk::cmdline::Error& e : vesk::cmdline::check_record<todo::Todo>(root))
    defects.push_back(std::move(e));
  for (const vesk::cmdline::Error& e : defects)
    std::fprintf(stderr, "%s: %s\n", e.subject().c_str(), e.message().c_str());
  return defects.empty() ? 0 : 1;
}
