// SPDX-License-Identifier: MIT
// The one-line rendering of records and field values.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/render.h>

namespace {

using namespace vesk::cli::commands;
namespace live = vesk::cli::live;
using vesk::cli::to_debug_string;

// Pins the one-line text that to_debug_string returns and render appends, from whole records down
// to single values. The first test feeds records through the Commands variant; the later ones go
// through optionals, lists, numbers, texts and paths on their own. The longest table fixes which
// characters are escaped and how bytes that are not UTF-8 are shown. The parse tables compare
// against this same text, so a change of format here reaches their expected strings as well.
TEST(Render, RecordsShowVariantThenFieldsInOrder) {
  struct Row {
    vesk::cli::Commands command;
    std::string_view expected;
  };
  // The expected texts are raw strings, so quotes stand as they are printed. The numeric limits,
  // 2^64 - 1 and 2^32 - 1, would come out negative or cut short if a field passed through a signed
  // or narrower type.
  const Row rows[] = {
      {Whoami{}, "Whoami"},
      {GsdSetup{}, "GsdSetup"},
      {Ring{.target = "target", .from = "from"},
       R"(Ring { target: "target", from: Some("from") })"},
      {Send{.target = "target", .from = std::nullopt, .reply_to = "myid", .deferred = false},
       R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
      {Live{live::Start{.id = "waffle", .period = 600}},
       R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
      {Live{live::AmendSignoff{.self_id = "dovrin", .message = {"extra", "work", "done"}}},
       R"(Live { command: AmendSignoff { self_id: "dovrin", message: ["extra", "work", "done"] } })"},
      {Live{live::ListPsyches{}}, "Live { command: ListPsyches }"},
      // The two Stop records differ only by the wrapping.
      {Live{live::Stop{.id = std::nullopt, .all = true}},
       "Live { command: Stop { id: None, all: true } }"},
      {Stop{.id = std::nullopt, .all = true}, "Stop { id: None, all: true }"},
      {PsycheWrapper{.self_id = "s",
                     .period = std::numeric_limits<std::uint64_t>::max(),
                     .gen = std::numeric_limits<std::uint32_t>::max(),
                     .session_name = ""},
       R"(PsycheWrapper { self_id: "s", period: 18446744073709551615, gen: 4294967295, session_name: "" })"},
      {NewAlarm{
           .self_id = "a", .time_spec = "1", .message_file = "dir/summary", .message = {"one"}},
       R"(NewAlarm { self_id: "a", time_spec: "1", message_file: Some("dir/summary"), message: ["one"] })"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(to_debug_string(row.command), row.expected);
  }
}

// Some(...) and the quotes carry the difference: an absent text is None, an empty one is Some("").
// Likewise [] has no element and [""] has one empty element.
TEST(Render, AbsentAndEmptyNeverLookAlike) {
  EXPECT_EQ(to_debug_string(std::optional<std::string>()), "None");
  EXPECT_EQ(to_debug_string(std::optional<std::string>("")), R"(Some(""))");
  EXPECT_EQ(to_debug_string(std::optional<std::uint64_t>()), "None");
  EXPECT_EQ(to_debug_string(std::optional<std::uint64_t>(0)), "Some(0)");
  EXPECT_EQ(to_debug_string(std::optional<std::filesystem::path>()), "None");
  EXPECT_EQ(to_debug_string(std::vector<std::string>{}), "[]");
  EXPECT_EQ(to_debug_string(std::vector<std::string>{""}), R"([""])");
  EXPECT_EQ(to_debug_string(std::vector<std::string>{"a", "b"}), R"(["a", "b"])");
}

// Each call names its type exactly, since the argument's type alone decides how a value is
// printed.
TEST(Render, ScalarsAndLiteralsPickTheRightOverload) {
  EXPECT_EQ(to_debug_string(true), "true");
  EXPECT_EQ(to_debug_string(false), "false");
  // The zero is given its width so that a number is tested and not a bool: it must print as 0,
  // never as false.
  EXPECT_EQ(to_debug_string(std::uint64_t{0}), "0");
  EXPECT_EQ(to_debug_string(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(to_debug_string(std::numeric_limits<std::uint32_t>::max()), "4294967295");
  // A literal is a text, not a pointer converted to bool.
  EXPECT_EQ(to_debug_string("x"), R"("x")");
  EXPECT_EQ(to_debug_string(std::string_view("x")), R"("x")");
  // render appends to the string it is given, so the prefix must still be there afterwards.
  // to_debug_string returns a new string instead.
  std::string out = "prefix ";
  vesk::cli::render(out, std::string("y"));
  EXPECT_EQ(out, R"(prefix "y")");
}

// Each row: the text's bytes, and its rendering without the surrounding quotes.
TEST(Render, TextEscapes) {
  struct Row {
    // A view carries its own length, which lets a row hold a zero byte in the middle.
    std::string_view text;
    std::string_view expected;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      {"plain words, 'single' quotes", "plain words, 'single' quotes"},
      {"a\"b", R"(a\"b)"},
      {"a\\b", R"(a\\b)"},
      {"tab\tcr\rlf\n", R"(tab\tcr\rlf\n)"},
      {"nul\0end"sv, R"(nul\0end)"},
      {"\x01\x1b\x7f", R"(\u{1}\u{1b}\u{7f})"},
      {"\xc2\x85", R"(\u{85})"},     // C1 control
      {"e\xcc\x81", R"(e\u{301})"},  // combining acute accent
      {"zero\xe2\x80\x8bwidth", R"(zero\u{200b}width)"},
      {"no\xc2\xa0"
       "break",
       R"(no\u{a0}break)"},
      {"\xe3\x80\x80", R"(\u{3000})"},  // ideographic space (Zs)
      {"\xe2\x80\xa8\xe2\x80\xa9", R"(\u{2028}\u{2029})"},
      {"\xef\xbb\xbf", R"(\u{feff})"},  // Cf
      {"\xee\x80\x80", R"(\u{e000})"},  // private use
      {"\xcd\xb8", R"(\u{378})"},       // unassigned
      {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", R"(\u{ffff}\u{10ffff})"},
      {"\xed\x9e\xa3\xed\x9e\xa4",
       "\xed\x9e\xa3"
       R"(\u{d7a4})"},  // last Hangul syllable, then none
      {"\xf0\xa0\x80\x80\xe4\xb8\xad", "\xf0\xa0\x80\x80\xe4\xb8\xad"},  // inside First/Last ranges
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
      // Grapheme_Extend decides, not the category: a spacing mark that extends, a
      // letter that extends, a spacing mark that does not, a variation selector.
      {"\xe0\xa6\xbe", R"(\u{9be})"},
      {"\xef\xbe\x9e", R"(\u{ff9e})"},
      {"\xe0\xa4\x83", "\xe0\xa4\x83"},
      {"\xe2\x9d\xa4\xef\xb8\x8f",
       "\xe2\x9d\xa4"
       R"(\u{fe0f})"},
      // Bytes that are not UTF-8: stray, truncated, overlong, an encoded surrogate.
      {"\xff", R"(\xff)"},
      {"\xe2\x82", R"(\xe2\x82)"},
      {"\xc0\xaf", R"(\xc0\xaf)"},
      {"\xed\xa0\x80", R"(\xed\xa0\x80)"},
  };
  for (const Row& row : rows) {
    // The quotes are added here because the table leaves them out. A failure also reports the byte
    // count, which tells apart rows whose text is invisible when printed.
    EXPECT_EQ(to_debug_string(row.text), "\"" + std::string(row.expected) + "\"")
        << "bytes of length " << row.text.size();
  }
}

// The path holds both a quote and a newline, so escaping has to work through the optional and the
// path together.
TEST(Render, PathRendersLikeItsText) {
  EXPECT_EQ(to_debug_string(std::optional<std::filesystem::path>("a \"b\"\n")),
            R"(Some("a \"b\"\n"))");
}

}  // namespace
