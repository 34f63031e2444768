// SPDX-License-Identifier: MIT
// File: cmdline/docs/markdown.cpp
//
// The Markdown writer: one reference document of the visible commands, as CommonMark
// (and GitHub, which adds '~' strikethrough, '$' maths and '|' tables) reads it. Help
// texts are shown as written: every character with a meaning in Markdown is escaped.
#include <algorithm>
#include <new>

#include <vesk/cmdline/docs.h>
#include <vesk/text/escape.h>
#include "define/node_access.h"
#include "docs/docs_model.h"

namespace vesk::cmdline {
namespace {

using detail::DocCommand;
using detail::DocEntry;

constexpr vesk::text::NamedEscape kMarkdownNamed[] = {
    {U'\\', "\\\\"}, {U'`', "\\`"}, {U'*', "\\*"}, {U'_', "\\_"}, {U'[', "\\["},
    {U']', "\\]"},   {U'<', "\\<"}, {U'>', "\\>"}, {U'|', "\\|"}, {U'~', "\\~"},
    {U'&', "\\&"},   {U'$', "\\$"}, {U'#', "\\#"}};

// Texts reach the writer on one line; a control character left would still end it.
constexpr vesk::text::EscapePolicy kMarkdown{
    kMarkdownNamed, vesk::text::is_control, vesk::text::CodePointForm::Replacement,
    vesk::text::InvalidByteForm::Replacement, vesk::text::HexCase::Upper};
// Inside a code span nothing is escaped; only what cannot stand on the line is replaced.
constexpr vesk::text::EscapePolicy kMarkdownCode{{},
                                                 vesk::text::is_control,
                                                 vesk::text::CodePointForm::Replacement,
                                                 vesk::text::InvalidByteForm::Replacement,
                                                 vesk::text::HexCase::Upper};

// A text that starts a line must not start a list, a quote, a heading or a break:
// "- x", "+ x", "1. x", "1) x", "= x".
void text(std::string& out, std::string_view s, bool starts_line = false) {
  if (starts_line && !s.empty()) {
    const std::size_t digits = s.find_first_not_of("0123456789");
    if (s.front() == '-' || s.front() == '+' || s.front() == '=') {
      out += '\\';
    } else if (digits > 0 && digits != std::string_view::npos &&
               (s[digits] == '.' || s[digits] == ')')) {
      out.append(s.substr(0, digits));
      out += '\\';
      s.remove_prefix(digits);
    }
  }
  vesk::text::append_escaped(out, s, kMarkdown);
}

// `text`, with a fence longer than any run of backquotes in it, and a blank inside each
// fence where the text begins or ends with a backquote (the reader takes one off).
void code(std::string& out, std::string_view s) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : s) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const std::string fence(longest + 1, '`');
  const bool pad = !s.empty() && (s.front() == '`' || s.back() == '`');
  out += fence;
  if (pad) out += ' ';
  vesk::text::append_escaped(out, s, kMarkdownCode);
  if (pad) out += ' ';
  out += fence;
}

// The anchor GitHub gives a heading: lower case, blanks as '-', other punctuation
// dropped. Paths hold only blanks, letters, digits and "._+-", so a command's anchor is
// its page name's.
std::string anchor_of(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else if (c == ' ')
      out += '-';
    else if (c != '.' && c != '+')
      out += c;
  }
  return out;
}

void entry_names(std::string& out, const DocEntry& e) {
  if (e.short_name != '\0') {
    code(out, std::string{'-', e.short_name});
    if (!e.long_name.empty()) out += ", ";
  }
  std::string name;
  if (!e.long_name.empty()) name = std::string(e.dashes) + std::string(e.long_name);
  if (!e.value.empty()) name += (name.empty() ? "" : " ") + e.value;
  if (!name.empty()) code(out, name);
}

void entries(std::string& out, std::string_view title, const std::vector<DocEntry>& list) {
  if (list.empty()) return;
  out += "**";
  out += title;
  out += "**\n\n";
  for (const DocEntry& e : list) {
    out += "- ";
    entry_names(out, e);
    if (!e.text.empty()) {
      out += ": ";
      text(out, e.text);
    }
    out += '\n';
  }
  out += '\n';
}

void render(std::string& out, const DocCommand& doc) {
  out += "## ";
  text(out, doc.path);
  out += "\n\n";
  if (!doc.about.empty()) {
    text(out, doc.about, true);
    out += "\n\n";
  }
  // The usage is shown as written: a fence no line of it can close.
  out += "```text\n";
  vesk::text::append_escaped(out, doc.usage, kMarkdownCode);
  out += "\n```\n\n";
  entries(out, "Arguments", doc.arguments);
  entries(out, "Options", doc.options);
  entries(out, "Global options", doc.global_options);
  if (!doc.children.empty()) {
    out += "**Commands**\n\n";
    for (const detail::DocChild& c : doc.children) {
      out += "- [";
      code(out, c.name);
      out += "](#";
      out += anchor_of(c.page);
      out += ')';
      if (!c.help.empty()) {
        out += ": ";
        text(out, c.help);
      }
      out += '\n';
    }
    out += '\n';
  }
  if (!doc.version.empty()) {
    out += "**Version**: ";
    text(out, doc.version);
    out += "\n\n";
  }
}

}  // namespace

vesk::expected<std::string, Error> markdown_reference(const Command& root) noexcept try {
  const auto docs = detail::describe_tree(detail::NodeAccess::node(root));
  if (!docs) return vesk::unexpected(docs.error());
  // The title has an anchor too, which no command may take.
  const std::string title = docs->front().path + " command-line reference";
  std::string out = "# ";
  text(out, title);
  out += "\n\n";
  std::vector<std::string> anchors{anchor_of(title)};
  for (const DocCommand& doc : *docs) {
    std::string anchor = anchor_of(doc.page);
    if (std::ranges::find(anchors, anchor) != anchors.end())
      return vesk::unexpected(Error::duplicate_page_name(doc.path));
    anchors.push_back(std::move(anchor));
    render(out, doc);
  }
  // One line break at the end of the document, not a blank line.
  out.pop_back();
  return out;
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<std::string, Error> markdown_entry(const Command& command) noexcept try {
  auto doc = detail::describe_command(detail::NodeAccess::node(command));
  if (!doc) return vesk::unexpected(std::move(doc.error()));
  std::string out;
  render(out, *doc);
  out.pop_back();
  return out;
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

}  // namespace vesk::cmdline
