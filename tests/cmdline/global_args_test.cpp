// SPDX-License-Identifier: MIT
// File: tests/cmdline/global_args_test.cpp
//
// Global arguments (Arg::global): typed after a subcommand at any depth they bind to
// their own command, and every subcommand's help, pages and completion show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"
#include "fixture.h"

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;
using vesk::cmdline::Matches;
using vesk::cmdline::ValueOrigin;

constexpr std::string_view kFormats[] = {"json", "text"};

//   snap            -v/--verbose (counted), --[no-]color, -c/--config <FILE> [env
//                   SNAP_CONFIG], --tag <TAG> (list), --format <json|text>, -q/--quiet
//                   (conflicts with verbose): all global; --local, not global
//     list          -a/--all
//     get           <KEY>, -v/--value <V> (its own -v), --tag <T> (its own --tag)
//     remote        --dry-run (global)
//       add         <NAME>
Command build(Arena& arena) {
  Command root(arena, "snap");
  root.arg(Arg("verbose").short_name('v').long_name("verbose").action(ArgAction::Count).global())
      .arg(Arg("color").long_name("color").action(ArgAction::SetTrue).negatable().global())
      .arg(Arg("config")
               .short_name('c')
               .long_name("config")
               .value_name("FILE")
               .env("SNAP_CONFIG")
               .help("Config file")
               .global())
      .arg(Arg("tag").long_name("tag").action(ArgAction::Append).global())
      .arg(Arg("format").long_name("format").possible_values(kFormats).global())
      .arg(Arg("quiet")
               .short_name('q')
               .long_name("quiet")
               .action(ArgAction::SetTrue)
               .conflicts_with("verbose")
               .global())
      .arg(Arg("local").long_name("local").action(ArgAction::SetTrue));
  Command list(arena, "list");
  list.arg(Arg("all").short_name('a').long_name("all").action(ArgAction::SetTrue))
      .about("List things");
  Command get(arena, "get");
  get.arg(Arg("key").required())
      .arg(Arg("value").short_name('v').long_name("value"))
      .arg(Arg("own_tag").long_name("tag"));
  Command remote(arena, "remote");
  remote.arg(Arg("dry_run").long_name("dry-run").action(ArgAction::SetTrue).global());
  Command add(arena, "add");
  add.arg(Arg("name").required());
  remote.subcommand(add);
  root.subcommand(list).subcommand(get).subcommand(remote);
  return root;
}

// Every level, root first, with what it holds from anywhere but a default:
// "{verbose=2} list{all=true}"; a value from the environment is marked "(env)".
std::string describe(Matches m) {
  std::string out;
  for (;;) {
    out += '{';
    bool first = true;
    for (const Arg& arg : m.command().args()) {
      if (!m.contains(arg.id()) || m.is_default(arg.id())) continue;
      const ValueOrigin origin = m.origin(arg.id());
      std::string joined;
      if (arg.is_counted()) {
        joined = std::to_string(**m.take_one<std::uint64_t>(arg.id()));
      } else if (arg.is_flag()) {
        joined = **m.take_one<bool>(arg.id()) ? "true" : "false";
      } else {
        const auto values = m.take_many<std::string_view>(arg.id());
        for (const std::string_view v : **values)
          joined += (joined.empty() ? "" : ",") + std::string(v);
      }
      out += (first ? "" : " ") + std::string(arg.id()) + '=' + joined;
      if (origin == ValueOrigin::Environment) out += "(env)";
      first = false;
    }
    out += '}';
    auto sub = m.take_subcommand();
    if (!sub) return out;
    out += ' ' + std::string(sub->name);
    m = sub->matches;
  }
}

std::vector<std::string_view> words_of(const std::vector<vesk::cmdline::Candidate>& candidates) {
  std::vector<std::string_view> out;
  for (const auto& c : candidates) out.push_back(c.word);
  return out;
}

struct Line {
  std::initializer_list<std::string_view> words;
  std::string_view expected;
};

// Each line parses into what its row expects.
void expect_parses(std::span<const Line> cases) {
  for (const Line& c : cases) {
    SCOPED_TRACE(c.expected);
    fixture::Words words(c.words);
    Arena arena;
    auto m = build(arena).try_parse(words.views);
    ASSERT_TRUE(m.has_value()) << m.error().debug_string();
    EXPECT_EQ(describe(*m), c.expected);
  }
}

TEST(GlobalArgs, BindAtTheirOwnCommandWhereverTyped) {
  const Line cases[] = {
      {{"snap", "list", "-v"}, "{verbose=1} list{}"},
      // before and after the subcommand: one argument, its uses counted together
      {{"snap", "-v", "list", "-vv", "--all"}, "{verbose=3} list{all=true}"},
      {{"snap", "remote", "add", "x", "--verbose", "--dry-run"},
       "{verbose=1} remote{dry_run=true} add{name=x}"},
      // a cluster may mix a subcommand's own flags with global ones
      {{"snap", "list", "-av"}, "{verbose=1} list{all=true}"},
      // the last of --color and --no-color wins, wherever each was typed
      {{"snap", "--color", "list", "--no-color"}, "{color=false} list{}"},
      {{"snap", "--no-color", "remote", "add", "x", "--color"},
       "{color=true} remote{} add{name=x}"},
      {{"snap", "list", "--config", "a"}, "{config=a} list{}"},
      {{"snap", "list", "-ca"}, "{config=a} list{}"},
      {{"snap", "list", "--format=json"}, "{format=json} list{}"},
      {{"snap", "--tag", "x", "remote", "--tag=y", "add", "n", "--tag", "z"},
       "{tag=x,y,z} remote{} add{name=n}"},
      // a subcommand's own name wins over a global one; the other name still reaches it
      {{"snap", "get", "-v", "x", "k"}, "{} get{key=k value=x}"},
      {{"snap", "get", "--verbose", "k", "--tag", "t"}, "{verbose=1} get{key=k own_tag=t}"},
      // after "--" every word is a value
      {{"snap", "get", "--", "-v"}, "{} get{key=-v}"},
  };
  expect_parses(cases);
}

TEST(GlobalArgs, TakeTheEnvironmentAtTheirOwnCommandUnlessTyped) {
  vesk_test::set_env("SNAP_CONFIG", "env.toml");
  const Line cases[] = {
      {{"snap", "list"}, "{config=env.toml(env)} list{}"},
      {{"snap", "list", "-c", "typed"}, "{config=typed} list{}"},
  };
  expect_parses(cases);
  vesk_test::unset_env("SNAP_CONFIG");
}

TEST(GlobalArgs, AreRefusedAsAtTheirOwnCommand) {
  struct Failure {
    std::initializer_list<std::string_view> words;
    ErrorKind kind;
    std::string_view message;
  };
  const Failure cases[] = {
      // one value, given twice: before and after the subcommand as at the root
      {{"snap", "-c", "a", "list", "--config", "b"},
       ErrorKind::ArgumentUsedTwice,
       "the argument '--config <FILE>' cannot be used multiple times"},
      {{"snap", "list", "--config"},
       ErrorKind::NoValue,
       "a value is required for '--config <FILE>' but none was supplied"},
      // the conflict is the root's, across the subcommand
      {{"snap", "-v", "list", "-q"},
       ErrorKind::ArgumentConflict,
       "the argument '--quiet' cannot be used with '--verbose'"},
      {{"snap", "list", "--format", "xml"},
       ErrorKind::InvalidValue,
       "invalid value 'xml' for '--format <FORMAT>'"},
      // only a global argument is read below its command
      {{"snap", "list", "--local"},
       ErrorKind::UnknownArgument,
       "unexpected argument '--local' found"},
      {{"snap", "remote", "--value", "x"},
       ErrorKind::UnknownArgument,
       "unexpected argument '--value' found"},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.message);
    fixture::Words words(c.words);
    Arena arena;
    auto m = build(arena).try_parse(words.views);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().kind(), c.kind) << m.error().debug_string();
    EXPECT_TRUE(m.error().message().starts_with(c.message)) << m.error().message();
  }
}

TEST(GlobalArgs, TheirCommandsRulesWaitForTheEndOfTheLine) {
  // A required global argument may come after the subcommand; missing, it is reported
  // with the usage of the command it belongs to.
  Arena arena;
  Command root(arena, "t");
  root.arg(Arg("token").long_name("token").required().global());
  Command push(arena, "push");
  push.arg(Arg("force").long_name("force").action(ArgAction::SetTrue));
  root.subcommand(push);
  fixture::Words given{"t", "push", "--force", "--token", "x"};
  auto m = root.try_parse(given.views);
  ASSERT_TRUE(m.has_value()) << m.error().debug_string();
  EXPECT_EQ(describe(*m), "{token=x} push{force=true}");

  fixture::Words missing{"t", "push"};
  auto e = root.try_parse(missing.views);
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().kind(), ErrorKind::MissingRequiredArgument);
  EXPECT_EQ(e.error().usage(), "Usage: t [OPTIONS] [COMMAND]");
}

TEST(GlobalArgs, TypedValueFindsThemAfterTheSubcommand) {
  Arena arena;
  const Command root = build(arena);
  const auto typed = [&](std::initializer_list<std::string_view> line, std::string_view id) {
    fixture::Words words(line);
    return root.typed_value(words.views, id);
  };
  EXPECT_EQ(typed({"snap", "-v", "list", "-vv"}, "verbose"), "3");
  EXPECT_EQ(typed({"snap", "remote", "add", "x", "-c", "a"}, "config"), "a");
  EXPECT_EQ(typed({"snap", "--color", "list", "--no-color"}, "color"), "false");
  // get's own -v, and a subcommand's word of the same index, are not the root's
  EXPECT_EQ(typed({"snap", "get", "-v", "x", "k"}, "verbose"), std::nullopt);
  EXPECT_EQ(typed({"snap", "list", "--all"}, "verbose"), std::nullopt);
}

TEST(GlobalArgs, SubcommandHelpListsThemApart) {
  Arena arena;
  const Command root = build(arena);
  const auto list = root.find_subcommand("list");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list->render_help(),
            "List things\n"
            "\n"
            "Usage: snap list [OPTIONS]\n"
            "\n"
            "Options:\n"
            "  -a, --all\n"
            "  -h, --help  Print help\n"
            "\n"
            "Global Options:\n"
            "  -v, --verbose...\n"
            "      --[no-]color\n"
            "  -c, --config <FILE>    Config file [env: SNAP_CONFIG=]\n"
            "      --tag <TAG>\n"
            "      --format <FORMAT>  [possible values: json, text]\n"
            "  -q, --quiet\n");
  // A name the subcommand takes for its own is left out; the nearer global of remote
  // comes after the root's.
  const std::string get = *root.find_subcommand("get")->render_help();
  EXPECT_NE(get.find("\nGlobal Options:\n      --verbose...\n"), std::string::npos) << get;
  EXPECT_EQ(get.find("--tag <TAG>"), std::string::npos) << get;
  const std::string add = *root.find_subcommand("remote")->find_subcommand("add")->render_help();
  EXPECT_NE(add.find("  -q, --quiet\n      --dry-run\n"), std::string::npos) << add;
  // With nothing of its own but the globals, usage still offers options.
  EXPECT_EQ(*root.find_subcommand("remote")->find_subcommand("add")->render_usage(),
            "Usage: snap remote add [OPTIONS] <NAME>");
}

TEST(GlobalArgs, PagesListThemUnderTheirOwnHeading) {
  Arena arena;
  const Command root = build(arena);
  const auto entry = vesk::cmdline::markdown_entry(*root.find_subcommand("list"));
  ASSERT_TRUE(entry.has_value());
  EXPECT_NE(entry->find("**Global options**\n\n- `-v`, `--verbose`: \\[conflicts with: --quiet\\]"),
            std::string::npos)
      << *entry;
  const auto page = vesk::cmdline::man_page(*root.find_subcommand("list"), {});
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->text.find(".SH GLOBAL OPTIONS"), std::string::npos) << page->text;
  // The root's own page says which of its options are global.
  const auto top = vesk::cmdline::markdown_entry(root);
  ASSERT_TRUE(top.has_value());
  EXPECT_NE(top->find("Config file \\[env: SNAP\\_CONFIG\\] \\[global: also after a subcommand\\]"),
            std::string::npos)
      << *top;
  EXPECT_EQ(top->find("Global options"), std::string::npos);
}

TEST(GlobalArgs, CompletionOffersThemAfterTheSubcommand) {
  Arena arena;
  const Command root = build(arena);
  const auto offered = [&](std::initializer_list<std::string_view> line) {
    fixture::Words words(line);
    const auto c = vesk::cmdline::complete(root, words.views, words.views.size() - 1);
    EXPECT_TRUE(c.has_value());
    return words_of(c->candidates);
  };
  using V = std::vector<std::string_view>;
  EXPECT_EQ(offered({"list", "--"}), (V{"--all", "--verbose", "--color", "--no-color", "--config",
                                        "--tag", "--format", "--quiet", "--help"}));
  EXPECT_EQ(offered({"remote", "add", "-"}),
            (V{"-v", "-c", "-q", "-h", "--verbose", "--color", "--no-color", "--config", "--tag",
               "--format", "--quiet", "--dry-run", "--help"}));
  // the subcommand's own -v only; its --tag is its own too
  EXPECT_EQ(offered({"get", "-"}),
            (V{"-v", "-c", "-q", "-h", "--value", "--tag", "--verbose", "--color", "--no-color",
               "--config", "--format", "--quiet", "--help"}));
  // values, as a separate word and inline
  EXPECT_EQ(offered({"list", "--format", ""}), (V{"json", "text"}));
  EXPECT_EQ(offered({"list", "--format=j"}), (V{"--format=json"}));
  // given once, before or after the subcommand, or in conflict: not offered again
  EXPECT_EQ(offered({"-c", "a", "list", "--con"}), V{});
  EXPECT_EQ(offered({"list", "-c", "a", "--con"}), V{});
  EXPECT_EQ(offered({"-v", "list", "--q"}), V{});
  EXPECT_EQ(offered({"list", "-vv", "--verb"}), V{"--verbose"});
}

TEST(GlobalArgs, DefinitionChecks) {
  const auto defects = [](Command& root) {
    std::vector<std::string> out;
    for (const auto& e : vesk::cmdline::check_definitions(root))
      out.push_back(e.subject() + ": " + e.message());
    return out;
  };
  Arena arena;
  // A subcommand's own name over a global one is a choice, not a fault.
  Command sound = build(arena);
  EXPECT_EQ(defects(sound), std::vector<std::string>{});
  Command root(arena, "app");
  root.arg(Arg("file").global()).subcommand(Command(arena, "sub"));
  EXPECT_EQ(defects(root), std::vector<std::string>{"app: positional 'file' is marked global"});
}

TEST(GlobalArgs, DescriptionRecordsGlobalOnlyWhenSet) {
  Arena arena;
  Command root(arena, "app");
  root.arg(Arg("verbose").long_name("verbose").action(ArgAction::SetTrue).global())
      .arg(Arg("all").long_name("all").action(ArgAction::SetTrue));
  const auto json = vesk::cmdline::describe_json(root);
  ASSERT_TRUE(json.has_value());
  const std::size_t at = json->find("\"global\": true");
  ASSERT_NE(at, std::string::npos) << *json;
  EXPECT_EQ(json->find("\"global\"", at + 1), std::string::npos) << *json;
  const auto read = vesk::cmdline::description_from_json(*json);
  ASSERT_TRUE(read.has_value()) << read.error().debug_string();
  EXPECT_TRUE(read->root.args[0].global);
  EXPECT_FALSE(read->root.args[1].global);

  auto narrowed = *read;
  narrowed.root.args[0].global = false;
  const auto changes = vesk::cmdline::diff_descriptions(*read, narrowed);
  ASSERT_TRUE(changes.has_value());
  ASSERT_EQ(changes->size(), 1u);
  EXPECT_EQ((*changes)[0].kind, vesk::cmdline::ChangeKind::Breaking);
  EXPECT_EQ((*changes)[0].message, "no longer global");
  const auto widened = vesk::cmdline::diff_descriptions(narrowed, *read);
  ASSERT_TRUE(widened.has_value());
  ASSERT_EQ(widened->size(), 1u);
  EXPECT_EQ((*widened)[0].kind, vesk::cmdline::ChangeKind::Compatible);
}

}  // namespace
