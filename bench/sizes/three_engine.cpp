// SPDX-License-Identifier: MIT
// A program of three options on the engine, for bench/sizes.sh:
//   greet [--name NAME] [-c|--count N] [--loud]
// It defines, parses, takes the values and prints, with errors and help as the engine
// makes them; three_cli11.cpp is the same program on CLI11.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/parse.h>

namespace cl = vesk::cmdline;

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv, argv + argc);
  cl::Arena arena;
  cl::Command root(arena, "greet");
  root.about("Greet someone")
      .version("1.0")
      .arg(cl::Arg("name").long_name("name").value_name("NAME").default_value("world").help(
          "Who to greet"))
      .arg(cl::Arg("count")
               .long_name("count")
               .short_name('c')
               .value_type<std::uint32_t>()
               .default_value("1")
               .help("How many times"))
      .arg(cl::Arg("loud").long_name("loud").action(cl::ArgAction::SetTrue).help("Shout"));

  auto parsed = root.try_parse(args);
  if (!parsed) return parsed.error().print() ? parsed.error().exit_code() : 1;
  cl::Matches& m = *parsed;
  const std::string name = m.take_one<std::string>("name").value().value_or("world");
  const std::uint32_t count = m.take_one<std::uint32_t>("count").value().value_or(1);
  const bool loud = m.take_one<bool>("loud").value().value_or(false);
  for (std::uint32_t i = 0; i < count; ++i)
    std::printf(loud ? "HELLO, %s!\n" : "hello, %s\n", name.c_str());
  return 0;
}
