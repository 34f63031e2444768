// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/main.cpp
//
// vesk-docs: writes manual pages and a command reference from the command tree that
// parses, so that neither can drift from the grammar: vesk's own, or that of any program
// on the engine, from the description the program writes.
//   vesk-docs man [--date DATE] [--description FILE] DIR
//                                     one page per visible command into DIR (made if
//                                     missing): vesk.1, vesk-live-start.1, ..., or the
//                                     pages of the program FILE describes
//   vesk-docs markdown [--description FILE]
//                                     the whole reference in Markdown on standard output
//   vesk-docs spec                    the description of vesk's command line in JSON
//   vesk-docs diff [--format text|json] [--semver] OLD NEW
//                                     the changes from one description to another (of any
//                                     program on the engine), each breaking, compatible or
//                                     metadata; status 1 when one breaks (unless --semver
//                                     and the major version went up), 2 for a bad file
// Status 0 on success, 1 when a page or the output cannot be written (with a message
// naming where), 2 for wrong arguments (with the usage) and for a description that
// cannot be read or that no pages can be written from (with a message naming the file).
// A page is written under a temporary name in DIR and renamed when complete: no
// half-written page is ever left under its own name.
// With VESK_DOCS_COMPLETE set to bash, zsh or fish it answers shell completion, and with
// VESK_DOCS_DESCRIBE=json it writes the description of its own command line: its own
// pages are made from that.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/description.h>
#include <vesk/cmdline/docs.h>
#include <vesk/cmdline/path_value.h>
#include <vesk/cmdline/shell_completion.h>
#include <vesk/cmdline/system_args.h>
#include <vesk/text/escape.h>
#include <vesk/version.h>

#include "description_file.h"
#include "messages.h"
#include "platform/files.h"
#include "spec_diff.h"

namespace {

namespace fs = std::filesystem;

// The option of `man` and `markdown` that names another program's description.
constexpr vesk::cmdline::Arg kDescriptionArg =
    vesk::cmdline::Arg("description")
        .long_name("description")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .help("Document the program this description is of (the JSON it writes) instead of vesk");

vesk::cmdline::Command build_docs_command(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command man(arena, "man");
  man.about(
         "Write one manual page per visible command of vesk, or of a described program, "
         "into DIR")
      .arg(vesk::cmdline::Arg("date").long_name("date").value_name("DATE").help(
          "The pages' date (default: from SOURCE_DATE_EPOCH when set, else today)"))
      .arg(kDescriptionArg)
      .arg(vesk::cmdline::Arg("dir")
               .value_name("DIR")
               .value_type<std::filesystem::path>()
               .required()
               .help("The folder to write the pages into; made if missing"));
  vesk::cmdline::Command markdown(arena, "markdown");
  markdown
      .about(
          "Write the command reference of vesk, or of a described program, in Markdown to "
          "standard output")
      .arg(kDescriptionArg);
  vesk::cmdline::Command spec(arena, "spec");
  spec.about("Write the description of vesk's command line in JSON to standard output");
  static constexpr std::string_view kFormats[] = {"text", "json"};
  vesk::cmdline::Command diff(arena, "diff");
  diff.about(
          "List the changes from one command-line description to another, each breaking, "
          "compatible or metadata; status 1 when one is breaking, 2 when a file is not a "
          "description")
      .arg(vesk::cmdline::Arg("format")
               .long_name("format")
               .value_name("FORMAT")
               .possible_values(kFormats)
               .default_value("text")
               .help("How the changes are written"))
      .arg(vesk::cmdline::Arg("semver")
               .long_name("semver")
               .action(vesk::cmdline::ArgAction::SetTrue)
               .help(
                   "Allow breaking changes where the major version of the new description went up"))
      .arg(vesk::cmdline::Arg("old")
               .value_name("OLD")
               .value_type<std::filesystem::path>()
               .required()
               .help("The earlier description (JSON)"))
      .arg(vesk::cmdline::Arg("new")
               .value_name("NEW")
               .value_type<std::filesystem::path>()
               .required()
               .help("The later description (JSON)"));
  vesk::cmdline::Command root(arena, "vesk-docs");
  root.about(
          "Manual pages and command references from a command tree, and the changes between "
          "two descriptions of a command line")
      .version(vesk::version)
      .subcommand_required()
      .subcommand(man)
      .subcommand(markdown)
      .subcommand(spec)
      .subcommand(diff);
  return root;
}

using vesk_docs::fail;
using vesk_docs::shown;

bool write_all(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// "2026-12-16": from SOURCE_DATE_EPOCH (seconds since 1970, UTC), the convention of
// reproducible builds, when set; else today.
vesk::expected<std::string, std::string> default_date() {
  std::time_t when = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    const std::string_view text(epoch);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || seconds < 0)
      return vesk::unexpected("SOURCE_DATE_EPOCH is not a number of seconds: " + shown(text));
    when = static_cast<std::time_t>(seconds);
  }
  std::tm utc{};
  char buffer[32];
  if (!vesk_docs::utc_day(when, utc) || std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &utc) == 0)
    return vesk::unexpected(std::string("SOURCE_DATE_EPOCH is out of range"));
  return std::string(buffer);
}

// Where the tree came from: vesk's own grammar, or the description in a file. A tree
// from a file that cannot be documented is the file's fault (status 2, naming it).
struct Source {
  std::string description_path;  // empty for vesk's own
  int status_for(const vesk::cmdline::Error& error) const {
    return !description_path.empty() && !error.is_out_of_memory() ? 2 : 1;
  }
  std::string named(std::string message) const {
    return description_path.empty() ? message : shown(description_path) + ": " + message;
  }
};

int write_man_pages(const vesk::cmdline::Command& tree, const Source& source, const fs::path& dir,
                    std::string_view date) {
  const auto pages =
      vesk::cmdline::man_pages(tree, {.date = date, .section = "1", .manual = "User Commands"});
  if (!pages) {
    return fail(source.named("cannot write the manual pages: " + pages.error().message()),
                source.status_for(pages.error()));
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    return fail("cannot make the folder " + shown(vesk_docs::path_text(dir)) + ": " + ec.message(),
                1);
  for (const vesk::cmdline::ManPage& page : *pages) {
    if (const std::error_code error = vesk_docs::replace_file(dir, page.file_name(), page.text)) {
      return fail("cannot write the manual page " + page.file_name() + " into " +
                      shown(vesk_docs::path_text(dir)) + ": " + error.message(),
                  1);
    }
  }
  return 0;
}

// Shows a parse error (or a help or version text) as the parser words it, and returns
// its exit status.
int report(const vesk::cmdline::Error& error) {
  if (!error.print()) return 1;
  return error.exit_code();
}

// "2026-12-16": what readers of a page's header parse as a date.
bool is_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

int write_markdown(const vesk::cmdline::Command& tree, const Source& source) {
  const auto reference = vesk::cmdline::markdown_reference(tree);
  if (!reference) {
    return fail(source.named("cannot write the reference: " + reference.error().message()),
                source.status_for(reference.error()));
  }
  if (!write_all(stdout, *reference)) return fail("cannot write to standard output", 1);
  return 0;
}

int write_spec(const vesk::cmdline::Command& tree) {
  const auto json = vesk::cmdline::describe_json(tree);
  if (!json) return fail("cannot describe the command line: " + json.error().message(), 1);
  if (!write_all(stdout, *json)) return fail("cannot write to standard output", 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vesk_docs::binary_standard_streams();
  // On Windows the words as typed, in UTF-8, rather than argv's code page.
  const auto args = vesk::cmdline::args_from_system(argc, argv);
  if (!args) return report(args.error());
  if (const auto status = vesk::cmdline::complete_from_env("VESK_DOCS_COMPLETE", args->argc(),
                                                           args->argv(), build_docs_command))
    return *status;
  if (const auto status =
          vesk::cmdline::describe_from_env("VESK_DOCS_DESCRIBE", build_docs_command))
    return *status;
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = build_docs_command(arena);
  auto matches = root.try_parse(*args);
  if (!matches) return report(matches.error());
  auto command = matches->take_subcommand();
  if (command->name == "diff") {
    const auto before = command->matches.take_one<fs::path>("old");
    const auto after = command->matches.take_one<fs::path>("new");
    const auto format = command->matches.take_one<std::string>("format");
    const auto semver = command->matches.take_one<bool>("semver");
    if (!before || !*before || !after || !*after || !format || !semver)
      return fail("the diff command's arguments could not be read", 2);
    return vesk_docs::run_diff({.before_path = vesk_docs::path_text(**before),
                                .after_path = vesk_docs::path_text(**after),
                                .format = *format == std::optional<std::string>("json")
                                              ? vesk_docs::DiffFormat::Json
                                              : vesk_docs::DiffFormat::Text,
                                .allow_with_major_bump = semver->value_or(false)});
  }

  // vesk's own tree, or the one a description is of.
  vesk::cmdline::Arena tree_arena;
  std::optional<vesk::cmdline::Command> tree;
  Source source;
  if (command->name != "spec") {
    const auto path = command->matches.take_one<fs::path>("description");
    if (!path)
      return fail("the " + std::string(command->name) + " command's arguments could not be read",
                  2);
    if (*path) {
      source.description_path = vesk_docs::path_text(**path);
      int status = 0;
      const auto description = vesk_docs::load_description(source.description_path, status);
      if (!description) return status;
      auto described = vesk::cmdline::command_from_description(tree_arena, *description);
      if (!described) {
        return fail(shown(source.description_path) +
                        " describes no command tree: " + described.error().message(),
                    source.status_for(described.error()));
      }
      tree = *described;
    }
  }
  if (!tree) tree = vesk::cli::build_root_command(tree_arena);
  if (command->name == "markdown") return write_markdown(*tree, source);
  if (command->name == "spec") return write_spec(*tree);

  const auto dir = command->matches.take_one<fs::path>("dir");
  auto date = command->matches.take_one<std::string>("date");
  if (!dir || !*dir || !date) return fail("the man command's arguments could not be read", 2);
  if (!*date) {
    auto today = default_date();
    if (!today) return fail(today.error(), 1);
    *date = std::move(*today);
  } else if (!is_date(**date)) {
    // Told as the parser tells a value it refuses: with the usage, status 2.
    return report(
        vesk::cmdline::Error::invalid_value(**date, "--date <DATE>", "a date is YYYY-MM-DD")
            .complete_with(*root.find_subcommand("man")));
  }
  return write_man_pages(*tree, source, **dir, **date);
}
