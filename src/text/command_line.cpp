// SPDX-License-Identifier: MIT
// File: text/command_line.cpp
#include <vesk/text/command_line.h>

namespace vesk::text {

void append_windows_argument(std::string& line, std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    line += word;
    return;
  }
  line += '"';
  // A run of backslashes is literal, unless a quote follows: then each is doubled and
  // one more escapes the quote. Before the closing quote they are doubled too.
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

}  // namespace vesk::text
