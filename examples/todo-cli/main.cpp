// todo: a small to-do list command line on the vesk::cmdline engine. It only parses:
// each command prints what it was given, and nothing is stored.
//
//   $ todo add --priority 3 --tag home buy milk
//   add: priority=3 due=0 tags=[home] title="buy milk"
//   $ todo list --all --sort priority
//   list: all=true limit=20 sort=priority
//   $ todo done x
//   error: invalid value 'x' for '<ID>': invalid digit found in string
//   (and the usage of `todo done`, on stderr, status 2)
//
// With TODO_COMPLETE set to bash, zsh or fish it answers Tab completion instead.
//
// Status: 0 for a parsed line, --help and --version; 2 for a command-line error (and
// for a bare `todo`, which shows the help instead of doing nothing).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>

namespace {

using cmdline::Arg;
using cmdline::ArgAction;
using cmdline::Command;

// Viewed by the tree, like every other text of the definitions.
constexpr std::string_view kSortKeys[] = {"created", "priority", "due"};

// The arguments of `add`, as one constant table: the tree views it (it is static, which
// the compiler checks) instead of copying it, like every text of the definitions.
constexpr Arg kAddArgs[] = {
    Arg("priority")
        .long_name("priority")
        .short_name('p')
        .value_name("N")
        .value_type<std::uint32_t>()
        .default_value("1")
        .help("Priority, 0 is the highest"),
    Arg("tag")
        .long_name("tag")
        .short_name('t')
        .value_name("TAG")
        .action(ArgAction::Append)
        .help("A tag; give it again for more"),
    // Signed: `--due -2` is a value here, where any other option's value never begins
    // with '-'.
    Arg("due")
        .long_name("due")
        .value_name("DAYS")
        .value_type<std::int64_t>()
        .default_value("0")
        .help("Due in this many days (negative: overdue)"),
    // Once the title has begun, every later word belongs to it, "--" included.
    Arg("title")
        .value_name("TITLE")
        .action(ArgAction::Append)
        .one_or_more()
        .trailing()
        .required()
        .help("What to do"),
};

// The whole grammar. Every node lives in `arena`, and every text is a literal, so the
// tree costs no heap allocation and can simply be rebuilt on each run. A test of a real
// tool would also check it with cmdline::check_definitions.
Command build(cmdline::Arena& arena) {
  Command add(arena, "add");
  add.about("Add an item").args<kAddArgs>();

  // Arguments can also be added one by one (each is copied into the arena).
  Command list(arena, "list");
  list.about("List items")
      .alias("ls")
      .arg(Arg("all")
               .long_name("all")
               .short_name('a')
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .help("Include finished items"))
      .arg(Arg("limit")
               .long_name("limit")
               .value_name("N")
               .value_type<std::uint64_t>()
               .default_value("20")
               .help("Show at most N items"));
  list.arg(Arg("sort")
               .long_name("sort")
               .value_name("KEY")
               .possible_values(kSortKeys)
               .default_value("created")
               .help("Order of the items"));

  Command done(arena, "done");
  done.about("Mark an item finished")
      .arg(Arg("id").value_name("ID").value_type<std::uint64_t>().required().help(
          "Number of the item"));

  Command root(arena, "todo");
  root.about("Keep a to-do list")
      .version("1.0.0")
      .subcommand_required()
      .help_on_empty()
      .subcommand(add)
      .subcommand(list)
      .subcommand(done);
  return root;
}

// A take fails only when an id or a type below disagrees with the definitions above:
// a bug of this program, not a mistake on the command line.
template <class T>
std::optional<T> take_one(cmdline::Matches& m, std::string_view id) {
  auto value = m.take_one<T>(id);
  if (!value) {
    std::fprintf(stderr, "todo: internal error: %s\n", value.error().message().c_str());
    std::exit(70);
  }
  return *value;
}

template <class T>
std::vector<T> take_many(cmdline::Matches& m, std::string_view id) {
  auto values = m.take_many<T>(id);
  if (!values) {
    std::fprintf(stderr, "todo: internal error: %s\n", values.error().message().c_str());
    std::exit(70);
  }
  return values->value_or(std::vector<T>{});
}

std::string join(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += separator;
    out += w;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Tab completion: `source <(TODO_COMPLETE=bash todo)` (or zsh; fish: `... | source`).
  if (auto status = cmdline::complete_from_env("TODO_COMPLETE", argc, argv, build)) return *status;

  // The words are viewed, not copied: `args` must outlive the parse result.
  const std::vector<std::string_view> args(argv, argv + argc);
  cmdline::Arena arena;
  const Command root = build(arena);

  auto parsed = root.try_parse(args);
  if (!parsed) {
    // Help and version requests arrive as errors too, with the text to show.
    const cmdline::Error& error = parsed.error();
    std::fputs(error.to_string().c_str(), error.is_display() ? stdout : stderr);
    return error.exit_code();
  }

  // subcommand_required() guarantees one.
  auto command = parsed->take_subcommand();
  cmdline::Matches& m = command->matches;
  if (command->name == "add") {
    std::printf("add: priority=%u due=%lld tags=[%s] title=\"%s\"\n",
                unsigned{*take_one<std::uint32_t>(m, "priority")},
                static_cast<long long>(*take_one<std::int64_t>(m, "due")),
                join(take_many<std::string>(m, "tag"), ", ").c_str(),
                join(take_many<std::string>(m, "title"), " ").c_str());
  } else if (command->name == "list") {
    std::printf("list: all=%s limit=%llu sort=%s\n", *take_one<bool>(m, "all") ? "true" : "false",
                static_cast<unsigned long long>(*take_one<std::uint64_t>(m, "limit")),
                take_one<std::string>(m, "sort")->c_str());
  } else if (command->name == "done") {
    std::printf("done: id=%llu\n",
                static_cast<unsigned long long>(*take_one<std::uint64_t>(m, "id")));
  }
  return 0;
}
