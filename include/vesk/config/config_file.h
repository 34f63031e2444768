// SPDX-License-Identifier: MIT
// File: vesk/config/config_file.h
//
// A TOML config file as a source of values for the engine (a cmdline::ValueSource): what
// the command line and the environment leave out is taken from the file, before the
// arguments' defaults.
//
// The file's layout follows the command tree. Top-level keys are the root's options by
// long name; a table per subcommand path holds that command's options ("[add]" for
// `todo add`, "[live.start]" for `tool live start`). Positionals and the built-ins (help,
// version) are not keys. A flag takes a boolean, a counted flag and an integer type an
// integer, an F64 an integer or a float, any other type a string, and a list (Append) an
// array of those. Every key is checked against the tree when the file is read: an
// unknown key (with a tip when a real one is close) or a value of the wrong TOML type is
// an error naming the file, line and column. A value of the right TOML type that the
// argument refuses (a negative U64, a word not among its choices) is refused by the
// parse, whose error then ends "(from todo.toml:3:9)".
//
// The values are kept by command path and long name, not by the handles of the tree the
// file was loaded against: a ConfigFile serves any tree built from the same grammar (a
// program may build one to load the file and another to parse), and needs none of the
// first tree once loaded. A tree built otherwise gets only what it has the same place
// for: a command at the same path of names, with an option of the same long name that
// takes the same TOML type (one value or a list alike). Anything else of the file is not
// found there, and the argument keeps its default: the file was checked against the tree
// it was loaded with, and a value is never handed to an option it was not checked for.
//
// Example: the file named by --config, else a default one, read before the parse that
// uses it (Command::typed_value reads the line without checking it):
//
//   std::string path = root.typed_value(argv, "config").value_or("todo.toml");
//   auto config = vesk::config::ConfigFile::load(root, path);
//   if (!config) return report(config.error());            // a cmdline::Error
//   auto m = root.try_parse(argv, *config);                 // *config outlives m
//
// or, with no default file, the one --config or its environment variable names, if any:
//
//   auto config = vesk::config::ConfigFile::load_named_by(root, argv, "config");
//
// Errors are cmdline::Error values of kind ErrorKind::ConfigFile (OutOfMemory when memory
// runs out); nothing here throws. The TOML reader stays out of this header: a program
// that includes it compiles none of the reader's headers.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/value_source.h>
#include <vesk/expected.h>

namespace vesk::config {

class ConfigFile final : public cmdline::ValueSource {
 public:
  // Reads the file at `path` and checks every key against the tree of `root` (whose
  // top-level keys the file's are). Errors call the file by `path`.
  [[nodiscard]] static vesk::expected<ConfigFile, cmdline::Error> load(
      const cmdline::Command& root, std::string_view path) noexcept;
  // The file named by the argument `id` of `root` (a --config option), read before the
  // parse that uses it: its value typed on the line (Command::typed_value), else its
  // environment variable (Arg::env, unless empty), as the parse would take it. None when
  // neither names a file.
  [[nodiscard]] static vesk::expected<std::optional<ConfigFile>, cmdline::Error> load_named_by(
      const cmdline::Command& root, std::span<const std::string_view> argv,
      std::string_view id) noexcept;
  // The same for a text in memory; `name` is what errors and origins call the file.
  [[nodiscard]] static vesk::expected<ConfigFile, cmdline::Error> parse(
      const cmdline::Command& root, std::string_view text, std::string_view name) noexcept;

  // The words handed out by find() live in the ConfigFile's own storage, which a move
  // hands over: they stay valid as long as the ConfigFile they went to.
  ConfigFile(ConfigFile&& other) noexcept;
  ConfigFile& operator=(ConfigFile&& other) noexcept;
  ~ConfigFile() override;

  // The file's values of `arg`, an argument of `command` in any tree of the grammar it
  // was loaded with, or none (also after a move from this object). A walk up from
  // `command` to its root for each of the file's tables: no allocation, nothing kept.
  [[nodiscard]] std::optional<cmdline::SourcedValues> find(
      const cmdline::Command& command, const cmdline::Arg& arg) const noexcept override;

  // What errors call the file: the path given to load(), the name given to parse().
  [[nodiscard]] std::string_view name() const noexcept;

 private:
  struct Data;
  explicit ConfigFile(std::unique_ptr<Data> data) noexcept;
  std::unique_ptr<Data> data_;
};

}  // namespace vesk::config
