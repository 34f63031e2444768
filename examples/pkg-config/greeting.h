// SPDX-License-Identifier: MIT
// The line greet prints, apart from its command line so that greet_tests can check it.
#pragma once

#include <string>
#include <string_view>

inline std::string greeting(std::string_view name, bool loud) {
  return (loud ? "HELLO, " : "Hello, ") + std::string(name) + (loud ? "!" : ".");
}
