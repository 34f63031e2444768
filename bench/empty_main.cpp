// SPDX-License-Identifier: MIT
// File: bench/empty_main.cpp
//
// The baseline of bench/process.sh: a C++ program that does nothing, built with the
// same flags and C++ runtime as cli_parse (<iostream> brings in the same start-up of
// the standard streams), so the comparison isolates what cli_parse itself costs.
#include <iostream>

int main() {
  return 0;
}
