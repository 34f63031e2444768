// odd-words: a program on the engine whose candidates hold what a shell would read as
// code or as more than one word (blanks, quotes, '$(...)', backquotes, a newline), so
// the completion tests can show that each shell inserts them as data.
#include <vesk/cmdline/cmdline.h>

namespace {

constexpr std::string_view kWords[] = {
    "two words", "it's", "dollar$(touch pwned)", "back`touch pwned`", "quote\"d", "new\nline",
};

cmdline::Command build(cmdline::Arena& arena) {
  cmdline::Command root(arena, "odd-words");
  root.arg(cmdline::Arg("word")
               .value_name("WORD")
               .value_type(cmdline::ValueType::Choice)
               .possible_values(kWords));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = cmdline::complete_from_env("ODD_WORDS_COMPLETE", argc, argv, build)) {
    return *status;
  }
  return 0;
}
