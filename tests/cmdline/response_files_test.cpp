// SPDX-License-Identifier: MIT
// File: tests/cmdline/response_files_test.cpp
//
// Response files ("@path") and Command::typed_value, through the public calls: the words
// a file gives as the parse binds them, where expansion stops ("--" on the line or in a
// file), the refusals (loops by identity, depth, unreadable files, open quotes) and that
// the values outlive the files they came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;
namespace fs = std::filesystem;

//   tool [-c/--config FILE] [-v] [WORDS]...   (response files on unless `plain`)
//     run [--config FILE]
Command build(vesk::cmdline::Arena& arena, bool response_files = true) {
  Command root(arena, "tool");
  root.response_files(response_files)
      .arg(Arg("config").long_name("config").short_name('c').value_name("FILE"))
      .arg(Arg("verbose").short_name('v').action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("words").value_name("WORDS").action(ArgAction::Append).trailing());
  Command run(arena, "run");
  run.arg(Arg("config").long_name("config").value_name("FILE"));
  root.subcommand(run);
  return root;
}

// A fresh folder for the test's files, removed with everything in it at the end.
class Folder {
 public:
  Folder() {
    std::random_device random;
    // create_directory is false where the name is taken: another one then.
    do {
      path_ = fs::temp_directory_path() / ("vesk-resp-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  // Writes `text` to `name` in the folder; returns its full path. Paths are spelled with
  // '/', which Windows takes too: a backslash in a response file escapes.
  std::string write(const std::string& name, std::string_view text) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.generic_string();
  }
  std::string at(const std::string& name) const { return (path_ / name).generic_string(); }
  std::string path() const { return path_.generic_string(); }

 private:
  fs::path path_;
};

// The outcome of parsing `line` against build(): "v=true words=[a|b]" or "error: message".
std::string outcome(const std::vector<std::string>& line, bool response_files = true) {
  const std::vector<std::string_view> argv(line.begin(), line.end());
  vesk::cmdline::Arena arena;
  auto m = build(arena, response_files).try_parse(argv);
  if (!m) return "error: " + m.error().message();
  std::string out = "v=" + std::string(*m->take_one<bool>("verbose").value() ? "true" : "false");
  if (auto config = m->take_one<std::string>("config").value()) out += " config=" + *config;
  out += " words=[";
  if (auto words = m->take_many<std::string>("words").value()) {
    for (std::size_t i = 0; i < words->size(); ++i) out += (i > 0 ? "|" : "") + (*words)[i];
  }
  return out + "]";
}

TEST(ResponseFiles, SplitsTheTextIntoWordsWithShellQuoting) {
  struct Case {
    std::string_view text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {"\n\n  \t\n", {}},
      {"a b\tc\n  d\n", {"a", "b", "c", "d"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      // 0x1A, which ends a file read as text on Windows, is a byte like any other.
      {"one\x1a"
       "two three\x1a",
       {"one\x1a"
        "two",
        "three\x1a"}},
      // Only a line that begins with '#' is a comment.
      {"# all of this\n   # and this\na #b c#\n\\#d", {"a", "#b", "c#", "#d"}},
      {"'it''s' \"x y\" a\\ b", {"its", "x y", "a b"}},
      {"'' \"\" x ''", {"", "", "x", ""}},
      {"'a \\ \"b\"'", {"a \\ \"b\""}},
      {"\"q\\\"uote \\\\ \\n 'x'\"", {"q\"uote \\ \\n 'x'"}},
      {"long\\\nline \"in\\\nside\" crlf\\\r\nend", {"longline", "inside", "crlfend"}},
      {"'two\nlines' a\\\n\n# after a continuation\nz", {"two\nlines", "a", "z"}},
      {"a \\\n b", {"a", "b"}},
      {"end\\", {"end\\"}},
      // Once the file's words are values of the list, they are never options.
      {"--config=#fff -v --", {"--config=#fff", "-v", "--"}},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string file = folder.write("args.txt", c.text);
    std::string expected = "v=false words=[first";
    for (const std::string& w : c.words) expected += "|" + w;
    expected += "]";
    EXPECT_EQ(outcome({"tool", "first", "@" + file}), expected) << "text: " << c.text;
  }
}

TEST(ResponseFiles, ExpandsNestedFilesRelativeToTheWorkingDirectory) {
  Folder folder;
  folder.write("sub/a.txt", "-v @sub/b.txt after-b");
  folder.write("sub/b.txt", "--config\nx.conf\n'from b'\n");
  folder.write("c.txt", "last");
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  const std::string got = outcome({"tool", "@sub/a.txt", "@c.txt"});
  fs::current_path(before);
  EXPECT_EQ(got, "v=true config=x.conf words=[from b|after-b|last]");
}

TEST(ResponseFiles, LeavesEveryWordAfterADoubleDashAlone) {
  Folder folder;
  const std::string b = folder.write("b.txt", "never read");
  // "--" on the line: the word is a value as typed (no file needed).
  EXPECT_EQ(outcome({"tool", "--", "@" + folder.at("missing")}),
            "v=false words=[@" + folder.at("missing") + "]");
  // "--" inside a file ends expansion there, in the rest of the file and on the line.
  const std::string a = folder.write("a.txt", "-v -- @" + b + " -c");
  EXPECT_EQ(outcome({"tool", "@" + a, "@" + b}), "v=true words=[@" + b + "|-c|@" + b + "]");
  // A lone "@" is a word like any other.
  EXPECT_EQ(outcome({"tool", "@"}), "v=false words=[@]");
}

TEST(ResponseFiles, AProgramThatDidNotAskTakesTheWordAsItIs) {
  Folder folder;
  const std::string a = folder.write("a.txt", "-v");
  EXPECT_EQ(outcome({"tool", "@" + a}, false), "v=false words=[@" + a + "]");
}

TEST(ResponseFiles, RefusesLoopsDepthUnreadableFilesAndOpenQuotes) {
  Folder folder;
  const std::string a = folder.at("a.txt");
  const std::string b = folder.at("b.txt");
  folder.write("a.txt", "x @" + b);
  folder.write("b.txt", "y @" + folder.path() + "/./a.txt");
  folder.write("self.txt", "@" + folder.at("self.txt"));
  folder.write("quote.txt", "fine\n'closed'\n  \"open\nstill open");
  folder.write("many.txt", [&] {
    const std::string empty = folder.write("empty.txt", "");
    std::string text;
    for (int i = 0; i < 4097; ++i) text += "@" + empty + "\n";
    return text;
  }());
  // A chain of 17 files, each naming the next.
  for (int i = 1; i <= 17; ++i) {
    const std::string next = i < 17 ? "@" + folder.at("deep" + std::to_string(i + 1)) : "end";
    folder.write("deep" + std::to_string(i), next);
  }
  fs::create_directory(folder.at("dir"));

  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {a, "the response file '" + folder.path() + "/./a.txt' names itself again (through '" + b +
              "')"},
      {folder.at("self.txt"),
       "the response file '" + folder.at("self.txt") + "' names itself again"},
      {folder.at("missing.txt"), "cannot read the response file '" + folder.at("missing.txt") +
                                     "': No such file or directory"},
      {folder.at("dir"),
       "cannot read the response file '" + folder.at("dir") + "': Is a directory"},
      {folder.at("quote.txt"),
       "unterminated quote in the response file '" + folder.at("quote.txt") + "' at line 3"},
      {folder.at("deep1"),
       "response files nest more than 16 deep at '" + folder.at("deep17") + "'"},
      {folder.at("many.txt"), "response files are read more than 4096 times for one line, at '" +
                                  folder.at("empty.txt") + "'"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> line{"tool", "-v", "@" + c.file};
    const std::vector<std::string_view> argv(line.begin(), line.end());
    vesk::cmdline::Arena arena;
    auto m = build(arena).try_parse(argv);
    ASSERT_FALSE(m) << c.file;
    EXPECT_EQ(m.error().kind(), ErrorKind::ResponseFile) << c.message;
    EXPECT_EQ(m.error().message(), c.message);
    EXPECT_EQ(m.error().usage().rfind("Usage: tool ", 0), 0u) << m.error().usage();
  }
  // Sixteen deep is allowed.
  EXPECT_EQ(outcome({"tool", "@" + folder.at("deep2")}), "v=false words=[end]");
}

TEST(ResponseFiles, TheValuesOutliveTheFiles) {
  Folder folder;
  const std::string a = folder.write("a.txt",
                                     "--config 'a long value, longer than any inline "
                                     "string' one \"two words\" three");
  const std::vector<std::string> line{"tool", "@" + a};
  const std::vector<std::string_view> argv(line.begin(), line.end());
  vesk::cmdline::Arena arena;
  auto m = build(arena).try_parse(argv);
  ASSERT_TRUE(m) << m.error().debug_string();
  fs::remove(a);
  EXPECT_EQ(m->take_one<std::string>("config").value(),
            "a long value, longer than any inline string");
  EXPECT_EQ(m->take_many<std::string>("words").value(),
            (std::vector<std::string>{"one", "two words", "three"}));
}

TEST(TypedValue, FindsTheLastValueOfTheFirstLevelAsTheParserReadsIt) {
  Folder folder;
  const std::string a = folder.write("a.txt", "-v --config from-file");
  struct Case {
    std::vector<std::string> line;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{"tool", "--config", "x"}, "x"},
      {{"tool", "--config=x"}, "x"},
      {{"tool", "-c", "x"}, "x"},
      {{"tool", "-vcx"}, "x"},
      {{"tool", "--config", "x", "--unknown", "-c", "y", "stray"}, "y"},
      {{"tool", "--config", "x", "@" + a}, "from-file"},
      {{"tool"}, std::nullopt},
      {{"tool", "--", "--config", "x"}, std::nullopt},
      {{"tool", "words", "--config", "x"}, std::nullopt},  // a value of the list by then
      {{"tool", "--config", "x", "--config"}, std::nullopt},
      {{"tool", "--config", "-v"}, std::nullopt},
      {{"tool", "run", "--config", "x"}, std::nullopt},  // the subcommand's own option
      {{"tool", "--config", "x", "@" + folder.at("missing")}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> argv(c.line.begin(), c.line.end());
    vesk::cmdline::Arena arena;
    EXPECT_EQ(build(arena).typed_value(argv, "config"), c.expected) << c.line.back();
  }
  // Without response files, the word is no file.
  vesk::cmdline::Arena arena;
  const std::vector<std::string> line{"tool", "-c", "x", "@" + a};
  const std::vector<std::string_view> argv(line.begin(), line.end());
  EXPECT_EQ(build(arena, false).typed_value(argv, "config"), "x");
  EXPECT_EQ(build(arena).typed_value(argv, "undefined"), std::nullopt);
}

// A flag's answer is what the parse would make of it, read the same way: in clusters,
// from files, the last of --name and --no-name winning.
TEST(TypedValue, AFlagGivesTrueOrFalseAndACountedFlagItsTimes) {
  Folder folder;
  const std::string a = folder.write("a.txt", "--no-color -qq");
  const auto tree = [](vesk::cmdline::Arena& arena) {
    Command root(arena, "tool");
    root.response_files()
        .arg(Arg("color").long_name("color").action(ArgAction::SetTrue).negatable())
        .arg(Arg("all").short_name('a').long_name("all").action(ArgAction::SetTrue))
        .arg(Arg("quiet").short_name('q').long_name("quiet").action(ArgAction::Count))
        .arg(Arg("words").action(ArgAction::Append));
    Command run(arena, "run");
    run.arg(Arg("color").long_name("color").action(ArgAction::SetTrue).negatable());
    root.subcommand(run);
    return root;
  };
  struct Case {
    std::vector<std::string> line;
    std::string_view id;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{"tool", "--color"}, "color", "true"},
      {{"tool", "--no-color"}, "color", "false"},
      {{"tool", "--no-color", "x", "--color"}, "color", "true"},
      {{"tool", "--color", "--no-color"}, "color", "false"},
      {{"tool", "--color", "@" + a}, "color", "false"},
      {{"tool"}, "color", std::nullopt},
      {{"tool", "--color=false"}, "color", std::nullopt},  // a value, which the parse refuses
      {{"tool", "--", "--no-color"}, "color", std::nullopt},
      {{"tool", "run", "--no-color"}, "color", std::nullopt},  // the subcommand's own
      {{"tool", "-qaq"}, "all", "true"},
      {{"tool", "--all", "--all"}, "all", "true"},  // twice: the parse's to refuse
      {{"tool", "-qaq", "--quiet"}, "quiet", "3"},
      {{"tool", "-q", "@" + a}, "quiet", "3"},
      {{"tool", "-a"}, "quiet", std::nullopt},
      {{"tool", "x", "y"}, "words", "y"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> argv(c.line.begin(), c.line.end());
    vesk::cmdline::Arena arena;
    EXPECT_EQ(tree(arena).typed_value(argv, c.id), c.expected) << c.id << " " << c.line.back();
  }
}

}  // namespace
