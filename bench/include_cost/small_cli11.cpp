// SPDX-License-Identifier: MIT
// The program of small_vesk.cpp on CLI11, the peer of the size comparison.
#include <cstdint>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

// Binds each option to a local that CLI11 fills during the parse, then prints according to the
// subcommand chosen.
int main(int argc, char** argv) {
  CLI::App root("Greet people", "greet");
  root.set_version_flag("--version", "1.0");
  root.require_subcommand(1);
  CLI::App* hello = root.add_subcommand("hello", "Greet someone");
  std::string name;
  std::uint32_t count = 1;
  bool loud = false;
  hello->add_option("name", name, "Who to greet")->required();
  hello->add_option("-c,--count", count, "How many times");
  hello->add_flag("--loud", loud, "Shout");
  CLI::App* bye = root.add_subcommand("bye", "Say goodbye");
  bool all = false;
  bye->add_flag("--all", all, "To everyone");

  // Returns from main on a parse error, help or version, so the locals are read only after a full
  // parse.
  CLI11_PARSE(root, argc, argv);
  // True if hello was parsed; exactly one subcommand is required, so else means bye.
  if (*hello) {
    for (std::uint32_t i = 0; i < count; ++i)
      std::printf(loud ? "HELLO, %s!\n" : "hello, %s\n", name.c_str());
  } else {
    std::puts(all ? "bye, all" : "bye");
  }
  return 0;
}
