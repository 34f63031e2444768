// SPDX-License-Identifier: MIT
// Reading what a child process printed or wrote, for the end-to-end tests.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How often `part` occurs in `text`, overlaps included.
inline std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The text without the colour codes of a terminal ("\x1b[1;4m", "\x1b[0m"); the fuzzers
// use it too, so no regular expression.
inline std::string without_colour(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with("\x1b[")) {
      std::size_t end = i + 2;
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';'))
        ++end;
      if (end < text.size() && text[end] == 'm') {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The words of a text, split at any blank: what wrapping must keep whole and in order.
inline std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Line and column (from 1) where `text` first stands in the file at `path`; {0, 0}
// when it is not there.
struct Position {
  std::size_t line = 0;
  std::size_t column = 0;
};
inline Position position_in_file(const std::string& path, std::string_view text) {
  std::ifstream in(path);
  std::size_t line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (const auto at = line.find(text); at != std::string::npos) return {line_number, at + 1};
  }
  return {};
}

// The whole file, or nothing when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace test_support
