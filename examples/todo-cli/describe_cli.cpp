// SPDX-License-Identifier: MIT
// todo-describe: prints the description of todo's command line (JSON), which the test
// todo_cli_gate compares with the last release's.
#include <cstdio>

#include <vesk/cmdline/description.h>

#include "todo.h"

int main() {
  vesk::cmdline::Arena arena;
  const auto json = vesk::cmdline::describe_json(vesk::cmdline::build_command<todo::Todo>(arena));
  if (!json) {
    std::fprintf(stderr, "error: %s\n", json.error().message().c_str());
    return 1;
  }
  return std::fputs(json->c_str(), stdout) < 0 ? 1 : 0;
}
