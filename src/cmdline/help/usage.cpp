// File: cmdline/help/usage.cpp
//
// The usage line and the names by which commands and arguments appear in messages.
#include <vector>

#include <vesk/text/escape.h>
#include "help/render.h"

namespace vesk::cmdline::detail {
namespace {

void append_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name().empty()) {
    out += arg.value_name();
    return;
  }
  for (char c : arg.id()) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool takes_many(const Arg& arg) {
  return arg.action() == ArgAction::Append || arg.is_trailing();
}

}  // namespace

const CommandNode* root_of(const CommandNode* node) noexcept {
  while (node->parent != nullptr) node = node->parent;
  return node;
}

std::string_view default_bin_name(const CommandNode* node) noexcept {
  const CommandNode* root = root_of(node);
  return root->bin_name.empty() ? root->name : root->bin_name;
}

std::string command_path(const CommandNode* node, std::string_view bin) {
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

std::string positional_display(const Arg& arg) {
  const bool required = arg.is_required();
  std::string out(1, required ? '<' : '[');
  append_value_name(out, arg);
  out += required ? '>' : ']';
  if (takes_many(arg)) out += "...";
  return out;
}

std::string render_usage(const CommandNode* node, std::string_view bin) {
  std::string out = "Usage: ";
  out += command_path(node, bin);
  bool has_options = false;
  for (const Arg& a : node->arg_list()) {
    if (!a.is_positional()) has_options = true;
  }
  if (has_options) out += " [OPTIONS]";
  for (const Arg& a : node->arg_list()) {
    if (!a.is_positional()) continue;
    out += ' ';
    out += positional_display(a);
  }
  if (node->first_child != nullptr) out += node->subcommand_required ? " <COMMAND>" : " [COMMAND]";
  return out;
}

}  // namespace vesk::cmdline::detail
