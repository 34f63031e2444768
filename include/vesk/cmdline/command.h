// SPDX-License-Identifier: MIT
// File: vesk/cmdline/command.h
//
// A command of a command-line grammar: a cheap handle to a node in an Arena, built by
// chained setters and parsed with try_parse. Subcommands, arguments, groups and aliases
// keep the order in which they were added (that is also their order in help output).
//
// Example:
//   cmdline::Arena arena;
//   cmdline::Command root(arena, "tool");
//   root.about("Does things").version("1.0");
//   cmdline::Command run(arena, "run");
//   run.arg(cmdline::Arg("file").value_name("FILE").required()).about("Run a file");
//   root.subcommand(run);
//   vesk::expected<cmdline::Matches, cmdline::Error> m = root.try_parse(argv);
//
// Every built-in comes with the parser: -h/--help on every command, -V/--version on a
// command that has a version (not passed down to its subcommands), and a `help`
// subcommand on every command that has subcommands ("help", "help live start").
//
// Binding, word by word after the command's name:
//   - "--" ends the options: every later word is positional;
//   - "--name" / "--name=value" is a long flag or option; an option's value is the text
//     after '=' or the next word, and a next word that begins with '-' (other than "-"
//     itself) is never taken as a value;
//   - except a negative number where a signed value is expected (a type whose traits say
//     negative_numbers, std::int64_t among the built-ins): the next word after such an
//     option that still needs its value, or a word while the next positional to fill is
//     one, that is '-' followed by a digit ("-5", also "-5x", refused as a number) is
//     the value. A short option named by that digit, if the command defines one, wins:
//     then the word stays that option, as it was. Anywhere else "-5" is an option word;
//   - "-x", "-xvalue", "-x value" are short names (a cluster of short flags is allowed);
//   - a word naming a subcommand or hidden alias (while no positional of this command has
//     been bound) descends into it; the result reports the canonical name;
//   - after a subcommand, a long or short name the subcommand does not have names the
//     global argument (Arg::global) of the nearest ancestor that has it, bound to that
//     ancestor's result as if typed there: given there too, it is one argument given
//     twice (a list gathers, a count adds up, the last of --x and --no-x wins, a single
//     value is refused as used twice). A command with a global argument checks its rules
//     and fills in its defaults at the end of the line, as they may still come;
//   - any other word fills the next unfilled positional, in the order they were added;
//     once a positional marked trailing() has its first value, every later word is one
//     more value of it.
// Failures are returned as Error values (see error.h for the kinds); nothing is printed.
//
// Lifetime: the tree and every parse result live in the Arena. try_parse keeps views
// of the argument words and, for a trailing list, of the argument array itself (no
// copy of a long list), so both must outlive the Matches it returns.
//
// Exceptions: none, except that a setter throws std::bad_alloc when a tree outgrows the
// arena's inline buffer and the heap then fails too (a handle cannot carry an error).
//
// Naming of accessors, here and in Arg and ArgGroup: a setter is named for what it sets,
// takes the value and returns *this (`about(text)`, `required(on)`, `hide(on)`); the
// getter of a value is the same name without an argument (`about()`, `help()`,
// `conflicts_with()`); the getter of a yes/no property is `is_...`/`has_...`
// (`is_required()`, `is_hidden()`, `has_default()`), since a bare `required()` or
// `hide()` already sets. What is added one at a time is added by the singular and read
// by the plural (`arg(a)`/`args()`, `subcommand(c)`/`subcommands()`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/detail/constant_table.h>
#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

class Matches;
class ValueSource;

class Command {
 public:
  // Creates a new, unattached command in `arena`. `name` is viewed, not copied.
  Command(Arena& arena, std::string_view name)
      : node_(arena.make<detail::CommandNode>(arena, name)) {}

  // --- definition (chainable) ---
  // The plain setters are field stores, inline: a grammar is rebuilt for every parse.
  Command& about(std::string_view text) noexcept {
    node_->about = text;
    return *this;
  }
  Command& version(std::string_view text) noexcept {
    node_->version = text;
    return *this;
  }
  Command& hide(bool on = true) noexcept {
    node_->hidden = on;
    return *this;
  }
  // A hidden alias: parses like the name, is reported under the name, never listed.
  Command& alias(std::string_view name);
  Command& subcommand_required(bool on = true) noexcept {
    node_->subcommand_required = on;
    return *this;
  }
  // With nothing after the command's name, fail with its help
  // (ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand).
  Command& help_on_empty(bool on = true) noexcept {
    node_->help_on_empty = on;
    return *this;
  }
  // Reads a word "@path" (before "--") as the words of the file at `path`: one or more a
  // line, separated by blanks, with shell-like quotes ('...', "..." and backslashes); a
  // line whose first non-blank is '#' is a comment. "@path" words inside read the same
  // way, a relative path from the working directory as on the line (a file may not name
  // itself, directly or through others, and they nest at most kResponseFileDepth deep);
  // a "--" inside a file ends the expansion as on the line. A file that cannot be read is
  // an ErrorKind::ResponseFile. Set on the root; off by default, since "@" may begin an
  // ordinary value. Completion does not read the files.
  Command& response_files(bool on = true) noexcept {
    node_->response_files = on;
    return *this;
  }
  static constexpr std::size_t kResponseFileDepth = 16;
  // Adds the group. Its member list is viewed when the group views a constant table
  // (ArgGroup::args<Table>()) and copied into the arena otherwise.
  Command& group(const ArgGroup& group) {
    // Most commands have one group at most: it lives in the node itself.
    detail::GroupNode* node = node_->first_group == nullptr
                                  ? &node_->own_group
                                  : node_->arena->make<detail::GroupNode>(group);
    node->group = group;
    node_->has_conflicts = node_->has_conflicts || group.is_one_of();
    if (!group.has_constant_args()) copy_members(*node);
    detail::append_to<detail::GroupNode, &detail::GroupNode::next>(node_->first_group,
                                                                   node_->last_group, node);
    return *this;
  }
  // Appends a copy of `arg`.
  Command& arg(const Arg& arg) { return append_args(std::span<const Arg>(&arg, 1)); }
  // Appends a copy of every argument of `table`, in order, in one step.
  Command& args(std::span<const Arg> table) { return append_args(table); }
  // The arguments of `Table`, a constant array of static storage duration (a `static
  // constexpr Arg kArgs[]` in practice; the compiler refuses anything else): it
  // outlives every tree, so the command views it, as it views its texts, instead of
  // copying it for every build. Arguments added later copy it first.
  template <auto& Table>
  requires detail::ConstantTable<decltype(Table)&, Arg> Command& args() {
    const std::span<const Arg> table(Table);
    if (node_->arg_count != 0) return append_args(table);
    node_->args = table.data();
    node_->arg_count = static_cast<std::uint32_t>(table.size());
    constexpr detail::ArgSummary summary = detail::summarize(Table);
    node_->has_extras = summary.extras;
    node_->has_conflicts = node_->has_conflicts || summary.conflicts;
    if constexpr (summary.globals) node_->has_globals = true;
    return *this;
  }
  // Appends `child` (which must come from the same arena and have no parent yet).
  Command& subcommand(Command child) {
    // A child that is already attached somewhere (or is this command or one of its
    // ancestors) would corrupt the sibling lists or make a cycle: it is not attached,
    // and check_definitions reports the refusal.
    detail::CommandNode* c = child.node_;
    if (c == node_) return refuse(c, detail::Refusal::Itself);
    if (c->parent != nullptr) return refuse(c, detail::Refusal::Attached);
    // Only a command with children can be an ancestor: a new leaf needs no walk.
    if (c->first_child != nullptr) {
      for (const detail::CommandNode* n = node_->parent; n != nullptr; n = n->parent) {
        if (n == c) return refuse(c, detail::Refusal::Ancestor);
      }
    }
    c->parent = node_;
    detail::append_to<detail::CommandNode, &detail::CommandNode::next_sibling>(
        node_->first_child, node_->last_child, c);
    ++node_->child_count;
    return *this;
  }
  // The program name shown in usage and help; when unset, try_parse takes the last
  // path component of argv[0] (on Windows, either '\\' or '/' ends a folder, and a
  // final ".exe" is dropped).
  Command& bin_name(std::string_view name) noexcept {
    node_->bin_name = name;
    return *this;
  }

  // --- reading ---
  std::string_view name() const noexcept { return node_->name; }
  std::string_view about() const noexcept { return node_->about; }
  std::string_view version() const noexcept { return node_->version; }
  bool is_hidden() const noexcept { return node_->hidden; }
  bool is_subcommand_required() const noexcept { return node_->subcommand_required; }
  bool is_help_on_empty() const noexcept { return node_->help_on_empty; }
  bool has_response_files() const noexcept { return node_->response_files; }
  std::optional<Command> parent() const noexcept;
  Arena& arena() const noexcept { return *node_->arena; }

 private:
  // What the ranges below yield for each node.
  static Command proj_command(const detail::CommandNode* n) {
    return Command(const_cast<detail::CommandNode*>(n));
  }
  static const ArgGroup& proj_group(const detail::GroupNode* n) { return n->group; }
  static std::string_view proj_alias(const detail::AliasNode* n) { return n->name; }

 public:
  using SubcommandRange = detail::NodeRange<detail::CommandNode, Command, &Command::proj_command,
                                            &detail::CommandNode::next_sibling>;
  using GroupRange = detail::NodeRange<detail::GroupNode, const ArgGroup&, &Command::proj_group,
                                       &detail::GroupNode::next>;
  using AliasRange = detail::NodeRange<detail::AliasNode, std::string_view, &Command::proj_alias,
                                       &detail::AliasNode::next>;

  SubcommandRange subcommands() const noexcept { return SubcommandRange(node_->first_child); }
  // Valid as long as the arena; an argument added later is not in a span taken before.
  std::span<const Arg> args() const noexcept { return node_->arg_list(); }
  GroupRange groups() const noexcept { return GroupRange(node_->first_group); }
  AliasRange aliases() const noexcept { return AliasRange(node_->first_alias); }
  std::size_t arg_count() const noexcept { return node_->arg_count; }
  std::size_t subcommand_count() const noexcept { return node_->child_count; }

  // By name or hidden alias.
  std::optional<Command> find_subcommand(std::string_view name_or_alias) const noexcept;
  const Arg* find_arg(std::string_view id) const noexcept;

  // --- parsing ---
  // argv[0] is the program name and is not parsed as an argument.
  [[nodiscard]] vesk::expected<Matches, Error> try_parse(
      std::span<const std::string_view> argv) const;
  // The same, with `source` (a config file) consulted for the arguments the line and the
  // environment leave out, before their defaults (value_source.h). The source must
  // outlive the Matches.
  [[nodiscard]] vesk::expected<Matches, Error> try_parse(std::span<const std::string_view> argv,
                                                         const ValueSource& source) const;
  // The value typed on the line for the argument `id` of this command, read as try_parse
  // reads the line (response files included) but without checking it or anything else:
  // to find a config file named on the line before the parse that uses it, or a program's
  // own --[no-]color to show that parse's error with. An option's or a positional's value
  // is its last one; a flag's "true", or "false" when the last of "--name" and
  // "--no-name" was the latter; a counted flag's the times it was given ("3" for -vvv).
  // None when not typed (a flag given only with a value, "--color=x", counts as not
  // typed), or when the line cannot be read.
  [[nodiscard]] std::optional<std::string> typed_value(std::span<const std::string_view> argv,
                                                       std::string_view id) const noexcept;
  // How a program's own --[no-]<id> flag colours its errors, help and version, read as
  // typed_value reads it: Always or Never as the last of the two typed says, else Auto
  // (the terminal and NO_COLOR decide). For Error::print, before a parse that may fail.
  [[nodiscard]] ColorChoice typed_color(std::span<const std::string_view> argv,
                                        std::string_view id) const noexcept;

  // --- texts (OutOfMemory when memory runs out) ---
  // "Usage: tool live start [OPTIONS] <ID>" (the path from the root, bin name first).
  [[nodiscard]] vesk::expected<std::string, Error> render_usage() const noexcept;
  // Description, usage, commands, arguments and options with their help and defaults.
  [[nodiscard]] vesk::expected<std::string, Error> render_help() const noexcept;
  // The same in `style` (e.g. style_for(STDOUT_FILENO)): wrapped at its width, with the
  // colour codes of a terminal when it has colour. On a terminal the usage wraps too and
  // a help too wide for the column beside its name goes under it.
  [[nodiscard]] vesk::expected<std::string, Error> render_usage(
      const TextStyle& style) const noexcept;
  [[nodiscard]] vesk::expected<std::string, Error> render_help(
      const TextStyle& style) const noexcept;
  // "<bin name> <version>\n" of the root of this command.
  [[nodiscard]] vesk::expected<std::string, Error> render_version() const noexcept;

  friend bool operator==(Command a, Command b) noexcept { return a.node_ == b.node_; }

 private:
  // Gives the group a copy of its members in the arena.
  void copy_members(detail::GroupNode& node);
  Command& append_args(std::span<const Arg> table);
  // Notes a child subcommand() would not attach.
  Command& refuse(detail::CommandNode* child, detail::Refusal why);

  // The engine's own sources reach the node behind a handle through this.
  friend struct detail::NodeAccess;
  explicit Command(detail::CommandNode* node) noexcept : node_(node) {}
  detail::CommandNode* node_;
};

}  // namespace vesk::cmdline
