// SPDX-License-Identifier: MIT
// File: tests/text/debug_quote_test.cpp
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <vesk/text/debug_quote.h>
#include <vesk/text/escape.h>
#include "unicode/properties.h"

namespace {

using namespace std::string_view_literals;
using vesk::text::debug_quoted;

// Mostly the characters that only a Unicode-aware quoting escapes: a plain control
// escape (text::kLiteral) lets each of them through, where it would vanish, look
// like a space, or hide an escape or the closing quote under it.
TEST(DebugQuoted, EscapesWhatIsNotPrintableOrAttachesToThePrevious) {
  struct Row {
    std::string_view text;
    std::string_view expected;  // without the quotes
    bool plain_escape_differs;
  };
  const Row rows[] = {
      {"a\"b\\c\t\r\n"sv, R"(a\"b\\c\t\r\n)", false},
      {"\0\x1b\x7f"sv, R"(\0\u{1b}\u{7f})", false},
      {"\xc2\x85\xe2\x80\xa8", R"(\u{85}\u{2028})", false},  // C1 control, line separator
      {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", false},
      {"ok\xff\xc3", R"(ok\xff\xc3)", false},
      {"a\xc2\xa0"
       "b",
       R"(a\u{a0}b)", true},                               // no-break space (Zs)
      {"\xe3\x80\x80", R"(\u{3000})", true},               // ideographic space (Zs)
      {"\xc2\xad", R"(\u{ad})", true},                     // soft hyphen (Cf)
      {"\xe2\x80\x8b", R"(\u{200b})", true},               // zero width space (Cf)
      {"\xef\xbb\xbf", R"(\u{feff})", true},               // byte order mark (Cf)
      {"\"\xcc\x81", R"(\"\u{301})", true},                // combining acute after a quote
      {"\xe2\x9d\xa4\xef\xb8\x8f", R"(❤\u{fe0f})", true},  // variation selector
      {"\xcd\xb8", R"(\u{378})", true},                    // unassigned
      {"\xee\x80\x80", R"(\u{e000})", true},               // private use
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    const std::string expected = "\"" + std::string(row.expected) + "\"";
    EXPECT_EQ(debug_quoted(row.text), expected);
    std::string appended = "x";
    vesk::text::append_debug_quoted(appended, row.text);
    EXPECT_EQ(appended, "x" + expected);
    EXPECT_EQ(escaped(row.text, vesk::text::kLiteral) != row.expected, row.plain_escape_differs);
  }
}

TEST(UnicodeProperties, TablesComeFromACurrentDatabase) {
  // Guards against an empty or truncated table rather than a particular version.
  EXPECT_GE(vesk::text::unicode::data_version(), "13");
  EXPECT_TRUE(vesk::text::unicode::is_printable(U' '));
  EXPECT_FALSE(vesk::text::unicode::is_printable(0x110000));
  EXPECT_TRUE(vesk::text::unicode::is_grapheme_extend(0x300));
  EXPECT_TRUE(vesk::text::unicode::is_grapheme_extend(0xE01EF));  // last variation selector
  EXPECT_FALSE(vesk::text::unicode::is_grapheme_extend(U'a'));
}

}  // namespace
