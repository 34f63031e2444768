// File: cmdline/help.cpp
//
// Help and version texts. Layout: description, usage, then the sections Commands,
// Arguments and Options, each a two-column list whose second column is aligned within
// the section. Hidden subcommands and aliases are never listed.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/detail/render.h"

namespace cmdline::detail {
namespace {

// One row of a section. An empty right leaves the name alone on its line, with no trailing
// padding.
struct Entry {
  std::string left;
  std::string right;
};

// Adds nothing for an empty section, not even its title. The leading newline sets the section off
// from the text before it.
void append_section(std::string& out, std::string_view title, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  std::size_t width = 0;
  for (const Entry& e : entries) width = std::max(width, e.left.size());
  out += '\n';
  out += title;
  out += ":\n";
  for (const Entry& e : entries) {
    out += "  ";
    out += e.left;
    if (!e.right.empty()) {
      // The width is the longest left of this section, so the subtraction cannot wrap below zero.
      // With "-V, --version" (13) as the longest, "-h, --help" (10) gets 13 - 10 + 2 = 5 spaces.
      out.append(width - e.left.size() + 2, ' ');
      out += e.right;
    }
    out += '\n';
  }
}

std::string describe(const Arg& arg) {
  std::string out(arg.help());
  if (arg.has_default()) {
    if (!out.empty()) out += ' ';
    out += "[default: ";
    out += arg.default_value();
    out += ']';
  }
  return out;
}

// Hidden children count too, so a hidden "help" also keeps the built-in row out of the list.
bool has_user_subcommand(const CommandNode* node, std::string_view name) {
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (c->name == name) return true;
  }
  return false;
}

std::string positional_left(const Arg& arg) {
  std::string display = arg_display(arg);  // "<NAME>" or "<NAME>..."
  if (!arg.is_required()) {
    display.front() = '[';
    // Only the first '>' is replaced, so "<FILE>..." becomes "[FILE]...". The display must contain
    // one, or the index is out of range.
    display[display.find('>')] = ']';
  }
  return display;
}

std::string option_left(const Arg& arg) {
  std::string out;
  if (arg.short_name() != '\0') {
    out += '-';
    out += arg.short_name();
    if (!arg.long_name().empty()) out += ", ";
  } else {
    // As wide as "-x, ", so long names line up whether or not there is a short one.
    out += "    ";
  }
  if (!arg.long_name().empty()) {
    out += "--";
    out += arg.long_name();
  }
  if (!arg.is_flag()) {
    const std::string display = arg_display(arg);
    // Keeps the display from its first space on, that space included, since the names are already
    // written. Without a space, substr would throw.
    out += display.substr(display.find(' '));
  }
  return out;
}

}  // namespace

std::string render_help(const CommandNode* node, std::string_view bin) {
  std::string out;
  if (!node->about.empty()) {
    out += node->about;
    out += "\n\n";
  }
  out += render_usage(node, bin);
  out += '\n';

  std::vector<Entry> commands;
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) commands.push_back({std::string(c->name), std::string(c->about)});
  }
  // Tests for any child, so a command whose subcommands are all hidden still lists "help".
  if (node->first_child != nullptr && !has_user_subcommand(node, "help")) {
    commands.push_back({"help", "Print this message or the help of the given subcommand(s)"});
  }
  append_section(out, "Commands", commands);

  std::vector<Entry> arguments;
  std::vector<Entry> options;
  for (const ArgNode* a = node->first_arg; a != nullptr; a = a->next) {
    if (a->arg.is_positional())
      arguments.push_back({positional_left(a->arg), describe(a->arg)});
    else
      options.push_back({option_left(a->arg), describe(a->arg)});
  }
  // Added after the user's options, so the built-in rows come last and this section is never
  // empty.
  options.push_back({"-h, --help", "Print help"});
  if (!node->version.empty()) options.push_back({"-V, --version", "Print version"});
  append_section(out, "Arguments", arguments);
  append_section(out, "Options", options);
  return out;
}

std::string render_version(const CommandNode* node, std::string_view bin) {
  std::string out = command_path(node, bin);
  out += ' ';
  out += node->version;
  out += '\n';
  return out;
}

}  // namespace cmdline::detail
