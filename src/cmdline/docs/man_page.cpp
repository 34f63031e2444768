// SPDX-License-Identifier: MIT
// File: cmdline/docs/man_page.cpp
//
// The roff writer: one man(7) page per command, plain ASCII, checked by mandoc's and
// groff's own warnings in the tests.
#include <algorithm>
#include <new>

#include <vesk/cmdline/docs.h>
#include <vesk/text/escape.h>
#include "define/node_access.h"
#include "docs/docs_model.h"
#include "docs/text_forms.h"
#include "help/render.h"

namespace vesk::cmdline {
namespace {

using detail::DocCommand;
using detail::DocEntry;

// '-' is written "\-": a plain '-' may be typeset as a hyphen, which a reader who
// copies an option from the page could not type back. Quotes as the ASCII characters
// for the same reason.
constexpr vesk::text::NamedEscape kRoffNamed[] = {
    {U'\\', "\\e"}, {U'-', "\\-"}, {U'\'', "\\(aq"}, {U'`', "\\(ga"}, {U'"', "\\(dq"}};

constexpr bool outside_ascii_or_control(char32_t c) noexcept {
  return c >= 0x80 || vesk::text::is_control(c);
}

constexpr vesk::text::EscapePolicy kRoff{
    kRoffNamed, outside_ascii_or_control, vesk::text::CodePointForm::Roff,
    vesk::text::InvalidByteForm::Replacement, vesk::text::HexCase::Upper};
// The header's arguments keep '-' plain: readers parse the date ("2026-12-16").
constexpr vesk::text::NamedEscape kRoffHeaderNamed[] = {
    {U'\\', "\\e"}, {U'\'', "\\(aq"}, {U'`', "\\(ga"}, {U'"', "\\(dq"}};
constexpr vesk::text::EscapePolicy kRoffHeader{
    kRoffHeaderNamed, outside_ascii_or_control, vesk::text::CodePointForm::Roff,
    vesk::text::InvalidByteForm::Replacement, vesk::text::HexCase::Upper};

void text(std::string& out, std::string_view s) {
  vesk::text::append_escaped(out, s, kRoff);
}

// Text lines of the page source stay within this many bytes, broken at blanks.
constexpr std::size_t kSourceWidth = 80;

// Text on as many lines as it takes; "\&" keeps a line that begins with '.' from being
// read as a request (a '\'' is already written "\(aq"). `lead` is roff, put before.
void text_line(std::string& out, std::string_view s, std::string_view lead = {}) {
  std::string escaped(lead);
  text(escaped, s);
  std::string_view rest = escaped;
  while (true) {
    std::size_t end = rest.size();
    if (end > kSourceWidth) {
      const std::size_t blank = rest.rfind(' ', kSourceWidth);
      end = blank != std::string_view::npos && blank > 0 ? blank : rest.find(' ', kSourceWidth);
      if (end == std::string_view::npos) end = rest.size();
    }
    if (!rest.empty() && rest.front() == '.') out += "\\&";
    out.append(rest.substr(0, end));
    out += '\n';
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
}

void bold(std::string& out, std::string_view s) {
  out += "\\fB";
  text(out, s);
  out += "\\fR";
}

void italic(std::string& out, std::string_view s) {
  out += "\\fI";
  text(out, s);
  out += "\\fR";
}

// An argument of the header, in double quotes.
void header_arg(std::string& out, std::string_view s) {
  out += " \"";
  vesk::text::append_escaped(out, s, kRoffHeader);
  out += '"';
}

void page_reference(std::string& out, std::string_view page, std::string_view section) {
  bold(out, page);
  out += '(';
  out += section;
  out += ')';
}

// "\fB\-t\fR, \fB\-\-timeout\fR \fI<TIMEOUT>\fR" (an option) or "\fI<ID>\fR".
void entry_tag(std::string& out, const DocEntry& e) {
  if (e.short_name != '\0') {
    bold(out, std::string{'-', e.short_name});
    if (!e.long_name.empty()) out += ", ";
  }
  if (!e.long_name.empty()) bold(out, std::string(e.dashes) + std::string(e.long_name));
  if (!e.value.empty()) {
    if (e.short_name != '\0' || !e.long_name.empty()) out += ' ';
    italic(out, e.value);
  }
  out += '\n';
}

void entries(std::string& out, std::string_view title, const std::vector<DocEntry>& list) {
  if (list.empty()) return;
  out += ".SH ";
  out += title;
  out += '\n';
  for (const DocEntry& e : list) {
    out += ".TP\n";
    entry_tag(out, e);
    // A tag with nothing under it still gets a line, so that the list keeps its shape.
    if (e.text.empty())
      out += "\\&\n";
    else
      text_line(out, e.text);
  }
}

std::string title_of(std::string_view page) {
  std::string out(page);
  std::ranges::transform(out, out.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  });
  return out;
}

bool is_valid_section(std::string_view s) noexcept {
  return !s.empty() && s.front() >= '1' && s.front() <= '9' && std::ranges::all_of(s, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string render(const DocCommand& doc, const ManOptions& options, std::string_view source) {
  std::string out = ".TH ";
  text(out, title_of(doc.page));
  out += ' ';
  out += options.section;
  header_arg(out, options.date);
  header_arg(out, source);
  header_arg(out, options.manual);
  // Names and paths in the help texts read better unbroken: no hyphenation, ragged right.
  out += "\n.nh\n.ad l\n";

  out += ".SH NAME\n";
  std::string name;
  text(name, doc.page);
  name += " \\- ";
  text_line(out, doc.about.empty() ? doc.path : doc.about, name);

  out += ".SH SYNOPSIS\n";
  bold(out, doc.path);
  text_line(out, std::string_view(doc.usage).substr(doc.path.size()));

  if (!doc.about.empty()) {
    out += ".SH DESCRIPTION\n";
    text_line(out, doc.about);
  }
  entries(out, "ARGUMENTS", doc.arguments);
  entries(out, "OPTIONS", doc.options);
  entries(out, "GLOBAL OPTIONS", doc.global_options);

  if (!doc.children.empty()) {
    out += ".SH COMMANDS\n";
    for (const detail::DocChild& c : doc.children) {
      out += ".TP\n";
      bold(out, c.name);
      out += '\n';
      if (!c.help.empty()) {
        text_line(out, c.help);
        out += ".br\n";
      }
      out += "See ";
      page_reference(out, c.page, options.section);
      out += ".\n";
    }
  }

  if (!doc.version.empty()) {
    out += ".SH VERSION\n";
    text_line(out, doc.version);
  }

  std::vector<std::string_view> related;
  if (!doc.parent_page.empty()) related.push_back(doc.parent_page);
  for (const detail::DocChild& c : doc.children) related.push_back(c.page);
  if (!related.empty()) {
    out += ".SH SEE ALSO\n";
    for (std::size_t i = 0; i < related.size(); ++i) {
      out += ".BR ";
      text(out, related[i]);
      out += " (";
      out += options.section;
      out += i + 1 < related.size() ? ")," : ")";
      out += '\n';
    }
  }
  return out;
}

// The footer's source: "tool 1.2.3", from the root of the tree.
std::string source_of(const detail::CommandNode* node) {
  std::string out(detail::default_bin_name(node));  // a safe name, as the model has checked
  if (const std::string version = detail::one_line(detail::root_of(node)->version);
      !version.empty())
    out += ' ' + version;
  return out;
}

// The section is part of every file name: checked before anything is written.
vesk::expected<void, Error> check_section(std::string_view section) {
  if (is_valid_section(section)) return {};
  return vesk::unexpected(Error::unsafe_page_name(section));
}

ManPage page_of(const DocCommand& doc, const ManOptions& options, std::string_view source) {
  return ManPage{doc.page, std::string(options.section), render(doc, options, source)};
}

}  // namespace

vesk::expected<std::vector<ManPage>, Error> man_pages(const Command& root,
                                                      const ManOptions& options) noexcept try {
  if (auto valid = check_section(options.section); !valid) return vesk::unexpected(valid.error());
  const detail::CommandNode* node = detail::NodeAccess::node(root);
  auto docs = detail::describe_tree(node);
  if (!docs) return vesk::unexpected(std::move(docs.error()));
  const std::string source = source_of(node);
  std::vector<ManPage> pages;
  for (const DocCommand& doc : *docs) pages.push_back(page_of(doc, options, source));
  return pages;
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<ManPage, Error> man_page(const Command& command, const ManOptions& options) noexcept
    try {
  if (auto valid = check_section(options.section); !valid) return vesk::unexpected(valid.error());
  const detail::CommandNode* node = detail::NodeAccess::node(command);
  auto doc = detail::describe_command(node);
  if (!doc) return vesk::unexpected(std::move(doc.error()));
  return page_of(*doc, options, source_of(node));
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

}  // namespace vesk::cmdline
