// SPDX-License-Identifier: MIT
// Completion against the parser. The bytes choose a tree (vesk's, or a small one below
// with what vesk's lacks), the words of a line (names taken from the tree, pieces of
// them, "--name=value" forms, clusters of short names, any bytes) and a cursor,
// up to one past the word after the last. Then:
//   - an index past that word is refused, any other is answered, and the shell answer
//     has one line per candidate;
//   - every candidate begins with the word at the cursor and names no hidden command
//     or alias; for a word "--name=...", every candidate and a file-name head begin
//     with "--name=";
//   - after a word the parser refuses as an unknown subcommand (where no positional
//     would take it), nothing is offered;
//   - when the words before the cursor parse, or stop only because the line ends there,
//     the line with a candidate in the cursor's place is not refused for its sake (an
//     option that takes a value is given one, so that a repeat or a conflict shows), and
//     a subcommand is offered only where the parser would enter it: the arguments before
//     it meet the rules (required, requires, required-unless, groups; defaults count for
//     none of them).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cli/grammar.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/check.h>
#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/complete.h>
#include <vesk/cmdline/shell_completion.h>
#include <vesk/expected.h>

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;

constexpr std::string_view kFlavors[] = {"sweet", "sour", "-", "bitter"};
constexpr std::string_view kLevels[] = {"low", "mid", "high"};
// Words that look like options are values only after "--" or inside a trailing list.
constexpr std::string_view kItems[] = {"apple", "pear", "--raw", "-p"};
constexpr std::string_view kModes[] = {"fast", "slow"};
constexpr std::string_view kWhen[] = {"now", "later"};

//   kit [FLAVOR] (choice, beside the subcommands)   version 1.0
//       -q/--quiet  -l/--level (choice)  -n/--count (I64)  -t/--tag (list)  --all
//       --none (conflicts with --all and with --level)
//     pack (hidden alias bundle)  <SIZE> (I64) [ITEMS]... (choice, trailing)
//         -v  -x  -f/--file (path)  -o/--offset (I64)  -5 (a flag named by a digit)
//         (-v and --file one at most)
//     mix  <MODE> (choice) [REST]... (trailing)  -m/--message  --from  --to (conflicts
//         with --from)  (-m or --from required, both allowed)   version 2.0
//     tasks (subcommand required, help on empty)  --owner (required unless --all-owners
//         or --mine)  --all-owners  --mine  --dry (requires --owner and --mine)
//         --depth (I64, default 1, requires --owner: its default demands nothing)
//       add  <NAME> --when (choice)
//       drop  [NAME]... (a list, not trailing)  -k/--hard
//     ghost (hidden)
Command build_kit(vesk::cmdline::Arena& arena) {
  Command root(arena, "kit");
  root.arg(Arg("flavor").value_name("FLAVOR").possible_values(kFlavors).conflicts_with("quiet"))
      .arg(Arg("quiet")
               .long_name("quiet")
               .short_name('q')
               .action(ArgAction::SetTrue)
               .value_type<bool>())
      .arg(Arg("level").value_name("LEVEL").long_name("level").short_name('l').possible_values(
          kLevels))
      .arg(Arg("count")
               .value_name("N")
               .long_name("count")
               .short_name('n')
               .value_type<std::int64_t>())
      .arg(Arg("tag").value_name("TAG").long_name("tag").short_name('t').action(ArgAction::Append))
      .arg(Arg("all").long_name("all").action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("none")
               .long_name("none")
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .conflicts_with("all")
               .conflicts_with("level"))
      .version("1.0");

  Command pack(arena, "pack");
  pack.arg(Arg("size").value_name("SIZE").required().value_type<std::int64_t>())
      .arg(Arg("items")
               .value_name("ITEMS")
               .possible_values(kItems)
               .action(ArgAction::Append)
               .trailing()
               .conflicts_with("x"))
      .arg(Arg("v").short_name('v').action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("x").short_name('x').action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("file")
               .value_name("FILE")
               .long_name("file")
               .short_name('f')
               .value_type<std::filesystem::path>())
      .arg(Arg("offset")
               .value_name("OFF")
               .long_name("offset")
               .short_name('o')
               .value_type<std::int64_t>())
      .arg(Arg("five").short_name('5').action(ArgAction::SetTrue).value_type<bool>())
      .group(ArgGroup("Source").args({"v", "file"}))
      .alias("bundle");
  root.subcommand(pack);

  Command mix(arena, "mix");
  mix.arg(Arg("mode").value_name("MODE").required().possible_values(kModes))
      .arg(Arg("rest").value_name("REST").action(ArgAction::Append).trailing())
      .arg(Arg("message").value_name("MSG").long_name("message").short_name('m'))
      .arg(Arg("from").value_name("FROM").long_name("from"))
      .arg(Arg("to").value_name("TO").long_name("to").conflicts_with("from"))
      .group(ArgGroup("Said").args({"message", "from"}).multiple().required())
      .version("2.0");
  root.subcommand(mix);

  Command tasks(arena, "tasks");
  Command add(arena, "add");
  add.arg(Arg("name").value_name("NAME").required())
      .arg(Arg("when").value_name("WHEN").long_name("when").possible_values(kWhen));
  Command drop(arena, "drop");
  drop.arg(Arg("name").value_name("NAME").action(ArgAction::Append))
      .arg(Arg("hard")
               .long_name("hard")
               .short_name('k')
               .action(ArgAction::SetTrue)
               .value_type<bool>());
  tasks
      .arg(Arg("owner")
               .value_name("WHO")
               .long_name("owner")
               .required_unless("all-owners")
               .required_unless("mine"))
      .arg(Arg("all-owners").long_name("all-owners").action(ArgAction::SetTrue))
      .arg(Arg("mine").long_name("mine").action(ArgAction::SetTrue))
      .arg(Arg("dry")
               .long_name("dry")
               .action(ArgAction::SetTrue)
               .requires_arg("owner")
               .requires_arg("mine"))
      .arg(Arg("depth")
               .value_name("N")
               .long_name("depth")
               .value_type<std::int64_t>()
               .default_value("1")
               .requires_arg("owner"));
  tasks.subcommand(add).subcommand(drop).subcommand_required().help_on_empty();
  root.subcommand(tasks);

  Command ghost(arena, "ghost");
  ghost.hide();
  root.subcommand(ghost);
  return root;
}

using Build = Command (*)(vesk::cmdline::Arena&);

// The tree's own words, for lines that reach deep, and which of them may be offered.
struct Names {
  std::vector<std::string> pool;      // everything a user might type
  std::vector<std::string> hidden;    // hidden command names and every alias
  std::vector<std::string> visible;   // names that may be offered
  std::vector<std::string> commands;  // names of visible commands, and "help"
  std::vector<std::string> values;    // possible values of any argument
  std::vector<std::string> shorts;    // single short-name characters
  // Each spelling of a Choice option ("--level", "-l") with a word it accepts.
  std::vector<std::pair<std::string, std::string>> choice_options;
};

void walk(const Command& cmd, Names& n) {
  (cmd.is_hidden() ? n.hidden : n.visible).emplace_back(cmd.name());
  if (!cmd.is_hidden()) n.commands.emplace_back(cmd.name());
  n.pool.emplace_back(cmd.name());
  for (std::string_view alias : cmd.aliases()) {
    n.hidden.emplace_back(alias);
    n.pool.emplace_back(alias);
  }
  for (const Arg& arg : cmd.args()) {
    if (!arg.long_name().empty()) n.pool.push_back("--" + std::string(arg.long_name()));
    if (arg.short_name() != '\0') {
      n.pool.push_back(std::string{'-', arg.short_name()});
      n.shorts.emplace_back(1, arg.short_name());
    }
    if (!arg.possible_values().empty() && !arg.is_positional()) {
      const std::string word(arg.possible_values().front());
      if (!arg.long_name().empty())
        n.choice_options.emplace_back("--" + std::string(arg.long_name()), word);
      if (arg.short_name() != '\0')
        n.choice_options.emplace_back(std::string{'-', arg.short_name()}, word);
    }
    for (std::string_view v : arg.possible_values()) {
      n.pool.emplace_back(v);
      n.visible.emplace_back(v);
      n.values.emplace_back(v);
    }
  }
  for (const Command& child : cmd.subcommands()) walk(child, n);
}

// Also makes sure the tree is one the engine accepts: agreement with the parser means
// nothing on a grammar with a definition defect.
Names names_of(const Command& root) {
  for (const vesk::cmdline::Error& d : vesk::cmdline::check_definitions(root)) {
    std::fprintf(stderr, "complete: %s: %s\n", d.subject().c_str(), d.message().c_str());
    std::abort();
  }
  Names n;
  walk(root, n);
  for (const char* w :
       {"help", "--", "-", "-h", "--help", "-V", "--version", "-5", "-1", "0", "42", "x", ""}) {
    n.pool.emplace_back(w);
  }
  n.visible.emplace_back("help");
  n.commands.emplace_back("help");
  return n;
}

bool contains(const std::vector<std::string>& list, std::string_view word) {
  for (const std::string& w : list) {
    if (w == word) return true;
  }
  return false;
}

const std::string& pick(FuzzedDataProvider& in, const std::vector<std::string>& list) {
  return list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
}

std::string make_word(FuzzedDataProvider& in, const Names& n) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return pick(in, n.pool);
    case 1: {  // typed part of the way
      const std::string& w = pick(in, n.pool);
      return w.substr(0, in.ConsumeIntegralInRange<std::size_t>(0, w.size()));
    }
    case 2: {  // "--name=value", the value typed part of the way
      const std::string& v = pick(in, n.pool);
      return pick(in, n.pool) + "=" +
             v.substr(0, in.ConsumeIntegralInRange<std::size_t>(0, v.size()));
    }
    case 3: {  // a cluster of short names
      std::string w = "-";
      for (int k = in.ConsumeIntegralInRange(1, 4); k > 0; --k) w += pick(in, n.shorts);
      return w;
    }
    default: {
      // Any bytes, zero too: try_parse takes words that no argv could hold.
      return in.ConsumeRandomLengthString(16);
    }
  }
}

// A value the option accepts: a word of its choice, else "1", which every other value
// type takes.
std::string_view value_for(const Names& n, std::string_view option) {
  for (const auto& [spelling, word] : n.choice_options) {
    if (spelling == option) return word;
  }
  return "1";
}

// Kinds that only say the line stops early: more may follow.
bool line_ends_early(ErrorKind k) {
  return k == ErrorKind::MissingRequiredArgument || k == ErrorKind::MissingSubcommand ||
         k == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand || k == ErrorKind::DisplayHelp ||
         k == ErrorKind::DisplayVersion;
}

struct Case {
  Build build;
  std::string_view program;
  const std::vector<std::string_view>& words;
  std::size_t index;
};

[[noreturn]] void fail(const Case& c, std::string_view what, std::string_view candidate,
                       const std::vector<std::string_view>* line,
                       const vesk::cmdline::Error* error) {
  std::string out = "complete: ";
  out += what;
  out += "\n  tree: ";
  out += c.program;
  out += "\n  words:";
  for (std::string_view w : c.words) {
    out += ' ';
    vesk::cli::render(out, w);
  }
  out += "\n  index: " + std::to_string(c.index) + "\n  candidate: ";
  vesk::cli::render(out, candidate);
  if (line != nullptr) {
    out += "\n  parsed:";
    for (std::string_view w : *line) {
      out += ' ';
      vesk::cli::render(out, w);
    }
  }
  if (error != nullptr) out += "\n  error: " + error->debug_string();
  std::fprintf(stderr, "%s\n", out.c_str());
  std::abort();
}

// Parses `line` (program name first) with a tree of its own.
std::optional<vesk::cmdline::Error> parse_error(Build build,
                                                const std::vector<std::string_view>& line) {
  vesk::cmdline::Arena arena;
  auto parsed = build(arena).try_parse(line);
  if (parsed) return std::nullopt;
  return std::move(parsed.error());
}

void check_against_parser(const Case& c, const Names& n,
                          const std::vector<vesk::cmdline::Candidate>& candidates) {
  std::vector<std::string_view> line{c.program};
  line.insert(line.end(), c.words.begin(), c.words.begin() + static_cast<std::ptrdiff_t>(c.index));
  const auto before = parse_error(c.build, line);
  // The parser stops at the first word it refuses; when that is an unknown subcommand,
  // the words after it belong to no command.
  if (before && before->kind() == ErrorKind::InvalidSubcommand && !candidates.empty())
    fail(c, "a candidate after an unknown subcommand", candidates.front().word, &line, &*before);
  // A value owed by the last word: the candidate is that value, and a repeat or a
  // conflict is the option's doing, typed before the cursor.
  const bool value_owed = before && before->kind() == ErrorKind::NoValue;
  if (before && !value_owed && !line_ends_early(before->kind())) return;

  for (const vesk::cmdline::Candidate& cand : candidates) {
    line.push_back(cand.word);
    // After a subcommand, "--help" is its help unless the parser will not enter it:
    // completion offers one only when the command before it has all it requires, by the
    // same rules. (After "--", or as a value, the word is no subcommand.)
    const bool subcommand = contains(n.commands, cand.word) && !contains(n.values, cand.word) &&
                            std::ranges::find(line, "--") == line.end();
    if (!value_owed && subcommand) {
      line.push_back("--help");
      const auto e = parse_error(c.build, line);
      line.pop_back();
      if (e && e->kind() == ErrorKind::MissingRequiredArgument)
        fail(c, "a subcommand is offered while its parent lacks an argument", cand.word, &line,
             &*e);
    }
    if (auto e = parse_error(c.build, line)) {
      bool wrong = false;
      switch (e->kind()) {
        case ErrorKind::InvalidValue:
        case ErrorKind::UnknownArgument:
        case ErrorKind::InvalidSubcommand:
        case ErrorKind::UnexpectedPositional:
        case ErrorKind::UnexpectedValue:
        case ErrorKind::InvalidUtf8:
          wrong = true;
          break;
        case ErrorKind::ArgumentUsedTwice:
        case ErrorKind::ArgumentConflict:
          wrong = !value_owed;
          break;
        case ErrorKind::NoValue:
          // An option offered at the end of the line lacks its value there; given one,
          // it must be accepted where it stands.
          if (!value_owed) {
            line.push_back(value_for(n, cand.word));
            if (auto again = parse_error(c.build, line)) {
              const ErrorKind k = again->kind();
              if (k == ErrorKind::UnknownArgument || k == ErrorKind::ArgumentUsedTwice ||
                  k == ErrorKind::ArgumentConflict || k == ErrorKind::UnexpectedValue) {
                fail(c, "the parser refuses an offered option", cand.word, &line, &*again);
              }
            }
            line.pop_back();
          }
          break;
        default:
          break;
      }
      if (wrong) fail(c, "the parser refuses a candidate", cand.word, &line, &*e);
    }
    line.pop_back();
  }
}

void check(const Case& c, const Names& n, vesk::cmdline::Shell shell) {
  vesk::cmdline::Arena arena;
  const Command root = c.build(arena);
  const auto result = vesk::cmdline::complete(root, c.words, c.index);

  std::vector<std::string_view> request;
  const std::string index_text = std::to_string(c.index);
  request.push_back(index_text);
  request.insert(request.end(), c.words.begin(), c.words.end());
  const auto answer = vesk::cmdline::completion_answer(root, shell, request);

  if (c.index > c.words.size()) {
    if (result || result.error().kind() != ErrorKind::IndexOutOfRange)
      fail(c, "an index past the end is not refused", "", nullptr, nullptr);
    if (answer) fail(c, "the shell answer takes an index past the end", "", nullptr, nullptr);
    return;
  }
  if (!result) fail(c, result.error().message(), "", nullptr, &result.error());
  if (!answer) {
    fail(c, "the shell answer refuses the request: " + answer.error().message(), "", nullptr,
         &answer.error());
  }

  const std::string_view cur = c.index < c.words.size() ? c.words[c.index] : std::string_view();
  const std::size_t eq = cur.starts_with("--") ? cur.find('=') : cur.npos;
  const std::string_view head = eq == cur.npos ? std::string_view() : cur.substr(0, eq + 1);
  if (result->file_prefix != (result->files ? head : std::string_view()))
    fail(c, "the file names' head is not the word's \"--name=\"", result->file_prefix, nullptr,
         nullptr);
  for (const vesk::cmdline::Candidate& cand : result->candidates) {
    if (!cand.word.starts_with(cur))
      fail(c, "a candidate does not extend the word", cand.word, nullptr, nullptr);
    if (!cand.word.starts_with(head))
      fail(c, "a candidate for \"--name=\" drops its head", cand.word, nullptr, nullptr);
    if (contains(n.hidden, cand.word) && !contains(n.visible, cand.word))
      fail(c, "a hidden name is offered", cand.word, nullptr, nullptr);
  }
  // bash sends words as typed and the program takes their quoting off; where there is
  // none to take off, its answer is the same completion.
  const bool quoting = std::ranges::any_of(
      c.words, [](std::string_view w) { return w.find_first_of("'\"\\") != w.npos; });
  if (shell != vesk::cmdline::Shell::Bash || !quoting) {
    // The tree's texts hold no control character: one line each, descriptions included.
    const auto plain = [](std::string_view text) {
      return std::ranges::none_of(
          text, [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; });
    };
    const bool bash = shell == vesk::cmdline::Shell::Bash;
    std::string first = "nofiles";
    if (result->files && plain(bash ? cur : result->file_prefix)) {
      first = "files";
      if (bash) first += "\t" + std::string(cur.substr(result->file_prefix.size()));
      if (!result->file_prefix.empty()) first += "\t" + std::string(result->file_prefix);
    }
    std::size_t lines = 0;
    for (const char ch : *answer) lines += ch == '\n' ? 1 : 0;
    if (!answer->starts_with(first + "\n") || lines != result->candidates.size() + 1) {
      fail(c, "the shell answer is not one line per candidate", *answer, nullptr, nullptr);
    }
  }

  check_against_parser(c, n, result->candidates);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Names kVeskNames = [] {
    vesk::cmdline::Arena arena;
    return names_of(vesk::cli::build_root_command(arena));
  }();
  static const Names kKitNames = [] {
    vesk::cmdline::Arena arena;
    return names_of(build_kit(arena));
  }();

  FuzzedDataProvider in(data, size);
  const bool kit = in.ConsumeBool();
  const Names& names = kit ? kKitNames : kVeskNames;
  const auto shell = in.PickValueInArray(
      {vesk::cmdline::Shell::Bash, vesk::cmdline::Shell::Zsh, vesk::cmdline::Shell::Fish});

  std::vector<std::string> storage(in.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (std::string& w : storage) w = make_word(in, names);
  const std::vector<std::string_view> words(storage.begin(), storage.end());
  const auto index = in.ConsumeIntegralInRange<std::size_t>(0, words.size() + 1);

  const Case c{kit ? build_kit : vesk::cli::build_root_command, kit ? "kit" : "vesk", words, index};
  check(c, names, shell);
  return 0;
}
