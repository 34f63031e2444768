// SPDX-License-Identifier: MIT
// File: tests/docs/every_attribute_spec.cpp
//
// every-attribute-spec: prints the description of a tree that sets every attribute the
// engine has, for the schema test to validate.
#include <cstdio>

#include <vesk/cmdline/description.h>

#include "every_attribute.h"

int main() {
  vesk::cmdline::Arena arena;
  const auto json = vesk::cmdline::describe_json(every_attribute::build(arena));
  if (!json) {
    std::fprintf(stderr, "error: %s\n", json.error().message().c_str());
    return 1;
  }
  return std::fwrite(json->data(), 1, json->size(), stdout) == json->size() ? 0 : 1;
}
