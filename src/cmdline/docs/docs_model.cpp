// SPDX-License-Identifier: MIT
// File: cmdline/docs/docs_model.cpp
//
// The documentation of a command, read off the tree: the same names, usage, notes and
// built-ins that help shows, with each help text kept to one line.
#include "docs/docs_model.h"

#include <algorithm>

#include "define/node_access.h"
#include "docs/text_forms.h"
#include "help/render.h"
#include "parse/globals.h"
#include "parse/rules.h"
#include "parse/words.h"

namespace vesk::cmdline {

namespace detail {
namespace {

DocEntry entry_of(const CommandNode* node, const Arg& arg) {
  DocEntry entry;
  if (arg.is_positional()) {
    entry.value = positional_display(arg);
  } else {
    entry.short_name = arg.short_name();
    entry.long_name = arg.long_name();
    if (arg.is_negatable()) entry.dashes = "--[no-]";
    if (!arg.is_flag()) entry.value = value_display(arg);
  }
  entry.text = one_line(arg.help());
  const auto note = [&entry](const std::string& text) {
    if (text.empty()) return;
    if (!entry.text.empty()) entry.text += ' ';
    append_one_line(entry.text, text);
  };
  note(default_note(arg));
  note(possible_values_note(arg));
  std::string conflicts;
  for (const Arg& other : node->arg_list()) {
    if (&other == &arg || !excludes(arg, other)) continue;
    conflicts += conflicts.empty() ? "[conflicts with: " : ", ";
    conflicts += member_name(other);
  }
  if (!conflicts.empty()) note(conflicts + ']');
  if (arg.has_extras()) {
    if (arg.is_counted()) note("[counted: each use adds one]");
    note(relation_note(node, arg));
    // The pages are the same wherever they are made: the variable's name, not its value.
    if (!arg.env().empty()) note("[env: " + std::string(arg.env()) + ']');
    note(range_note(arg));
  }
  note(group_note(node, arg));
  if (arg.is_required() && !arg.is_positional()) note("[required]");
  if (arg.is_global()) note("[global: also after a subcommand]");
  return entry;
}

DocEntry builtin(char short_name, std::string_view long_name, std::string_view help) {
  DocEntry entry;
  entry.short_name = short_name;
  entry.long_name = long_name;
  entry.text = help;
  return entry;
}

// Pre-order: a command comes before its children, and siblings keep their order. A hidden child is
// dropped with its whole subtree, but the starting node is added without looking at its own flag.
void append_visible(const CommandNode* node, std::vector<const CommandNode*>& out) {
  out.push_back(node);
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) append_visible(c, out);
  }
}

}  // namespace

vesk::expected<DocCommand, Error> describe_command(const CommandNode* node) {
  DocCommand doc;
  const std::string_view bin = default_bin_name(node);
  // The path and page name come from the names as they stand: a name that a file name
  // or an anchor cannot carry is refused rather than altered.
  std::vector<std::string_view> names;
  for (const CommandNode* n = node; n->parent != nullptr; n = n->parent) names.push_back(n->name);
  names.push_back(bin);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    doc.path.append(doc.path.empty() ? "" : " ").append(*it);
    if (!is_safe_name(*it)) return vesk::unexpected(Error::unsafe_page_name(doc.path));
    doc.page.append(doc.page.empty() ? "" : "-").append(*it);
  }
  if (node->parent != nullptr) {
    doc.parent_page = doc.page.substr(0, doc.page.size() - node->name.size() - 1);
  }
  doc.usage = render_usage(node, bin).substr(std::string_view("Usage: ").size());
  doc.about = one_line(node->about);
  doc.version = one_line(node->version);

  for (const Arg& a : node->arg_list()) {
    (a.is_positional() ? doc.arguments : doc.options).push_back(entry_of(node, a));
  }
  doc.options.push_back(builtin('h', "help", kHelpOptionAbout));
  if (!node->version.empty()) doc.options.push_back(builtin('V', "version", kVersionOptionAbout));
  if (has_globals_above(node)) {
    // Under their own heading: the note that says it of each would only repeat it.
    for (InheritedArg& g : inherited_globals(node))
      doc.global_options.push_back(entry_of(g.owner, g.arg.global(false)));
  }

  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (c->hidden) continue;
    if (!is_safe_name(c->name)) {
      return vesk::unexpected(Error::unsafe_page_name(doc.path + ' ' + std::string(c->name)));
    }
    doc.children.push_back({c->name, one_line(c->about), doc.page + '-' + std::string(c->name)});
  }
  return doc;
}

vesk::expected<std::vector<DocCommand>, Error> describe_tree(const CommandNode* root) {
  std::vector<const CommandNode*> nodes;
  append_visible(root, nodes);
  std::vector<DocCommand> docs;
  for (const CommandNode* node : nodes) {
    auto doc = describe_command(node);
    if (!doc) return vesk::unexpected(std::move(doc.error()));
    // Joining with '-' can make two paths meet: "a-b" under "app" and "b" under "app a" both give
    // "app-a-b".
    const bool taken =
        std::ranges::any_of(docs, [&](const DocCommand& d) { return d.page == doc->page; });
    if (taken) return vesk::unexpected(Error::duplicate_page_name(doc->page));
    docs.push_back(std::move(*doc));
  }
  return docs;
}

}  // namespace detail
}  // namespace vesk::cmdline
