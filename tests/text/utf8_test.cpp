// SPDX-License-Identifier: MIT
// File: tests/text/utf8_test.cpp
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <vesk/text/utf8.h>

namespace {

using vesk::text::decode;
using vesk::text::is_valid_utf8;

// One row a sequence: what the first step decodes to, and whether the whole is valid.
TEST(Utf8, DecodesWellFormedSequencesAndRefusesEveryMalformedOne) {
  struct Row {
    std::string_view bytes;
    bool valid;
    char32_t code_point;  // the byte itself when invalid
    std::size_t length;
  };
  const Row rows[] = {
      {"a", true, U'a', 1},
      {std::string_view("\0", 1), true, 0, 1},
      {"\x7f", true, 0x7F, 1},
      {"\xc2\x80", true, 0x80, 2},
      {"\xc3\xa9", true, 0xE9, 2},
      {"\xdf\xbf", true, 0x7FF, 2},
      {"\xe0\xa0\x80", true, 0x800, 3},
      {"\xe2\x80\xa8", true, 0x2028, 3},
      {"\xed\x9f\xbf", true, 0xD7FF, 3},
      {"\xee\x80\x80", true, 0xE000, 3},
      {"\xef\xbf\xbf", true, 0xFFFF, 3},
      {"\xf0\x90\x80\x80", true, 0x10000, 4},
      {"\xf4\x8f\xbf\xbf", true, 0x10FFFF, 4},
      // Overlong forms of '/', U+07FF and U+FFFF.
      {"\xc0\xaf", false, 0xC0, 1},
      {"\xc1\xbf", false, 0xC1, 1},
      {"\xe0\x9f\xbf", false, 0xE0, 1},
      {"\xf0\x8f\xbf\xbf", false, 0xF0, 1},
      // Surrogates, alone or paired.
      {"\xed\xa0\x80", false, 0xED, 1},
      {"\xed\xbf\xbf", false, 0xED, 1},
      {"\xed\xa0\xbd\xed\xb8\x80", false, 0xED, 1},
      // Beyond U+10FFFF, and lead bytes that could only start such values.
      {"\xf4\x90\x80\x80", false, 0xF4, 1},
      {"\xf5\x80\x80\x80", false, 0xF5, 1},
      {"\xf8\x88\x80\x80\x80", false, 0xF8, 1},
      {"\xff", false, 0xFF, 1},
      // A stray continuation byte; truncated sequences, at the end or before ASCII.
      {"\x80", false, 0x80, 1},
      {"\xc3", false, 0xC3, 1},
      {"\xe2\x82", false, 0xE2, 1},
      {"\xf0\x9f\x98", false, 0xF0, 1},
      {"\xe2\x82z", false, 0xE2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
    const auto d = decode(row.bytes);
    EXPECT_EQ(d.valid, row.valid);
    EXPECT_EQ(static_cast<std::uint32_t>(d.code_point), static_cast<std::uint32_t>(row.code_point));
    EXPECT_EQ(d.length, row.length);
    EXPECT_EQ(is_valid_utf8(row.bytes), row.valid);
  }
}

// The validator tests ASCII a machine word at a time: a stray byte must be seen at
// every position of every length, in the tails too, and a valid character anywhere
// must not be mistaken for one.
TEST(Utf8, ValidatorFindsAStrayByteAtAnyPosition) {
  EXPECT_TRUE(is_valid_utf8(""));
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string word(length, 'a');
      word[at] = '\x80';
      EXPECT_FALSE(is_valid_utf8(word)) << length << " " << at;
      word[at] = '\xff';
      EXPECT_FALSE(is_valid_utf8(word)) << length << " " << at;
      word[at] = '\x7f';  // the last ASCII byte
      EXPECT_TRUE(is_valid_utf8(word)) << length << " " << at;
      if (at + 1 < length) {
        word.replace(at, 2, "\xc3\xa9");
        EXPECT_TRUE(is_valid_utf8(word)) << length << " " << at;
        word.replace(at, 2, "\xe2\x82");  // truncated before the next ASCII byte
        EXPECT_EQ(is_valid_utf8(word), false) << length << " " << at;
      }
    }
  }
}

TEST(Utf8, CountsCodePoints) {
  EXPECT_EQ(vesk::text::count_code_points(""), 0u);
  EXPECT_EQ(vesk::text::count_code_points("--all"), 5u);
  EXPECT_EQ(vesk::text::count_code_points("d\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80"), 6u);
  // Every slice of a text whose multi-byte characters (and stray bytes) fall on and
  // across the eight-byte steps of the count, against a byte-by-byte count.
  const std::string text =
      "ab\xc3\xa9\xe2\x80\x94"
      "cdefg\xf0\x9f\x98\x80h\x80\xbfi\xff\xc0jklmnopq\xe2\x82\xac";
  for (std::size_t from = 0; from < text.size(); ++from) {
    for (std::size_t n = 0; from + n <= text.size(); ++n) {
      const std::string_view slice = std::string_view(text).substr(from, n);
      std::size_t expected = 0;
      for (const char c : slice) expected += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_EQ(vesk::text::count_code_points(slice), expected) << from << " " << n;
    }
  }
}

}  // namespace
