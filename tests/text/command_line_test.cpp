// SPDX-License-Identifier: MIT
// File: tests/text/command_line_test.cpp
//
// Words written into a Windows command line, each as the rules that split it back read
// it: the table gives what the line holds; the Windows build's end-to-end tests start
// programs with such lines and read the words back whole.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <vesk/text/command_line.h>

namespace {

TEST(WindowsArgument, QuotedOnlyWhereTheSplitWouldChangeTheWord) {
  const struct {
    std::string_view word;
    std::string_view written;
  } rows[] = {
      {"plain", "plain"},
      {"", R"("")"},  // an empty word is still a word
      {"two words", R"("two words")"},
      {"tab\there", "\"tab\there\""},
      {"line\nend", "\"line\nend\""},
      {R"(C:\tools\x.exe)", R"(C:\tools\x.exe)"},  // backslashes alone are literal
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(a\"b)", R"("a\\\"b")"},             // before a quote: doubled, plus one
      {R"(C:\my dir\)", R"("C:\my dir\\")"},  // before the closing quote: doubled
      {R"(end\\)", R"(end\\)"},
      {"日本語 café", "\"日本語 café\""},  // UTF-8 passes through
  };
  for (const auto& row : rows) {
    std::string line = "prog ";
    vesk::text::append_windows_argument(line, row.word);
    EXPECT_EQ(line, "prog " + std::string(row.written)) << row.word;
  }
}

}  // namespace
