// File: cmdline/shell_words.cpp
//
// Reading a bash word the way the shell does, but only its quoting: no expansion of any
// kind, so nothing in the word can run.
#include "detail/shell_words.h"

#include <cstring>

namespace cmdline::detail {
namespace {

// The character an escape of $'...' stands for, or 0 when it stands for itself.
char ansi_c_escape(char c) noexcept {
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'e':
    case 'E':
      return '\x1b';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    case '\\':
    case '\'':
    case '"':
    case '?':
      return c;
    default:
      return '\0';
  }
}

}  // namespace

std::string bash_unquote(std::string_view word) {
  std::string out;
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
      out += word.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
      i = end == std::string_view::npos ? word.size() : end + 1;
    } else if (c == '$' && i + 1 < word.size() && word[i + 1] == '\'') {
      for (i += 2; i < word.size() && word[i] != '\''; ++i) {
        if (word[i] == '\\' && i + 1 < word.size()) {
          const char escaped = ansi_c_escape(word[i + 1]);
          if (escaped != '\0') {
            out += escaped;
            ++i;
            continue;
          }
        }
        out += word[i];
      }
      ++i;  // the closing quote
    } else if (c == '"') {
      for (++i; i < word.size() && word[i] != '"'; ++i) {
        // Inside double quotes a backslash escapes only these.
        if (word[i] == '\\' && i + 1 < word.size() && word[i + 1] != '\0' &&
            std::strchr("$`\"\\\n", word[i + 1]) != nullptr) {
          if (word[i + 1] != '\n') out += word[i + 1];
          ++i;
          continue;
        }
        out += word[i];
      }
      ++i;  // the closing quote
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace cmdline::detail
