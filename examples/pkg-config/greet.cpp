// SPDX-License-Identifier: MIT
// greet: a command line on the vesk engine, built with plain make through pkg-config.
//
//   $ greet ann --times 2 --loud
//   HELLO, ann!
//   HELLO, ann!
//   $ greet
//   error: the following required argument was not provided: <NAME>   (and the usage,
//   on stderr, status 2)

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <vesk/cmdline/cmdline.h>

#include "greeting.h"

namespace cmdline = vesk::cmdline;

struct Greet {  // what the command line becomes
  std::string name;
  std::uint32_t times = 1;
  bool loud = false;
};
template <>  // one line per field: the argument that fills it
struct cmdline::RecordTraits<Greet> {
  static constexpr std::string_view name = "Greet";
  static constexpr auto fields = std::tuple{
      field("name", &Greet::name), field("times", &Greet::times), field("loud", &Greet::loud)};
};

int main(int argc, char** argv) {
  static constexpr cmdline::Arg kArgs[] = {
      cmdline::Arg("name").value_name("NAME").required().help("Who to greet"),
      cmdline::Arg("times").long_name("times").value_type<std::uint32_t>().default_value("1"),
      cmdline::Arg("loud").long_name("loud").short_name('l').action(cmdline::ArgAction::SetTrue),
  };
  const std::vector<std::string_view> args(argv, argv + argc);
  cmdline::Arena arena;
  cmdline::Command root(arena, "greet");
  root.version("1.0").args<kArgs>();
  auto m = root.try_parse(args);
  if (!m) {  // help and --version come this way too, as texts to show
    // On a terminal: fitted to its width and coloured; elsewhere plain.
    if (!m.error().print()) return 1;  // could not be written
    return m.error().exit_code();
  }
  const Greet g = cmdline::take_record<Greet>(*m).value();
  for (std::uint32_t i = 0; i < g.times; ++i) std::puts(greeting(g.name, g.loud).c_str());
}
