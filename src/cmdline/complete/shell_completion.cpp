// SPDX-License-Identifier: MIT
// File: cmdline/complete/shell_completion.cpp
//
// The program's side of the completion protocol: reading the request the scripts send,
// writing the answer in each shell's form, and the exchange as a whole.
#include <vesk/cmdline/shell_completion.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include <vesk/cmdline/complete.h>
#include <vesk/text/decimal.h>
#include "complete/completion_scripts.h"
#include "complete/shell_words.h"
#include "docs/text_forms.h"
#include "parse/words.h"

namespace vesk::cmdline {
namespace {

bool has_control_byte(std::string_view text) noexcept {
  for (const char c : text) {
    if (detail::is_control_byte(c)) return true;
  }
  return false;
}

bool is_variable_name(std::string_view name) noexcept {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  return std::ranges::all_of(name, [](char c) { return detail::is_ascii_alnum(c) || c == '_'; });
}

// A menu has room for one short line per candidate: the first sentence of the help text,
// cut at a blank before kDescriptionColumns and marked "..." (plain ASCII reads right in
// any locale). A '.' ends a sentence before a blank unless its word holds another '.',
// as "e.g." does. Columns are counted as code points, so a cut never splits one.
constexpr std::size_t kDescriptionColumns = 60;

bool is_continuation_byte(char c) noexcept {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void append_short_description(std::string& out, std::string_view help) {
  std::string text = detail::one_line(help);
  std::size_t word_start = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == ' ') word_start = i + 1;
    if (i > 0 && text[i] == '.' && text[i + 1] == ' ' &&
        text.find('.', word_start) == i) {  // no earlier '.' in the word: not "e.g."
      text.resize(i);
      break;
    }
  }
  std::size_t columns = 0;
  std::size_t fits = text.size();  // the bytes of the first columns that leave room for "..."
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation_byte(text[i])) continue;
    if (columns == kDescriptionColumns - 3) fits = i;
    ++columns;
  }
  if (columns <= kDescriptionColumns) {
    out += text;
    return;
  }
  // At the last blank, unless that leaves less than half the room: then mid-word.
  std::size_t cut = text.rfind(' ', fits);
  if (cut == std::string::npos || cut < fits / 2) cut = fits;
  while (cut > 0 && text[cut - 1] == ' ') --cut;
  out.append(text, 0, cut);
  out += "...";
}

// One answer line. bash inserts the line as it is, so its text is written for the quote
// the typed word stands in (`open`); where no form is safe, there is no line.
void append_candidate(std::string& out, Shell shell, const Candidate& c, detail::OpenQuote open) {
  switch (shell) {
    case Shell::Bash:
      if (!detail::append_bash_insertion(out, c.word, open)) return;
      break;
    case Shell::Zsh:
    case Shell::Fish:
      out += c.word;
      if (!c.description.empty()) {
        out += '\t';
        append_short_description(out, c.description);
      }
      break;
  }
  out += '\n';
}

bool write_all(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

std::optional<Shell> shell_from_name(std::string_view name) noexcept {
  if (name == "bash") return Shell::Bash;
  if (name == "zsh") return Shell::Zsh;
  if (name == "fish") return Shell::Fish;
  return std::nullopt;
}

vesk::expected<std::string, Error> completion_script(Shell shell, std::string_view program,
                                                     std::string_view variable) noexcept try {
  if (!detail::is_safe_name(program)) return vesk::unexpected(Error::unsafe_script_name(program));
  if (!is_variable_name(variable)) return vesk::unexpected(Error::not_a_variable_name(variable));
  return detail::completion_script_text(shell, program, variable);
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<std::string, Error> completion_answer(
    const Command& root, Shell shell, std::span<const std::string_view> request) noexcept try {
  if (request.empty()) return vesk::unexpected(Error::index_missing());
  std::span<const std::string_view> words = request.subspan(1);
  const auto index = vesk::text::parse_decimal(request.front(), words.size());
  if (!index) {
    if (index.error().kind() == vesk::text::ErrorKind::TooLarge)
      return vesk::unexpected(Error::index_out_of_range(request.front(), words.size()));
    return vesk::unexpected(Error::index_not_a_number(request.front()));
  }
  // bash hands over the words as typed; zsh and fish take their quoting off themselves.
  std::vector<std::string> unquoted;
  std::vector<std::string_view> views;
  detail::OpenQuote open;  // where the word being completed stands, for bash
  if (shell == Shell::Bash) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      detail::BashWord w = detail::bash_unquote(words[i]);
      if (i == *index) open = w.open;
      unquoted.push_back(std::move(w.text));
    }
    views.assign(unquoted.begin(), unquoted.end());
    words = views;
  }
  auto completion = complete(root, words, *index);
  if (!completion) return vesk::unexpected(std::move(completion.error()));
  // bash's file-name completion (compgen -f) wants the file name without its quoting;
  // every shell keeps the head before it ("--out=") as typed.
  const std::string_view current = *index < words.size() ? words[*index] : std::string_view();
  const std::string_view head = completion->file_prefix;
  std::string out = "nofiles";
  if (completion->files && !has_control_byte(shell == Shell::Bash ? current : head)) {
    out = "files";
    if (shell == Shell::Bash) {
      out += '\t';
      out += current.substr(head.size());
    }
    if (!head.empty()) {
      out += '\t';
      out += head;
    }
  }
  out += '\n';
  for (const Candidate& c : completion->candidates) {
    if (!has_control_byte(c.word)) append_candidate(out, shell, c, open);
  }
  return out;
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

int run_completion(const Command& root, std::string_view shell_name, std::string_view variable,
                   std::span<const std::string_view> argv) noexcept {
  try {
    vesk::expected<std::string, Error> text;
    const std::optional<Shell> shell = shell_from_name(shell_name);
    if (!shell) {
      text = vesk::unexpected(Error::unknown_shell(variable, shell_name));
    } else if (argv.size() <= 1) {
      const std::string_view program = argv.empty() ? root.name() : detail::program_name(argv[0]);
      text = completion_script(*shell, program, variable);
    } else {
      text = completion_answer(root, *shell, argv.subspan(1));
    }
    if (!text) {
      write_all(stderr, "error: " + text.error().message() + "\n");
      return 2;
    }
    return write_all(stdout, *text) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    std::fputs("error: out of memory\n", stderr);
    return 2;
  }
}

}  // namespace vesk::cmdline
