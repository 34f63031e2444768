// Reading what a child process printed or wrote, for the end-to-end tests.
#pragma once

#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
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

// The text without the colour codes of a terminal ("\x1b[1;4m", "\x1b[0m").
inline std::string without_colour(const std::string& text) {
  static const std::regex codes("\x1b\\[[0-9;]*m");
  return std::regex_replace(text, codes, "");
}

// The words of a text, split at any blank: what wrapping must keep whole and in order.
inline std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole file, or nothing when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace test_support
