// SPDX-License-Identifier: MIT
// The baseline of the size comparison: a program that only prints, built the same way.
#include <cstdio>

int main() {
  std::puts("");
  return 0;
}
