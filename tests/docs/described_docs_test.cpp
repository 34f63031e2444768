// SPDX-License-Identifier: MIT
// File: tests/docs/described_docs_test.cpp
//
// The pages and the reference of a program known only by its description: a tree rebuilt
// from the JSON gives, byte for byte, what the program's own tree gives (for the vesk
// grammar, a tree that sets every attribute, and the todo example's records); a
// description no tree could have is refused, naming the command and the fault; and
// vesk-docs documents a described program, and refuses a bad file with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/description.h>
#include <vesk/cmdline/docs.h>

#include "child_process.h"
#include "every_attribute.h"
#include "temp_dir.h"
#include "todo.h"

namespace {

namespace cmdline = vesk::cmdline;
namespace fs = std::filesystem;
using docs_test::slurp;
using docs_test::TempDir;
using test_support::ChildOptions;
using test_support::run_child;

// The date is the one handed to vesk-docs further down. Section and manual are not passed there,
// so they have to equal what vesk-docs uses by itself, or the pages would differ.
const cmdline::ManOptions kOptions{.date = "2026-12-16", .section = "1", .manual = "User Commands"};

// Holds a function and not a finished tree, so that each row is built in an arena that lives only
// as long as the row.
struct Tree {
  const char* name;
  cmdline::Command (*build)(cmdline::Arena&);
};

const Tree kTrees[] = {
    {"vesk", vesk::cli::build_root_command},
    {"every attribute", every_attribute::build},
    {"todo", cmdline::build_command<todo::Todo>},
};

// Goes from tree to JSON text and back to a description, so both the writer and the reader are
// covered. A failure is recorded and an empty description returned, since a function with a result
// cannot use ASSERT.
cmdline::Description read_back(const cmdline::Command& tree) {
  const auto json = cmdline::describe_json(tree);
  EXPECT_TRUE(json.has_value());
  auto description = cmdline::description_from_json(json.value_or(""));
  EXPECT_TRUE(description.has_value()) << description.error().message();
  return description.value_or(cmdline::Description{});
}

TEST(DescribedDocs, PagesAndReferenceFromTheDescriptionAreThoseOfTheTree) {
  for (const Tree& row : kTrees) {
    SCOPED_TRACE(row.name);
    cmdline::Arena arena;
    const cmdline::Command tree = row.build(arena);
    const cmdline::Description description = read_back(tree);
    // A separate arena keeps the rebuilt tree apart from the original, which stays alive for the
    // comparison.
    cmdline::Arena rebuilt_arena;
    const auto rebuilt = cmdline::command_from_description(rebuilt_arena, description);
    ASSERT_TRUE(rebuilt.has_value()) << rebuilt.error().message();
    // Described again, it is the same description: nothing was lost on the way.
    EXPECT_EQ(cmdline::describe(*rebuilt).value(), description);

    const auto pages = cmdline::man_pages(tree, kOptions);
    const auto rebuilt_pages = cmdline::man_pages(*rebuilt, kOptions);
    ASSERT_TRUE(pages.has_value());
    ASSERT_TRUE(rebuilt_pages.has_value()) << rebuilt_pages.error().message();
    // The loop below indexes both lists by the size of the first, so unequal sizes have to end the
    // test here.
    ASSERT_EQ(pages->size(), rebuilt_pages->size());
    for (std::size_t i = 0; i < pages->size(); ++i) {
      EXPECT_EQ((*rebuilt_pages)[i].file_name(), (*pages)[i].file_name());
      EXPECT_EQ((*rebuilt_pages)[i].text, (*pages)[i].text) << (*pages)[i].file_name();
    }
    EXPECT_EQ(cmdline::markdown_reference(*rebuilt).value(),
              cmdline::markdown_reference(tree).value());
  }
}

// The texts are the arena's: the description may go before the tree is read.
TEST(DescribedDocs, TheTreeOutlivesItsDescription) {
  cmdline::Arena arena;
  const cmdline::Command tree = cmdline::build_command<todo::Todo>(arena);
  cmdline::Arena rebuilt_arena;
  // Declared outside the block, so that the tree remains when the description goes out of scope at
  // the block's end.
  std::optional<cmdline::Command> rebuilt;
  {
    const cmdline::Description description = read_back(tree);
    rebuilt = cmdline::command_from_description(rebuilt_arena, description).value();
  }
  EXPECT_EQ(cmdline::markdown_reference(*rebuilt).value(),
            cmdline::markdown_reference(tree).value());
}

// A program's own number type with a range is documented by its name and its bounds.
TEST(DescribedDocs, AnOwnTypeWithARangeIsANumber) {
  // The description is filled by hand, since no tree here declares such a type.
  cmdline::Description description;
  description.root.name = "tool";
  cmdline::ArgDescription& every = description.root.args.emplace_back();
  every.id = "every";
  every.long_name = "every";
  every.value_name = "SECONDS";
  every.type = "Seconds";
  every.range = cmdline::ValueRange{1, 3600};
  cmdline::Arena arena;
  const auto tree = cmdline::command_from_description(arena, description);
  ASSERT_TRUE(tree.has_value()) << tree.error().message();
  EXPECT_NE(cmdline::markdown_reference(*tree)->find("range: 1 to 3600"), std::string::npos);
  // The type is known only by name in a description, and the rebuilt argument has to carry that
  // name on.
  EXPECT_EQ(tree->find_arg("every")->value_kind().name, "Seconds");
}

// What the setters cannot set is refused; a tree with defects is the program's, and is
// documented as it is.
TEST(DescribedDocs, WhatNoTreeHoldsIsRefusedNamingWhereAndWhatATreeWouldHold) {
  cmdline::Arena source_arena;
  const cmdline::Description good = read_back(cmdline::build_command<todo::Todo>(source_arena));
  ASSERT_EQ(good.root.subcommands[1].name, "list");
  // The expected message is only the beginning of the real one, up to the point where it starts to
  // tell what was built instead. An empty message marks a description that must be accepted.
  const struct {
    const char* fault;
    void (*spoil)(cmdline::Description&);
    std::string message;  // empty: rebuilt
  } rows[] = {
      {"a visible alias",
       [](cmdline::Description& d) { d.root.subcommands[1].aliases[0].hidden = false; },
       "todo list: alias 'ls': a command tree cannot hold this as described (built from it: "},
      {"more relations than an argument keeps",
       [](cmdline::Description& d) {
         // Two names repeated to make a list of five, longer than an argument keeps.
         d.root.subcommands[1].args[0].requires_args = {"limit", "sort", "limit", "sort", "limit"};
       },
       "todo list: --all: a command tree cannot hold this as described (built from it: "},
      {"two arguments of one id (a defect, but a tree)",
       [](cmdline::Description& d) { d.root.subcommands[1].args[1].id = "all"; }, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fault);
    // Each row spoils a copy, so that the faults do not add up.
    cmdline::Description spoilt = good;
    row.spoil(spoilt);
    cmdline::Arena arena;
    const auto tree = cmdline::command_from_description(arena, spoilt);
    if (row.message.empty()) {
      EXPECT_TRUE(tree.has_value()) << tree.error().message();
      continue;
    }
    ASSERT_FALSE(tree.has_value());
    EXPECT_EQ(tree.error().kind(), cmdline::ErrorKind::InvalidDescription);
    EXPECT_EQ(tree.error().message().substr(0, row.message.size()), row.message)
        << tree.error().message();
  }
}

// vesk-docs itself: asked for its own description, it writes it; given a program's
// description it writes that program's pages and reference.
TEST(DescribedDocs, VeskDocsDocumentsTheProgramADescriptionIsOf) {
  TempDir temp;
  ChildOptions describe;
  // The variable makes the program write its own description, with no arguments at all. A format
  // it does not write is an error with status 2, shown by the second run.
  describe.env["VESK_DOCS_DESCRIBE"] = "json";
  const auto own = run_child(VESK_DOCS_PATH, {}, describe);
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_NE(own.out.find("\"name\": \"vesk-docs\""), std::string::npos);
  describe.env["VESK_DOCS_DESCRIBE"] = "yaml";
  const auto yaml = run_child(VESK_DOCS_PATH, {}, describe);
  EXPECT_EQ(yaml.status, 2);
  EXPECT_EQ(
      yaml.err,
      "error: VESK_DOCS_DESCRIBE names the format 'yaml', which is not written here (json)\n");

  cmdline::Arena arena;
  const cmdline::Command todo = cmdline::build_command<todo::Todo>(arena);
  // The description is written from the same tree that the expected pages and reference are made
  // from below, so the child process can differ only by what it does with the file.
  const fs::path file = temp.write("todo.json", cmdline::describe_json(todo).value());
  const auto man =
      run_child(VESK_DOCS_PATH, {"man", "--date", "2026-12-16", "--description",
                                 docs_test::arg(file), docs_test::arg(temp.path / "man1")});
  ASSERT_EQ(man.status, 0) << man.err;
  const auto pages = cmdline::man_pages(todo, kOptions);
  ASSERT_TRUE(pages.has_value());
  // The expected pages give the names to look for, so a page that was not written fails as well as
  // one with another text.
  for (const cmdline::ManPage& page : *pages)
    EXPECT_EQ(slurp(temp.path / "man1" / page.file_name()), page.text) << page.file_name();
  // No output path is given, and the reference comes on standard output.
  const auto markdown =
      run_child(VESK_DOCS_PATH, {"markdown", "--description", docs_test::arg(file)});
  EXPECT_EQ(markdown.status, 0);
  EXPECT_EQ(markdown.out, cmdline::markdown_reference(todo).value());
}

TEST(DescribedDocs, VeskDocsRefusesABadDescriptionNamingTheFileWithStatusTwo) {
  TempDir temp;
  cmdline::Arena arena;
  std::string json = cmdline::describe_json(cmdline::build_command<todo::Todo>(arena)).value();
  std::string unsafe = json;
  // 14 is the length of the text replaced, quotes included. The new name holds a blank, which a
  // page name cannot have.
  unsafe.replace(unsafe.find("\"name\": \"todo\""), 14, "\"name\": \"to do\"");
  std::string visible = json;
  // This has to match the layout of the written JSON to the blank, line break and indentation
  // included.
  const std::string hidden_alias = "\"name\": \"ls\",\n            \"hidden\": true";
  // Checked first because replace throws when it is given npos as its position.
  ASSERT_NE(visible.find(hidden_alias), std::string::npos);
  visible.replace(visible.find(hidden_alias), hidden_alias.size(),
                  "\"name\": \"ls\", \"hidden\": false");
  // A row with an empty text is not written to disk, which makes it the case of the missing file.
  const struct {
    const char* file;
    std::string text;
    std::string error;  // beside the file's name
  } rows[] = {
      {"missing.json", "", "error: cannot read "},
      {"not.json", "{", " is not a command-line description: 1:2: "},
      {"visible.json", visible, " describes no command tree: todo list: alias 'ls': "},
      {"unsafe.json", unsafe, "'to do' cannot be part of a page name"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const fs::path file = row.text.empty() ? temp.path / row.file : temp.write(row.file, row.text);
    // Both subcommands read the description, and both have to refuse it in the same way: status 2,
    // nothing on standard output, and the file named in quotes.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"markdown", "--description", docs_test::arg(file)},
          std::vector<std::string>{"man", "--description", docs_test::arg(file),
                                   docs_test::arg(temp.path / "out")}}) {
      const auto run = run_child(VESK_DOCS_PATH, args);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("'" + docs_test::arg(file) + "'"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
  }
  // The folder was the target of each man run above, so its absence shows that a bad description
  // is refused before anything is written.
  EXPECT_FALSE(fs::exists(temp.path / "out"));
}

}  // namespace
