// SPDX-License-Identifier: MIT
// File: vesk/text/debug_quote.h
//
// How a text is shown in a debug or test rendering (failure messages, record
// renderings): in double quotes, on one line, with everything that could break the
// line or hide in it escaped, so the reader sees exactly what the text holds.
//
//   - `"` `\` tab CR LF NUL as \" \\ \t \r \n \0;
//   - a character that is not printable (controls, format characters, separators and
//     spaces other than U+0020, surrogates, private use, unassigned), and one that
//     attaches to the character before it (Grapheme_Extend, so an escape or the
//     closing quote cannot be hidden under it) as \u{hex};
//   - a byte that is not part of valid UTF-8 as \xhh;
//   - every other character as it is.
//
// Example:
//   std::string s = text::debug_quoted("a\tb\u00a0");  // "a\tb\u{a0}" with the quotes
#pragma once

#include <string>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

// Appends `text`, quoted as above, to `out`.
void append_debug_quoted(std::string& out, std::string_view text);

// The same as a new string.
[[nodiscard]] std::string debug_quoted(std::string_view text);

}  // namespace vesk::text
