// SPDX-License-Identifier: MIT
// greet_tests: the cases of greeting() on the vesk harness, built with plain make through
// pkg-config (which brings the harness's -pthread, -ldl and -rdynamic).
//
//   $ greet_tests            (all cases)      $ greet_tests loud    (those named *loud*)

#include <vesk/harness/harness.h>

#include "greeting.h"

VESK_CASE(greeting_quiet) {
  VESK_ASSERT_EQ(greeting("ann", false), "Hello, ann.");
}

VESK_CASE(greeting_loud) {
  VESK_ASSERT_EQ(greeting("ann", true), "HELLO, ann!");
}

int main(int argc, char** argv) {
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases());
}
