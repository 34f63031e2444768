// File: cmdline/help/help.cpp
//
// Help and version texts. Layout: description, usage, then the sections Commands,
// Arguments and Options, each a two-column list whose second column is aligned within
// the section and wrapped at 100 columns. Hidden subcommands and aliases are never
// listed.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <vesk/text/utf8.h>
#include <vesk/text/wrap.h>
#include "help/render.h"

namespace vesk::cmdline::detail {
namespace {

// The texts of the tree are viewed where they are; only what is composed is owned.
struct Entry {
  std::string left;
  std::string_view right;
  std::string annotation = {};  // "[default: 500]": wrapped as one word
  // "[possible values: a, b]", then "[at most one of: --a, --b]": may wrap between words
  std::string possible = {};
};

// Help is read in a terminal: lines are wrapped to this many columns.
constexpr std::size_t kLineWidth = 100;
// Narrower than this, a wrapped column would be harder to read than a long line.
constexpr std::size_t kMinTextWidth = 30;

constexpr vesk::text::WrapLayout kLayout{kLineWidth, kMinTextWidth};

// Columns taken by a text: its code points.
using vesk::text::count_code_points;

void append_section(std::string& out, std::string_view title, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  std::size_t width = 0;
  for (const Entry& e : entries) width = std::max(width, count_code_points(e.left));
  out += '\n';
  out += title;
  out += ":\n";
  for (const Entry& e : entries) {
    out += "  ";
    out += e.left;
    if (!e.right.empty() || !e.annotation.empty() || !e.possible.empty()) {
      out.append(width - count_code_points(e.left) + 2, ' ');
      vesk::text::Wrapper wrap(out, width + 4, kLayout);
      wrap.words(e.right);
      if (!e.annotation.empty()) wrap.word(e.annotation);
      if (!e.possible.empty()) wrap.words(e.possible);
    }
    out += '\n';
  }
}

Entry describe(const CommandNode* node, std::string left, const Arg& arg) {
  std::string notes = possible_values_note(arg);
  // Usage shows a group's members but not whether it wants one, one at most or several.
  if (node->first_group != nullptr) {
    const std::string group = group_note(node, arg);
    if (!group.empty()) notes += notes.empty() ? group : ' ' + group;
  }
  return {std::move(left), arg.help(), default_note(arg), std::move(notes)};
}

bool has_user_subcommand(const CommandNode* node, std::string_view name) {
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (c->name == name) return true;
  }
  return false;
}

std::string option_left(const Arg& arg) {
  std::string out;
  if (arg.short_name() != '\0') {
    out += '-';
    out += arg.short_name();
    if (!arg.long_name().empty()) out += ", ";
  } else {
    out += "    ";
  }
  if (!arg.long_name().empty()) {
    out += "--";
    out += arg.long_name();
  }
  if (!arg.is_flag()) {
    out += ' ';
    out += value_display(arg);
  }
  return out;
}

}  // namespace

std::string default_note(const Arg& arg) {
  if (!arg.has_default()) return {};
  std::string note = "[default: ";
  note += arg.default_value();
  note += ']';
  return note;
}

std::string possible_values_note(const Arg& arg) {
  if (arg.possible_values().empty()) return {};
  std::string note = "[possible values: ";
  for (std::size_t i = 0; i < arg.possible_values().size(); ++i) {
    if (i > 0) note += ", ";
    note += arg.possible_values()[i];
  }
  note += ']';
  return note;
}

std::string render_help(const CommandNode* node, std::string_view bin) {
  std::string out;
  // One allocation for the usual text: about a line per entry, plus the longer helps.
  std::size_t estimate = 256 + node->about.size();
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling)
    estimate += 32 + c->about.size();
  for (const Arg& a : node->arg_list()) estimate += 64 + a.help().size();
  out.reserve(estimate);
  if (!node->about.empty()) {
    vesk::text::Wrapper(out, 0, kLayout).words(node->about);
    out += "\n\n";
  }
  out += render_usage(node, bin);
  out += '\n';

  std::vector<Entry> commands;
  commands.reserve(node->child_count + 1);
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) commands.push_back({std::string(c->name), c->about});
  }
  if (node->first_child != nullptr && !has_user_subcommand(node, "help")) {
    commands.push_back({"help", kHelpCommandAbout});
  }
  append_section(out, "Commands", commands);

  std::vector<Entry> arguments;
  std::vector<Entry> options;
  arguments.reserve(node->arg_count);
  options.reserve(node->arg_count + 2);
  for (const Arg& a : node->arg_list()) {
    if (a.is_positional()) {
      arguments.push_back(describe(node, positional_display(a), a));
    } else {
      options.push_back(describe(node, option_left(a), a));
    }
  }
  options.push_back({"-h, --help", kHelpOptionAbout});
  if (!node->version.empty()) options.push_back({"-V, --version", kVersionOptionAbout});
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

}  // namespace vesk::cmdline::detail
