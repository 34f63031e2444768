// SPDX-License-Identifier: MIT
// File: vesk/text/command_line.h
//
// A word written into a Windows command line so that the program started with it reads
// it back whole: Windows hands a new process one line, and its C runtime (and
// CommandLineToArgvW) splits that line into words again by their rules, where a blank
// ends a word unless quoted and backslashes escape only before a quote. Works on UTF-8
// as it stands (every character those rules name is ASCII) and on any platform, for a
// program that builds a command line for another.
//
// Example:
//   std::string line;
//   for (const std::string& word : words) {
//     if (!line.empty()) line += ' ';
//     vesk::text::append_windows_argument(line, word);
//   }
#pragma once

#include <string>
#include <string_view>

namespace vesk::text {

// Appends `word` to `line`, quoted when it holds a blank or a quote or is empty. May
// throw std::bad_alloc, as appending to `line` may.
void append_windows_argument(std::string& line, std::string_view word);

}  // namespace vesk::text
