// SPDX-License-Identifier: MIT
// File: cli_parse/main.cpp
//
// The test executable: the runner reads its own options and runs the registered cases.
#include <vesk/harness/harness.h>

int main(int argc, char** argv) {
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases());
}
