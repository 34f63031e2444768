// SPDX-License-Identifier: MIT
// File: cmdline/help/usage.cpp
//
// The usage line and the names by which commands and arguments appear in messages.
#include <optional>
#include <utility>
#include <vector>

#include <vesk/text/escape.h>
#include <vesk/text/wrap.h>
#include "help/render.h"
#include "parse/globals.h"
#include "parse/rules.h"
#include "parse/words.h"

namespace vesk::cmdline::detail {
namespace {

// Writes the argument's value name or, when it has none, its id with the ASCII lowercase letters
// raised: "timeout" becomes "TIMEOUT", while digits, dashes and other bytes stay as they are.
// Callers add the brackets.
void append_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name().empty()) {
    out += arg.value_name();
    return;
  }
  for (char c : arg.id()) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Decides the "..." after a positional. The parser's bind_value uses the same test to accept more
// than one value, so the two must change together.
bool takes_many(const Arg& arg) {
  return arg.action() == ArgAction::Append || arg.is_trailing();
}

// Returns the first argument with this id, or null when the command defines none.
const Arg* find_member(const CommandNode* node, std::string_view id) {
  for (const Arg& a : node->arg_list()) {
    if (a.id() == id) return &a;
  }
  return nullptr;
}

// Whether usage shows `arg` in one of the groups of `node` rather than on its own.
bool shown_in_group(const CommandNode* node, const Arg& arg) {
  // Groups that constrain nothing are passed over. append_usage filters its groups the same way,
  // so an argument hidden here does appear in a group that is printed.
  for (const GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    if (g->group.is_constraint() && names(g->group, arg.id())) return true;
  }
  return false;
}

// The members of `group` that `node` defines, joined by `separator`.
std::string member_list(const CommandNode* node, const ArgGroup& group,
                        std::string_view separator) {
  std::string out;
  for (std::string_view id : group.args()) {
    const Arg* member = find_member(node, id);
    if (member == nullptr) continue;  // a defect check_definitions reports
    // Testing the text rather than a position keeps separators right when an id is skipped: "a",
    // an unknown id and "b" still give "--a|--b".
    if (!out.empty()) out += separator;
    out += member_name(*member);
  }
  return out;
}

}  // namespace

// Needs a non-null node; a root is its own answer.
const CommandNode* root_of(const CommandNode* node) noexcept {
  while (node->parent != nullptr) node = node->parent;
  return node;
}

std::string_view default_bin_name(const CommandNode* node) noexcept {
  const CommandNode* root = root_of(node);
  return root->bin_name.empty() ? root->name : root->bin_name;
}

std::string command_path(const CommandNode* node, std::string_view bin) {
  // Names are gathered from the command upward and written in reverse. The loop stops before the
  // root, because `bin` stands for it: for "start" under "live" the list is {start, live} and the
  // result "tool live start".
  std::vector<std::string_view> names;
  for (const CommandNode* n = node; n->parent != nullptr; n = n->parent) names.push_back(n->name);
  // The program name may come from argv[0]: never let its bytes reach a terminal raw.
  std::string out = vesk::text::escaped(bin, vesk::text::kTerminalSafe);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    out += ' ';
    out += *it;
  }
  return out;
}

// A positional is shown in angle brackets even when it is optional; positional_display is the one
// that tells the two apart. For an option the long name wins, and the short one is used only
// without it.
std::string arg_display(const Arg& arg) {
  std::string out;
  if (arg.is_positional()) {
    out += '<';
    append_value_name(out, arg);
    out += '>';
    if (takes_many(arg)) out += "...";
    return out;
  }
  if (!arg.long_name().empty()) {
    out += "--";
    out += arg.long_name();
  } else {
    out += '-';
    out += arg.short_name();
  }
  // A flag takes no value on the line, so its name stands alone.
  if (!arg.is_flag()) {
    out += ' ';
    out += value_display(arg);
  }
  return out;
}

std::string value_display(const Arg& arg) {
  std::string out = "<";
  append_value_name(out, arg);
  out += '>';
  return out;
}

// The brackets carry whether the argument is required, and the dots follow them: an optional list
// with the id "file" reads "[FILE]...".
std::string positional_display(const Arg& arg) {
  const bool required = arg.is_required();
  std::string out(1, required ? '<' : '[');
  append_value_name(out, arg);
  out += required ? '>' : ']';
  if (takes_many(arg)) out += "...";
  return out;
}

// Unlike arg_display, this leaves out an option's value, which keeps group lists short:
// "--timeout", not "--timeout <TIMEOUT>". An argument with neither name falls through to
// arg_display.
std::string member_name(const Arg& arg) {
  if (!arg.long_name().empty()) return "--" + std::string(arg.long_name());
  if (arg.short_name() != '\0') return std::string{'-', arg.short_name()};
  return arg_display(arg);
}

std::string group_display(const CommandNode* node, const ArgGroup& group) {
  const bool required = group.is_required();
  std::string out(1, required ? '<' : '[');
  out += member_list(node, group, "|");
  out += required ? '>' : ']';
  return out;
}

std::string group_note(const CommandNode* node, const Arg& arg) {
  std::string out;
  for (const GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    const ArgGroup& group = g->group;
    if (!group.is_constraint() || !names(group, arg.id())) continue;
    if (!out.empty()) out += ' ';
    // A group that is not multiple allows one member, and being required turns "at most" into
    // "exactly". A multiple group gets "at least one of" without a look at is_required. The list
    // that follows includes `arg` itself.
    out += !group.is_multiple() ? (group.is_required() ? "[exactly one of: " : "[at most one of: ")
                                : "[at least one of: ";
    out += member_list(node, group, ", ");
    out += ']';
  }
  return out;
}

std::string relation_note(const CommandNode* node, const Arg& arg) {
  std::string out;
  // Appends one bracketed note, or nothing for an empty list. `first` picks the head or the
  // separator and also tells whether a bracket was opened and must be closed. With ids a and b
  // required and x as an excuse, the two calls give "[requires: --a, --b] [required unless: --x]".
  const auto listed = [&](std::string_view head, RelatedIds ids, std::string_view sep) {
    bool first = true;
    for (const std::string_view id : ids) {
      if (first && !out.empty()) out += ' ';
      out += first ? head : sep;
      first = false;
      // An unknown id is a defect check_definitions reports; the note shows it as it is.
      const std::size_t i = arg_index_of(node, id);
      out += i < node->arg_count ? member_name(node->args[i]) : std::string(id);
    }
    if (!first) out += ']';
  };
  listed("[requires: ", arg.required_ids(), ", ");
  listed("[required unless: ", arg.required_unless_ids(), " or ");
  return out;
}

void append_usage(StyledText& styled, const CommandNode* node, std::string_view bin,
                  const TextStyle& style) {
  std::string& out = styled.text;
  styled.append("Usage:", Tone::Heading);
  out += ' ';
  // On a terminal the usage wraps under its first word; elsewhere it is one line, as
  // scripts and the pages have always read it.
  constexpr std::size_t kIndent = 7;  // "Usage: "
  std::optional<vesk::text::Wrapper> wrap;
  if (style.terminal) wrap.emplace(out, kIndent, vesk::text::WrapLayout{style.width, 0});
  bool first = true;
  const auto part = [&](std::string_view text, bool literal) {
    if (wrap) {
      wrap->word(text);
    } else {
      if (!first) out += ' ';
      out += text;
    }
    first = false;
    if (literal) styled.mark(out.size() - text.size(), Tone::Literal);
  };
  part(command_path(node, bin), true);  // kept whole: "tool live start"
  // A group that constrains shows its members itself, in place of [OPTIONS] or their
  // own positional form.
  bool grouped = false;
  for (const GroupNode* g = node->first_group; g != nullptr; g = g->next)
    grouped = grouped || (g->group.is_constraint() && !g->group.args().empty());
  bool has_options = false;
  for (const Arg& a : node->arg_list()) {
    if (!a.is_positional() && !(grouped && shown_in_group(node, a))) has_options = true;
  }
  // A global option of an ancestor may be typed here as well.
  if (!has_options && has_globals_above(node)) has_options = !inherited_globals(node).empty();
  if (has_options) part("[OPTIONS]", false);
  if (grouped) {
    for (const GroupNode* g = node->first_group; g != nullptr; g = g->next) {
      if (!g->group.is_constraint() || g->group.args().empty()) continue;
      part(group_display(node, g->group), false);
    }
  }
  for (const Arg& a : node->arg_list()) {
    if (!a.is_positional() || (grouped && shown_in_group(node, a))) continue;
    part(positional_display(a), false);
  }
  if (node->first_child != nullptr)
    part(node->subcommand_required ? "<COMMAND>" : "[COMMAND]", false);
}

// Uses a default style, lays the usage out through append_usage and drops the tones. The move is
// needed because returning a member of a local would copy it.
std::string render_usage(const CommandNode* node, std::string_view bin) {
  StyledText styled;
  append_usage(styled, node, bin, TextStyle{});
  return std::move(styled.text);
}

}  // namespace vesk::cmdline::detail
