// SPDX-License-Identifier: MIT
// A small program on the engine, for the size comparison in bench/include_cost.sh:
//   greet hello [--count N] [--loud] NAME | greet bye [--all]
// It defines, parses, takes the values and prints, with errors and help as the engine
// makes them; small_cli11.cpp is the same program on CLI11.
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
  cl::Command hello(arena, "hello");
  hello.about("Greet someone")
      .arg(cl::Arg("name").value_name("NAME").required().help("Who to greet"))
      .arg(cl::Arg("count")
               .long_name("count")
               .short_name('c')
               .value_type<std::uint32_t>()
               .default_value("1")
               .help("How many times"))
      .arg(cl::Arg("loud").long_name("loud").action(cl::ArgAction::SetTrue).help("Shout"));
  cl::Command bye(arena, "bye");
  bye.about("Say goodbye")
      .arg(cl::Arg("all").long_name("all").action(cl::ArgAction::SetTrue).help("To everyone"));
  cl::Command root(arena, "greet");
  root.about("Greet people").version("1.0").subcommand_required().subcommand(hello).subcommand(bye);

  auto parsed = root.try_parse(args);
  if (!parsed) {
    const cl::Error& error = parsed.error();
    std::fputs(error.to_string().value_or("error: out of memory\n").c_str(),
               error.is_display() ? stdout : stderr);
    return error.exit_code();
  }
  auto sub = parsed->take_subcommand();
  if (!sub) return 1;
  cl::Matches& m = sub->matches;
  if (sub->name == "hello") {
    const std::string name = m.take_one<std::string>("name").value().value_or("");
    const std::uint32_t count = m.take_one<std::uint32_t>("count").value().value_or(1);
    const bool loud = m.take_one<bool>("loud").value().value_or(false);
    for (std::uint32_t i = 0; i < count; ++i)
      std::printf(loud ? "HELLO, %s!\n" : "hello, %s\n", name.c_str());
  } else {
    std::puts(m.take_one<bool>("all").value().value_or(false) ? "bye, all" : "bye");
  }
  return 0;
}
