// odd-words: a program on the engine whose candidates hold what a shell would read as
// code or as more than one word (blanks, quotes, '$(...)', backquotes, ':', a newline),
// so the completion tests can show that each shell inserts them as data. Run without
// completion, it prints each argument it got as "[argument]", one per line, so a test
// can see what a completed line really passes.
#include <cstdio>
#include <filesystem>

#include <vesk/cmdline/cmdline.h>

namespace {

constexpr std::string_view kWords[] = {
    "two words", "it's",      "dollar$(touch pwned)", "back`touch pwned`", "quote\"d",
    "c:d",       "new\nline",
};

vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command root(arena, "odd-words");
  root.arg(vesk::cmdline::Arg("word").value_name("WORD").possible_values(kWords))
      .arg(vesk::cmdline::Arg("file").value_name("FILE").value_type<std::filesystem::path>());
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = vesk::cmdline::complete_from_env("ODD_WORDS_COMPLETE", argc, argv, build)) {
    return *status;
  }
  for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
  return 0;
}
