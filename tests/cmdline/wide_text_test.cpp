// SPDX-License-Identifier: MIT
// File: tests/cmdline/wide_text_test.cpp
//
// Windows only: the system's UTF-16 as UTF-8 and back, as the wide command line and wide
// paths cross into the engine.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/wide_text.h"

namespace {

using vesk::cmdline::platform::append_utf8;
using vesk::cmdline::platform::to_wide;

TEST(WideText, ArgumentsBecomeUtf8AndLoneSurrogatesTheReplacementCharacter) {
  struct Row {
    std::wstring_view wide;
    std::string_view utf8;
  };
  const Row rows[] = {
      {L"", ""},
      {L"ring", "ring"},
      {L"caf\u00e9", "caf\xc3\xa9"},
      {L"\u65e5\u672c\u8a9e", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
      {L"\U0001F600", "\xf0\x9f\x98\x80"},  // a surrogate pair is one character
      {std::wstring_view(L"a\xd800z", 3), "a\xef\xbf\xbdz"},
      {std::wstring_view(L"\xdc00", 1), "\xef\xbf\xbd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    std::string out = "x";
    append_utf8(out, row.wide);
    EXPECT_EQ(out, "x" + std::string(row.utf8));
  }
  std::wstring wide;
  EXPECT_TRUE(to_wide("caf\xc3\xa9 \xe6\x97\xa5", wide));
  EXPECT_EQ(wide, L"caf\u00e9 \u65e5");
  EXPECT_FALSE(to_wide("caf\xe9", wide));  // Latin-1, not UTF-8
}

}  // namespace
