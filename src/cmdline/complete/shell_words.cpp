// SPDX-License-Identifier: MIT
// File: cmdline/complete/shell_words.cpp
//
// Reading a bash word the way the shell does, but only its quoting: no expansion of any
// kind, so nothing in the word can run; and writing a candidate so that bash reads it
// back as the very same word, whatever it holds.
#include "complete/shell_words.h"

#include "docs/text_forms.h"

namespace vesk::cmdline::detail {
namespace {

int digit_value(char c, int base) noexcept {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Reads the escape of $'...' at word[i] (just after the backslash) into `out`; returns
// how many characters it took.
std::size_t ansi_c_escape(std::string_view word, std::size_t i, std::string& out) {
  const char c = word[i];
  switch (c) {
    case 'n':
      out += '\n';
      return 1;
    case 't':
      out += '\t';
      return 1;
    case 'r':
      out += '\r';
      return 1;
    case 'a':
      out += '\a';
      return 1;
    case 'b':
      out += '\b';
      return 1;
    case 'e':
    case 'E':
      out += '\x1b';
      return 1;
    case 'f':
      out += '\f';
      return 1;
    case 'v':
      out += '\v';
      return 1;
    case '\\':
    case '\'':
    case '"':
    case '?':
      out += c;
      return 1;
    default:
      break;
  }
  // \xHH (one or two hex digits) and \NNN (one to three octal digits).
  const bool hex = c == 'x';
  const int base = hex ? 16 : 8;
  const std::size_t most = hex ? 2 : 3;
  std::size_t j = hex ? i + 1 : i;
  int value = 0;
  std::size_t taken = 0;
  while (taken < most && j < word.size() && digit_value(word[j], base) >= 0) {
    value = value * base + digit_value(word[j], base);
    ++j;
    ++taken;
  }
  if (taken == 0) {
    out += '\\';
    out += c;
    return 1;
  }
  out += static_cast<char>(value & 0xff);
  return j - i;
}

}  // namespace

BashWord bash_unquote(std::string_view word) {
  BashWord w;
  std::string& out = w.text;
  out.reserve(word.size());
  std::size_t i = 0;
  while (i < word.size()) {
    const char c = word[i];
    if (c == '\\') {
      // A trailing backslash is dropped; backslash-newline joins lines.
      if (i + 1 < word.size() && word[i + 1] != '\n') out += word[i + 1];
      i += 2;
    } else if (c == '\'') {
      const std::size_t end = word.find('\'', i + 1);
      if (end == std::string_view::npos) {
        w.open = {'\'', i == 0};
        out += word.substr(i + 1);
        break;
      }
      out += word.substr(i + 1, end - i - 1);
      i = end + 1;
    } else if (c == '$' && i + 1 < word.size() && word[i + 1] == '\'') {
      const std::size_t start = i;
      for (i += 2; i < word.size() && word[i] != '\'';) {
        if (word[i] == '\\' && i + 1 < word.size()) {
          i += 1 + ansi_c_escape(word, i + 1, out);
        } else {
          out += word[i++];
        }
      }
      if (i >= word.size()) w.open = {'$', start == 0};
      ++i;  // the closing quote
    } else if (c == '"' || (c == '$' && i + 1 < word.size() && word[i + 1] == '"')) {
      // $"..." (a translated string) reads as "..." where no translation is set up.
      const std::size_t start = i;
      if (c == '$') ++i;
      for (++i; i < word.size() && word[i] != '"'; ++i) {
        // Inside double quotes a backslash escapes only these.
        if (word[i] == '\\' && i + 1 < word.size() &&
            std::string_view("$`\"\\\n").find(word[i + 1]) != std::string_view::npos) {
          if (word[i + 1] != '\n') out += word[i + 1];
          ++i;
          continue;
        }
        out += word[i];
      }
      if (i >= word.size()) w.open = {'"', start == 0};
      ++i;  // the closing quote
    } else {
      out += c;
      ++i;
    }
  }
  return w;
}

bool append_bash_insertion(std::string& out, std::string_view candidate, OpenQuote open) {
  switch (open.quote) {
    case '\0':
      for (const char c : candidate) {
        // Letters, digits, non-ASCII bytes (UTF-8) and these mean nothing to bash.
        const bool plain = is_ascii_alnum(c) || static_cast<unsigned char>(c) >= 0x80 ||
                           std::string_view(",._+:@%/=-").find(c) != std::string_view::npos;
        if (!plain) out += '\\';
        out += c;
      }
      return true;
    case '\'':
      if (!open.opens_word) return false;
      for (const char c : candidate) {
        if (c == '\'') {
          out += "'\\''";  // close, an escaped quote, open again
        } else {
          out += c;
        }
      }
      return true;
    case '"':
      if (!open.opens_word || candidate.find('!') != std::string_view::npos) return false;
      for (const char c : candidate) {
        if (c == '$' || c == '`' || c == '"' || c == '\\') out += '\\';
        out += c;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace vesk::cmdline::detail
