// SPDX-License-Identifier: MIT
// Manual pages and the Markdown reference of any tree. The bytes build a tree up to
// three levels deep: names from a pool that holds unsafe and clashing ones, or any
// bytes; help texts, value names, defaults, choices and versions of any bytes; hidden
// commands, aliases, options, flags, lists, positionals, conflicts (also with ids that
// do not exist). Then:
//   - the writers give pages and a reference, or refuse a name the tree really has
//     that cannot be a page name; they never crash;
//   - one page per visible command; each page is lines of printable ASCII, none empty;
//     a line that begins with '.' is one of the writer's own requests, none begins
//     with '\''; every escape is one the writer makes (\e \- \& \(aq \(ga \(dq, \[uXXXX]
//     with 4 to 6 upper-case digits, \fB \fI \fR), each font closed on its line; the
//     header holds exactly its three quoted arguments;
//   - the reference is valid UTF-8 with no control character but line breaks, one
//     "## " heading per visible command and one list line per entry;
//   - help at any width on a terminal holds the words of the default layout, in colour
//     too once its codes are taken out; the default style gives the default layout.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/docs.h>
#include <vesk/text/utf8.h>
#include "output_text.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;

constexpr std::string_view kNames[] = {"run",       "run-x", "x",  "a.b", "ab", "A",
                                       "has space", "a/b",   "-x", "",    "..", "r+1"};

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s in:\n%.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// Owns every text of the tree, which keeps views of them.
struct Builder {
  FuzzedDataProvider& in;
  vesk::cmdline::Arena& arena;
  std::deque<std::string> texts;
  std::deque<std::vector<std::string_view>> choices;

  std::string_view text(std::size_t most) {
    return texts.emplace_back(in.ConsumeRandomLengthString(most));
  }
  std::string_view name() { return in.ConsumeBool() ? in.PickValueInArray(kNames) : text(12); }

  void add_args(Command& command) {
    const int count = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i) {
      Arg arg(texts.emplace_back("a" + std::to_string(i)));
      if (in.ConsumeBool()) arg.long_name(in.ConsumeBool() ? name() : text(10));
      if (in.ConsumeBool()) arg.short_name(in.ConsumeIntegral<char>());
      if (in.ConsumeBool()) arg.value_name(text(10));
      arg.help(text(120));
      switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
          arg.action(ArgAction::SetTrue).value_type<bool>();
          break;
        case 1:
          arg.action(ArgAction::Append).trailing(in.ConsumeBool());
          break;
        case 2: {
          auto& words = choices.emplace_back();
          const int n = in.ConsumeIntegralInRange(0, 3);
          for (int w = 0; w < n; ++w) words.push_back(text(8));
          arg.possible_values(words);
          break;
        }
        default:
          break;
      }
      if (in.ConsumeBool()) arg.default_value(text(10));
      if (in.ConsumeBool()) arg.required();
      if (in.ConsumeBool())
        arg.conflicts_with(texts.emplace_back("a" + std::to_string(in.ConsumeIntegral<int>() % 5)));
      command.arg(arg);
    }
  }

  Command build(std::string_view command_name, int depth) {
    Command command(arena, command_name);
    command.about(text(150));
    add_args(command);
    if (in.ConsumeBool()) command.hide();
    if (in.ConsumeBool()) command.alias(name());
    const int children = depth < 2 ? in.ConsumeIntegralInRange(0, 3) : 0;
    for (int i = 0; i < children; ++i) command.subcommand(build(name(), depth + 1));
    return command;
  }
};

bool is_safe_name(std::string_view name) {
  if (name.empty() || name.front() == '-') return false;
  for (const char c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && std::string_view("._+-").find(c) == std::string_view::npos) return false;
  }
  return true;
}

struct Expected {
  std::size_t pages = 0;
  std::size_t list_lines = 0;
};

// What the tree calls for, read with the public handles.
void expect(const Command& command, Expected& out) {
  ++out.pages;
  out.list_lines += command.arg_count() + 1 + (command.version().empty() ? 0 : 1);
  for (const Command child : command.subcommands()) {
    if (child.is_hidden()) continue;
    ++out.list_lines;
    expect(child, out);
  }
}

bool is_request(std::string_view line) {
  constexpr std::string_view kSections[] = {"NAME",    "SYNOPSIS", "DESCRIPTION", "ARGUMENTS",
                                            "OPTIONS", "COMMANDS", "VERSION",     "SEE ALSO"};
  if (line == ".nh" || line == ".ad l" || line == ".TP" || line == ".br") return true;
  if (line.starts_with(".TH ") || line.starts_with(".BR ")) return true;
  if (line.starts_with(".SH ")) {
    for (std::string_view s : kSections) {
      if (line.substr(4) == s) return true;
    }
  }
  return false;
}

bool is_upper_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void check_roff_line(std::string_view line, std::string_view page) {
  if (line.empty()) fail("an empty line", page);
  if (line.front() == '\'') fail("a line beginning with '", page);
  if (line.front() == '.' && !is_request(line)) fail("a request of a text", page);
  if (line.starts_with(".TH ")) {
    std::size_t quotes = 0;
    for (const char c : line) quotes += c == '"';
    if (quotes != 6) fail("a header with other than three quoted arguments", page);
  }
  bool in_font = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c < 0x20 || c > 0x7e) fail("a byte outside printable ASCII", page);
    if (c != '\\') continue;
    const std::string_view rest = line.substr(i + 1);
    if (rest.empty()) fail("a line ending in a backslash", page);
    if (rest[0] == 'e' || rest[0] == '-' || rest[0] == '&') {
      i += 1;
    } else if (rest.starts_with("(aq") || rest.starts_with("(ga") || rest.starts_with("(dq")) {
      i += 3;
    } else if (rest.starts_with("[u")) {
      std::size_t digits = 0;
      while (2 + digits < rest.size() && is_upper_hex(rest[2 + digits])) ++digits;
      if (digits < 4 || digits > 6 || 2 + digits >= rest.size() || rest[2 + digits] != ']')
        fail("a malformed \\[u...]", page);
      i += 3 + digits;
    } else if (rest.starts_with("fB") || rest.starts_with("fI")) {
      if (in_font) fail("a font opened twice", page);
      in_font = true;
      i += 2;
    } else if (rest.starts_with("fR")) {
      if (!in_font) fail("a font closed that was not open", page);
      in_font = false;
      i += 2;
    } else {
      fail("an escape the writer does not make", page);
    }
  }
  if (in_font) fail("a font left open at the end of a line", page);
}

void check_page(const std::string& page) {
  if (page.empty() || page.back() != '\n') fail("a page not ending its last line", page);
  std::string_view rest = page;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    check_roff_line(rest.substr(0, end), page);
    rest.remove_prefix(end + 1);
  }
}

void check_reference(const std::string& reference, const Expected& expected) {
  if (!vesk::text::is_valid_utf8(reference)) fail("invalid UTF-8", reference);
  std::size_t headings = 0;
  std::size_t list_lines = 0;
  std::string_view rest = reference;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) fail("a reference not ending its last line", reference);
    const std::string_view line = rest.substr(0, end);
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) fail("a control character", reference);
    }
    headings += line.starts_with("## ");
    list_lines += line.starts_with("- ");
    rest.remove_prefix(end + 1);
  }
  if (headings != expected.pages) fail("not one heading per visible command", reference);
  if (list_lines != expected.list_lines) fail("not one list line per entry", reference);
}

// A refusal of an unsafe name never names a command whose path is made of safe names
// only; running out of memory is not expected here.
void check_refusal(const vesk::cmdline::Error& error, const std::vector<std::string>& safe_paths) {
  if (error.is_out_of_memory()) fail("out of memory", "");
  if (error.kind() != vesk::cmdline::ErrorKind::UnsafeName) return;
  for (const std::string& path : safe_paths) {
    if (path == error.subject()) fail("a refusal of safe names", error.subject());
  }
}

// The paths of the visible commands whose names are all safe.
void safe_paths_of(const Command& command, const std::string& path, std::vector<std::string>& out) {
  out.push_back(path);
  for (const Command child : command.subcommands()) {
    if (!child.is_hidden() && is_safe_name(child.name()))
      safe_paths_of(child, path + " " + std::string(child.name()), out);
  }
}

}  // namespace

// Words as the wrapping sees them: split at spaces and line breaks.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(" \n"), text.size());
    if (end > 0) words.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

void check_help(const Command& command, std::size_t width) {
  const auto plain = command.render_help();
  if (!plain) return;  // out of memory only
  if (command.render_help(vesk::cmdline::TextStyle{}) != *plain)
    fail("help off a terminal not in the default layout", *plain);
  const std::string plain_text = test_support::without_colour(*plain);
  for (const bool colour : {false, true}) {
    const auto text = command.render_help(vesk::cmdline::TextStyle{width, colour, true});
    if (!text) fail("help refused at a width", *plain);
    const std::string shown = test_support::without_colour(*text);
    if (words_of(shown) != words_of(plain_text)) fail("help at a width changed a word", *text);
  }
  for (const Command child : command.subcommands()) check_help(child, width);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  vesk::cmdline::Arena arena;
  Builder builder{in, arena, {}, {}};
  Command root = builder.build(in.ConsumeBool() ? in.PickValueInArray(kNames) : "kit", 0);
  if (in.ConsumeBool()) root.version(builder.text(12));
  const std::string_view date = builder.text(12);
  const std::string_view manual = builder.text(12);

  Expected expected;
  expect(root, expected);
  std::vector<std::string> safe_paths;
  if (is_safe_name(root.name())) safe_paths_of(root, std::string(root.name()), safe_paths);
  const auto pages =
      vesk::cmdline::man_pages(root, {.date = date, .section = "1", .manual = manual});
  if (pages) {
    if (pages->size() != expected.pages) fail("not one page per visible command", "");
    for (const vesk::cmdline::ManPage& page : *pages) check_page(page.text);
  } else {
    check_refusal(pages.error(), safe_paths);
  }
  const auto reference = vesk::cmdline::markdown_reference(root);
  if (reference) {
    check_reference(*reference, expected);
  } else {
    check_refusal(reference.error(), safe_paths);
  }
  check_help(root, in.ConsumeIntegralInRange<std::size_t>(1, 120));
  return 0;
}
