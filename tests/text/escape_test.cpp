// SPDX-License-Identifier: MIT
// File: tests/text/escape_test.cpp
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <vesk/text/escape.h>

namespace {

using namespace std::string_view_literals;
using vesk::text::escaped;
using vesk::text::EscapePolicy;

// Both fields are views, so a row must not outlive its text; the rows here view string literals.
// Text with a zero byte needs the sv suffix, as a view made from a plain literal would stop at
// that byte.
struct Row {
  std::string_view text;
  std::string_view expected;
};

// Runs one policy over its rows. EXPECT_EQ does not stop the loop, so one run reports each row
// that differs.
void expect_rows(const EscapePolicy& policy, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    // PrintToString quotes and escapes the input, which keeps control and malformed bytes readable
    // in a failure message.
    SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
    EXPECT_EQ(escaped(row.text, policy), row.expected);
  }
}

// Inputs shared by the policies below: one of each kind of character they treat apart.
constexpr std::string_view kNul = "\0"sv;
// Two bytes but one character: 0xC2 0x85 decodes to (2 << 6) | 5 = 0x85, so an escape must name
// the code point, not the bytes.
constexpr std::string_view kC1 = "\xc2\x85";           // NEXT LINE, a C1 control
constexpr std::string_view kLineSep = "\xe2\x80\xa8";  // U+2028
// The three-byte pattern for U+D800. UTF-8 does not allow surrogates, so the policies below treat
// it as three separate invalid bytes.
constexpr std::string_view kSurrogate = "\xed\xa0\x80";
// '/' (0x2F) spread over two bytes; UTF-8 accepts the shortest form only, so neither byte belongs
// to a character.
constexpr std::string_view kOverlong = "\xc0\xaf";
// The first two bytes of a three-byte sequence, with the last one absent.
constexpr std::string_view kTruncated = "\xe2\x82";
// Well-formed UTF-8, unlike the three above, yet outside the characters XML permits.
constexpr std::string_view kNonChar = "\xef\xbf\xbf";  // U+FFFF
constexpr std::string_view kEmoji = "\xf0\x9f\x98\x80";

TEST(Escape, TerminalSafeEscapesOnlyControlsAndInvalidBytes) {
  expect_rows(vesk::text::kTerminalSafe,
              {
                  {"", ""},
                  {"plain --word=\"x\" \\ <&>", "plain --word=\"x\" \\ <&>"},
                  {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
                  {kNul, "\\u{0}"},
                  {"\x1b[31m\x7f", "\\u{1B}[31m\\u{7F}"},
                  {kC1, "\\u{85}"},
                  {kLineSep, "\\u{2028}"},
                  {"d\xc3\xa9j\xc3\xa0", "d\xc3\xa9j\xc3\xa0"},
                  {kEmoji, kEmoji},
                  {"\xff", "\\xFF"},
                  {kSurrogate, "\\xED\\xA0\\x80"},
                  {kOverlong, "\\xC0\\xAF"},
                  {"x\xe2\x82", "x\\xE2\\x82"},
                  {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
              });
}

// A single quote stays as it is; only the double quote and the backslash join the escaped set.
TEST(Escape, TerminalSafeQuotedAlsoEscapesQuoteAndBackslash) {
  expect_rows(vesk::text::kTerminalSafeQuoted, {
                                                   {"say \"hi\" \\ 'x'", "say \\\"hi\\\" \\\\ 'x'"},
                                                   {"\n\x01\xfe", "\\n\\u{1}\\xFE"},
                                               });
}

// NUL has a name, \0, while ESC and DEL fall back to the braced form.
TEST(Escape, LiteralIsLowerCaseWithNamedNul) {
  expect_rows(vesk::text::kLiteral, {
                                        {"a\"b\\c\n\t\r", "a\\\"b\\\\c\\n\\t\\r"},
                                        {kNul, "\\0"},
                                        {"\x1b\x7f", "\\u{1b}\\u{7f}"},
                                        {kC1, "\\u{85}"},
                                        {"\xc3\xa9\xff", "\xc3\xa9\\xff"},
                                    });
}

// JSON requires escapes only below 0x20, besides the quote and backslash, so DEL, C1 controls and
// U+2028 pass unchanged. Each invalid byte becomes one U+FFFD (EF BF BD): three for the surrogate,
// two for the truncated sequence.
TEST(Escape, JsonStringIsAlwaysValidUtf8) {
  expect_rows(vesk::text::kJsonString, {
                                           {"a\"b\\c/", "a\\\"b\\\\c/"},
                                           {"\n\r\t", "\\n\\r\\t"},
                                           {kNul, "\\u0000"},
                                           {"\x1f\x7f", "\\u001f\x7f"},
                                           {kC1, kC1},
                                           {kLineSep, kLineSep},
                                           {kEmoji, kEmoji},
                                           {"a\xff", "a\xef\xbf\xbd"},
                                           {kSurrogate, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                                           {kTruncated, "\xef\xbf\xbd\xef\xbf\xbd"},
                                       });
}

// Line breaks and tabs become numeric references, which an XML parser does not normalise away as
// it would the raw characters in an attribute. U+0001, U+FFFE and U+FFFF are replaced instead,
// because XML 1.0 forbids them even as references.
TEST(Escape, XmlTextHoldsOnlyXmlCharacters) {
  expect_rows(vesk::text::kXmlText,
              {
                  {"<a href='x'>&\"</a>", "&lt;a href=&apos;x&apos;&gt;&amp;&quot;&lt;/a&gt;"},
                  {"\n\r\t", "&#10;&#13;&#9;"},
                  {"\x01", "\xef\xbf\xbd"},
                  {kNonChar, "\xef\xbf\xbd"},
                  {"\xef\xbf\xbe", "\xef\xbf\xbd"},
                  {kEmoji, kEmoji},
                  {kOverlong, "\xef\xbf\xbd\xef\xbf\xbd"},
              });
}

// A caller's own predicate decides for every character, ASCII included (the plain
// ASCII runs are worked out from it at compile time).
constexpr bool vowel_or_combining(char32_t c) noexcept {
  // Selects 'e', which has a name in kNamed, and 'a' and the combining marks, which have none, so
  // both routes are exercised.
  return c == U'a' || c == U'e' || (c >= 0x300 && c <= 0x36F);
}
constexpr vesk::text::NamedEscape kNamed[] = {{U'e', "<e>"}};

TEST(Escape, APredicateOfTheCallersOwnDecides) {
  constexpr EscapePolicy policy{kNamed, vowel_or_combining, vesk::text::CodePointForm::Braced,
                                vesk::text::InvalidByteForm::Hex, vesk::text::HexCase::Upper};
  // In "bead", 'b' and 'd' are not selected and stay; 'e' takes its name, and 'a' has none, so it
  // is written as code point 61. In the second row CC 81 decodes to U+0301, in the selected range.
  expect_rows(policy, {
                          {"bead", "b<e>\\u{61}d"},
                          {"e\xcc\x81", "<e>\\u{301}"},
                      });
  constexpr EscapePolicy json_form{kNamed, vowel_or_combining, vesk::text::CodePointForm::Json,
                                   vesk::text::InvalidByteForm::Hex, vesk::text::HexCase::Upper};
  expect_rows(json_form, {{"a", "\\u0061"}});
}

// Beyond U+FFFF a JSON escape is a surrogate pair.
constexpr bool everything(char32_t) noexcept {
  // Selecting every character forces even printable ones through the numeric form under test.
  return true;
}

TEST(Escape, JsonFormWritesSurrogatePairsBeyondTheBasicPlane) {
  constexpr EscapePolicy policy{{},
                                everything,
                                vesk::text::CodePointForm::Json,
                                vesk::text::InvalidByteForm::Replacement,
                                vesk::text::HexCase::Lower};
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give d83d; its lower
  // ten, 0x200, added to 0xDC00 give de00. U+00E9 fits in one unit.
  expect_rows(policy, {{kEmoji, "\\ud83d\\ude00"}, {"\xc3\xa9", "\\u00e9"}});
}

// roff names a character by its code point, at least four upper-case digits; what it
// cannot show (a control, a byte that is not UTF-8) becomes U+FFFD in the same form,
// even where the policy asks for \xff, which roff would read as an escape.
TEST(Escape, RoffFormNamesCodePointsAndReplacesWhatCannotBeShown) {
  // HexCase::Lower is set on purpose against the expected output: the Roff form writes upper-case
  // digits regardless.
  constexpr EscapePolicy policy{{},
                                everything,
                                vesk::text::CodePointForm::Roff,
                                vesk::text::InvalidByteForm::Hex,
                                vesk::text::HexCase::Lower};
  // Four digits are a minimum, not a fixed width: E9 is padded to 00E9, while 1F600 keeps its five
  // digits and is not split into a surrogate pair. C2 85 is valid UTF-8 but decodes to a control,
  // so it ends as FFFD like the stray byte 0xFF.
  expect_rows(policy, {{"\xc3\xa9", "\\[u00E9]"},
                       {"\xe2\x80\x94", "\\[u2014]"},
                       {kEmoji, "\\[u1F600]"},
                       {"\x01", "\\[uFFFD]"},
                       {"\xc2\x85", "\\[uFFFD]"},
                       {"\xff", "\\[uFFFD]"}});
}

}  // namespace
