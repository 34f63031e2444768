// SPDX-License-Identifier: MIT
// File: tests/text/wrap_test.cpp
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <vesk/text/wrap.h>

namespace {

std::string wrapped(std::string_view text, std::size_t indent, vesk::text::WrapLayout layout) {
  std::string out;
  vesk::text::Wrapper(out, indent, layout).words(text);
  return out;
}

TEST(Wrap, BreaksBeforeTheWordThatWouldPassTheWidth) {
  struct Row {
    std::string_view text;
    std::size_t indent;
    vesk::text::WrapLayout layout;
    std::string_view expected;
  };
  const Row rows[] = {
      {"", 0, {10}, ""},
      {"one two", 0, {10}, "one two"},
      // Exactly the width fits; one more column wraps.
      {"aaaa bbbbb", 0, {10}, "aaaa bbbbb"},
      {"aaaa bbbbbb", 0, {10}, "aaaa\nbbbbbb"},
      // Continuation lines start at the indent, which counts against the width.
      {"aa bb cc", 4, {10}, "aa bb\n    cc"},
      // A word longer than a line stands alone, unsplit, and is never preceded by a break.
      {"abcdefghijklmno", 0, {10}, "abcdefghijklmno"},
      {"a abcdefghijklmno b", 0, {10}, "a\nabcdefghijklmno\nb"},
      // Width is in code points, not bytes: five two-byte letters fill five columns.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       0,
       {10},
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
      // Less room than the minimum beside the indent: no wrapping at all.
      {"aa bb cc dd", 6, {10, 5}, "aa bb cc dd"},
      {"aa bb cc dd", 5, {10, 5}, "aa bb\n     cc dd"},
      // Words are split at single spaces: a space at the start and the last one at the
      // end are dropped, one between words is an empty word that keeps its separator.
      {" a b", 0, {10}, "a b"},
      {"a b ", 0, {10}, "a b"},
      {"a  ", 0, {10}, "a "},
      {"a  b", 0, {10}, "a  b"},
      {"aaaa  bbbbb", 0, {10}, "aaaa \nbbbbb"},
      {" a b", 0, {10, 20}, "a b"},
      // A word of no width (bytes that start no code point) is still a word of its own.
      {"\x80 b", 0, {10}, "\x80 b"},
      {"aaaa \x80 b", 0, {4}, "aaaa\n\x80 b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(wrapped(row.text, row.indent, row.layout), row.expected);
  }
}

// A text added at once wraps exactly as its pieces between single spaces added one by
// one, whatever the text, the layout, and what the line already holds.
TEST(Wrap, WordsAreTheirPiecesAddedOneByOne) {
  const std::string_view texts[] = {
      "one two",
      "a  b",
      " a b",
      "a b ",
      "a  ",
      "aaaa  bbbbb",
      "\x80 b",
      "\x80\x80 b c",
      "\xc3\xa9 \x80",
      "b \x80 c",
      "\xc3\xa9\xc3\xa9 e",
      "",
      "abcdefghijk lm",
      "  ",
      "x",
  };
  const std::string_view before[] = {"", "pre", "\x80"};
  const vesk::text::WrapLayout layouts[] = {{0}, {4}, {10}, {10, 5}, {80}};
  for (const std::string_view text : texts) {
    for (const std::string_view first : before) {
      for (const vesk::text::WrapLayout layout : layouts) {
        for (const std::size_t indent : {0, 2}) {
          std::string whole;
          vesk::text::Wrapper at_once(whole, indent, layout);
          if (!first.empty()) at_once.word(first);
          at_once.words(text);
          at_once.word("z");

          std::string pieces;
          vesk::text::Wrapper one_by_one(pieces, indent, layout);
          if (!first.empty()) one_by_one.word(first);
          std::string_view rest = text;
          while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            one_by_one.word(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
          }
          one_by_one.word("z");
          EXPECT_EQ(whole, pieces) << "text '" << text << "' after '" << first << "' width "
                                   << layout.line_width << " indent " << indent;
        }
      }
    }
  }
}

TEST(Wrap, AWordAddedWholeKeepsItsSpaces) {
  std::string out;
  vesk::text::Wrapper wrap(out, 2, {20});
  wrap.words("Timeout in ms");
  wrap.word("[default: 500]");
  EXPECT_EQ(out, "Timeout in ms\n  [default: 500]");

  // Words added to a line that holds some already: the room left decides.
  std::string line;
  vesk::text::Wrapper more(line, 0, {8});
  more.words("aa");
  more.words("bb cc");
  more.words("d");
  EXPECT_EQ(line, "aa bb cc\nd");
}

}  // namespace
