// SPDX-License-Identifier: MIT
// The program of three_engine.cpp on CLI11, its peer in bench/sizes.sh.
#include <cstdint>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

// Binds three options to locals whose initial values serve as the defaults, parses, then prints
// the greeting count times.
int main(int argc, char** argv) {
  CLI::App root("Greet someone", "greet");
  root.set_version_flag("--version", "1.0");
  std::string name = "world";
  std::uint32_t count = 1;
  bool loud = false;
  root.add_option("--name", name, "Who to greet");
  root.add_option("-c,--count", count, "How many times");
  root.add_flag("--loud", loud, "Shout");

  CLI11_PARSE(root, argc, argv);
  // A count of 0 prints nothing and still exits with 0.
  for (std::uint32_t i = 0; i < count; ++i)
    std::printf(loud ? "HELLO, %s!\n" : "hello, %s\n", name.c_str());
  return 0;
}
