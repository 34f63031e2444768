// SPDX-License-Identifier: MIT
// File: cmdline/help/help.cpp
//
// Help and version texts. Layout: description, usage, then the sections Commands,
// Arguments, Options and Global Options (those a subcommand inherits), each a two-column list whose
// second column is aligned within the section and wrapped at the style's width (100 columns off a
// terminal). Hidden subcommands and aliases are never listed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <vesk/text/escape.h>
#include <vesk/text/utf8.h>
#include <vesk/text/wrap.h>
#include "help/render.h"
#include "parse/globals.h"
#include "parse/words.h"

namespace vesk::cmdline::detail {
namespace {

// The texts of the tree are viewed where they are; only what is composed is owned.
struct Entry {
  std::string left;
  std::string_view right;
  // "[default: 500]", then "[env: NAME=value]" after a '\n': each wrapped as one word
  std::string annotation = {};
  // "[possible values: a, b]", then "[at most one of: --a, --b]": may wrap between words
  std::string possible = {};
};

// Narrower than this, a wrapped column is harder to read than the help under the name
// (on a terminal) or a long line (elsewhere, as it always was).
constexpr std::size_t kMinTextWidth = 30;
// Where the help starts under the name when the column beside it is too narrow.
constexpr std::size_t kUnderIndent = 10;

// Columns taken by a text: its code points.
using vesk::text::count_code_points;

void append_help(vesk::text::Wrapper& wrap, const Entry& e) {
  wrap.words(e.right);
  for (std::string_view rest = e.annotation; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    if (end > 0) wrap.word(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (!e.possible.empty()) wrap.words(e.possible);
}

void append_section(StyledText& styled, std::string_view title, const std::vector<Entry>& entries,
                    const TextStyle& style) {
  if (entries.empty()) return;
  std::string& out = styled.text;
  std::size_t width = 0;
  for (const Entry& e : entries) width = std::max(width, count_code_points(e.left));
  // On a terminal too narrow for the two columns, each help goes under its name.
  const bool under = style.terminal && width + 4 + kMinTextWidth > style.width;
  out += '\n';
  const std::size_t heading = out.size();
  out += title;
  out += ':';
  styled.mark(heading, Tone::Heading);
  out += '\n';
  for (const Entry& e : entries) {
    out += "  ";
    // What is typed as it stands is bold: names, not the padding or a placeholder.
    const std::size_t at = out.size();
    out += e.left;
    const std::size_t first = std::min(e.left.find_first_not_of(' '), e.left.size());
    const std::size_t end = std::min(e.left.find(" <"), e.left.size());
    if (first < end && e.left[first] != '<' && e.left[first] != '[') {
      styled.tones.push_back({static_cast<std::uint32_t>(at + first),
                              static_cast<std::uint32_t>(at + end), Tone::Literal});
    }
    if (!e.right.empty() || !e.annotation.empty() || !e.possible.empty()) {
      if (under) {
        out += '\n';
        out.append(kUnderIndent, ' ');
        vesk::text::Wrapper wrap(out, kUnderIndent, {style.width, 0});
        append_help(wrap, e);
      } else {
        out.append(width - count_code_points(e.left) + 2, ' ');
        vesk::text::Wrapper wrap(out, width + 4, {style.width, kMinTextWidth});
        append_help(wrap, e);
      }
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
  std::string annotation = default_note(arg);
  if (arg.has_extras()) {
    // The variable's note is one word, like the default's; the range may wrap.
    if (const std::string env = env_note(arg); !env.empty()) annotation += '\n' + env;
    if (const std::string range = range_note(arg); !range.empty())
      notes = notes.empty() ? range : range + ' ' + notes;
    if (const std::string relations = relation_note(node, arg); !relations.empty())
      notes += notes.empty() ? relations : ' ' + relations;
  }
  return {std::move(left), arg.help(), std::move(annotation), std::move(notes)};
}

bool has_user_subcommand(const CommandNode* node, std::string_view name) {
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (c->name == name) return true;
  }
  return false;
}

std::string option_left(const Arg& arg) {
  std::string out = option_names(arg);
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

std::string option_names(const Arg& arg) {
  std::string out;
  if (arg.short_name() != '\0') {
    out += '-';
    out += arg.short_name();
    if (!arg.long_name().empty()) out += ", ";
  } else {
    out += "    ";
  }
  if (!arg.long_name().empty()) {
    out += arg.is_negatable() ? "--[no-]" : "--";
    out += arg.long_name();
  }
  // Given again, a counted flag counts once more.
  if (arg.is_counted()) out += "...";
  return out;
}

std::string env_note(const Arg& arg) {
  if (arg.env().empty()) return {};
  std::string note = "[env: ";
  note += arg.env();
  if (!arg.is_env_value_hidden()) {
    note += '=';
    // Whatever the environment holds, it reaches a terminal escaped.
    vesk::text::append_escaped(note, environment_value(arg), vesk::text::kTerminalSafe);
  }
  note += ']';
  return note;
}

std::string range_note(const Arg& arg) {
  if (!arg.has_range()) return {};
  return "[range: " + range_text(arg) + "]";
}

std::string range_text(const Arg& arg) {
  const auto bound = [&](NumberBound b) {
    // A whole bound within the 64-bit integers as an integer, any other as a double (a
    // bound outside its type is a defect check_definitions reports).
    std::string out;
    const bool integer = arg.value_kind().number == NumberKind::Unsigned ||
                         arg.value_kind().number == NumberKind::Signed;
    if (integer && b.form() == NumberBound::Form::Unsigned)
      detail::write_unsigned(out, b.as_unsigned());
    else if (integer && b.form() == NumberBound::Form::Signed)
      detail::write_signed(out, b.as_signed());
    else
      detail::write_f64(out, b.as_double());
    return out;
  };
  return bound(arg.range_min()) + " to " + bound(arg.range_max());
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

StyledText render_help(const CommandNode* node, std::string_view bin, const TextStyle& style) {
  StyledText styled;
  std::string& out = styled.text;
  // One allocation for the usual text: about a line per entry, plus the longer helps.
  std::size_t estimate = 256 + node->about.size();
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling)
    estimate += 32 + c->about.size();
  for (const Arg& a : node->arg_list()) estimate += 64 + a.help().size();
  out.reserve(estimate);
  // A name for each entry, the headings, the usage's name.
  styled.tones.reserve(node->child_count + node->arg_count + 8);
  if (!node->about.empty()) {
    vesk::text::Wrapper(out, 0, {style.width, 0}).words(node->about);
    out += "\n\n";
  }
  append_usage(styled, node, bin, style);
  out += '\n';

  std::vector<Entry> commands;
  commands.reserve(node->child_count + 1);
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) commands.push_back({std::string(c->name), c->about});
  }
  if (node->first_child != nullptr && !has_user_subcommand(node, "help")) {
    commands.push_back({"help", kHelpCommandAbout});
  }
  append_section(styled, "Commands", commands, style);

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
  append_section(styled, "Arguments", arguments, style);
  append_section(styled, "Options", options, style);
  // Apart from the command's own: they keep their meaning, and their notes name the
  // arguments of the command they belong to.
  if (has_globals_above(node)) {
    std::vector<Entry> globals;
    for (const InheritedArg& g : inherited_globals(node))
      globals.push_back(describe(g.owner, option_left(g.arg), g.arg));
    append_section(styled, "Global Options", globals, style);
  }
  return styled;
}

std::string render_version(const CommandNode* node, std::string_view bin) {
  std::string out = command_path(node, bin);
  out += ' ';
  out += node->version;
  out += '\n';
  return out;
}

}  // namespace vesk::cmdline::detail
