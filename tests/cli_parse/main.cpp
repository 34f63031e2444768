// File: cli_parse/main.cpp
//
// The test executable: the runner reads its own options and runs the registered cases.
#include <vesk/harness/harness.h>

int main(int argc, char** argv) {
  return harness::test_main(argc, argv, harness::registered_cases());
}
