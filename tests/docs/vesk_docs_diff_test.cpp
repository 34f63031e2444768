// SPDX-License-Identifier: MIT
// File: tests/docs/vesk_docs_diff_test.cpp
//
// `vesk-docs spec` and `vesk-docs diff` run as a user (or CI) runs them: the description
// on standard output, the changes in both formats with their status, the gate that lets
// a breaking change through only with a new major version, and files that are not
// descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/description.h>

#include "child_process.h"
#include "every_attribute.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::run_child;
using vesk::cmdline::Description;

// Runs the vesk-docs program as a child process and checks its exit status and output. The diff
// tests take their inputs from one helper, which builds the same command tree anew, lets a lambda
// alter its description and writes it as JSON into a temporary folder, so two files differ by what
// the lambdas did. Status 0 stands for no break or an allowed one, 1 for a breaking change, 2 for
// a file that is not a description.
class Files {
 public:
  Files() {
    dir_ = (fs::temp_directory_path() / docs_test::unique_name("vesk-diff")).string();
    fs::create_directories(dir_);
  }
  ~Files() {
    std::error_code ec;
    // Errors go to ec and are dropped: an exception leaving a destructor would end the whole test
    // program.
    fs::remove_all(dir_, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path path = fs::path(dir_) / name;
    std::ofstream(path, std::ios::binary) << text;
    return docs_test::arg(path);
  }
  // The every-attribute tree's description, changed by `change`, written to `name`.
  std::string describe(const std::string& name,
                       const std::function<void(Description&)>& change = {}) const {
    vesk::cmdline::Arena arena;
    Description d = vesk::cmdline::describe(every_attribute::build(arena)).value();
    // With no change given the function is empty, and calling an empty std::function throws.
    if (change) change(d);
    return write(name, vesk::cmdline::to_json(d).value());
  }

 private:
  std::string dir_;
};

TEST(VeskDocsDiff, SpecWritesTheGrammarsDescription) {
  const auto run = run_child(VESK_DOCS_PATH, {"spec"});
  EXPECT_EQ(run.status, 0);
  vesk::cmdline::Arena arena;
  // The expected text is made in this process from the same grammar, so the check is that the
  // program adds and loses nothing, down to the last byte.
  EXPECT_EQ(run.out, vesk::cmdline::describe_json(vesk::cli::build_root_command(arena)).value());
}

TEST(VeskDocsDiff, StatusSaysWhetherAChangeBreaksInBothFormats) {
  const Files files;
  const std::string before = files.describe("before.json");
  const std::string same = files.describe("same.json");
  const std::string removed = files.describe("removed.json", [](Description& d) {
    // Drops the third argument of the first subcommand, which the expected text below names as
    // --retries of send; reordering those arguments in the tree changes what this removes.
    d.root.subcommands[0].args.erase(d.root.subcommands[0].args.begin() + 2);
  });
  const std::string added = files.describe("added.json", [](Description& d) {
    vesk::cmdline::ArgDescription quiet;
    quiet.id = quiet.long_name = "quiet";
    quiet.type = "Bool";
    quiet.action = vesk::cmdline::ArgAction::SetTrue;
    d.root.subcommands[0].args.push_back(quiet);
  });

  const auto unchanged = run_child(VESK_DOCS_PATH, {"diff", before, same});
  EXPECT_EQ(unchanged.status, 0);
  EXPECT_EQ(unchanged.out, "no changes\n");

  const auto breaking = run_child(VESK_DOCS_PATH, {"diff", before, removed});
  EXPECT_EQ(breaking.status, 1);
  EXPECT_EQ(breaking.out,
            "breaking: prog send: --retries: removed\n"
            "1 change: 1 breaking, 0 compatible, 0 metadata\n");
  EXPECT_EQ(breaking.err, "");

  const auto compatible = run_child(VESK_DOCS_PATH, {"diff", "--format", "json", before, added});
  EXPECT_EQ(compatible.status, 0);
  EXPECT_EQ(compatible.out, R"({
  "breaking": false,
  "allowed_by_major_version": false,
  "changes": [
    {"kind": "compatible", "command": "prog send", "subject": "--quiet", "message": "added"}
  ]
}
)");
  // The same pair as the text run, with the option's value after an equals sign: the format must
  // not alter the status.
  const auto json_breaking = run_child(VESK_DOCS_PATH, {"diff", "--format=json", before, removed});
  EXPECT_EQ(json_breaking.status, 1);
  EXPECT_NE(json_breaking.out.find(R"("breaking": true)"), std::string::npos);
}

// The gate: a planted breaking change fails it, and passes once the major version goes up.
TEST(VeskDocsDiff, TheGateLetsABreakingChangeThroughOnlyWithANewMajorVersion) {
  const Files files;
  const std::string released = files.describe("released.json");
  // Both new files get this same break, the loss of send's alias, so the version alone decides
  // between the two outcomes.
  const auto plant = [](Description& d) { d.root.subcommands[0].aliases.clear(); };
  const std::string same_major = files.describe("minor.json", [&](Description& d) {
    plant(d);
    d.root.version = "2.1.0";
  });
  const std::string new_major = files.describe("major.json", [&](Description& d) {
    plant(d);
    d.root.version = "3.0.0";
  });

  const auto refused = run_child(VESK_DOCS_PATH, {"diff", "--semver", released, same_major});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("breaking: prog send: alias 'deliver': removed\n"), std::string::npos)
      << refused.out;
  // The old version, 2.0.1, is the tree's own; going to 2.1.0 leaves the major number at 2, so the
  // break is refused.
  EXPECT_NE(refused.out.find("the breaking changes need a new major version ('2.0.1' -> '2.1.0')"),
            std::string::npos)
      << refused.out;

  const auto allowed = run_child(VESK_DOCS_PATH, {"diff", "--semver", released, new_major});
  EXPECT_EQ(allowed.status, 0);
  EXPECT_NE(
      allowed.out.find("the breaking changes are allowed: the major version went from 2 to 3"),
      std::string::npos)
      << allowed.out;
  // Without --semver the version does not matter.
  EXPECT_EQ(run_child(VESK_DOCS_PATH, {"diff", released, new_major}).status, 1);
}

TEST(VeskDocsDiff, AFileThatIsNotADescriptionIsNamedAndStatusIsTwo) {
  const Files files;
  const std::string good = files.describe("good.json");
  const struct {
    std::string path;
    std::string error;
  } rows[] = {
      {"/nonexistent/old.json",
       "error: cannot read '/nonexistent/old.json': No such file or directory\n"},
      {files.write("text.json", "not json"), "is not a command-line description: 1:1: "},
      {files.write("newer.json", R"({"schema": 2, "command": {}})"),
       "is not a command-line description: 1:12: schema: schema 2 is newer than this reader "
       "knows (1)\n"},
  };
  for (const auto& row : rows) {
    const auto run = run_child(VESK_DOCS_PATH, {"diff", row.path, good});
    EXPECT_EQ(run.status, 2) << row.path;
    EXPECT_EQ(run.out, "");
    // Searched for, not compared whole, as the messages for the written files can hold a path that
    // changes with each run.
    EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    EXPECT_EQ(run_child(VESK_DOCS_PATH, {"diff", good, row.path}).status, 2);
  }
}

}  // namespace
