// SPDX-License-Identifier: MIT
// File: vesk/cli/render.h
//
// A one-line structural rendering of records and of their field values, for test
// failure messages: `Send { target: "t", from: None, reply_to: Some("me"), deferred: false }`.
// Texts are quoted, and every character that could break the line or hide in it is
// escaped, so a message always stays on one line and shows what the value holds.
//
// Example:
//   std::string s = cli::to_debug_string(cli::commands::Ring{.target = "t"});
//   // Ring { target: "t", from: None }
//   cli::render(out, record);   // appends the same text to `out`
#pragma once

#include <string>
#include <string_view>

#include <vesk/cli/commands.h>
#include <vesk/cli/descriptions.h>
#include <vesk/cli/live_commands.h>
#include <vesk/cmdline/record_render.h>
#include <vesk/text/debug_quote.h>

namespace vesk::cli {

// A text, as every debug rendering quotes one (text::append_debug_quoted): in double
// quotes, with what is not printable or extends the character before it escaped.
inline void render(std::string& out, std::string_view text) {
  vesk::text::append_debug_quoted(out, text);
}
inline void render(std::string& out, const char* text) {
  vesk::text::append_debug_quoted(out, text);
}

// Anything else a record holds, by the engine's rendering of records
// (cmdline/record_render.h), which quotes texts as above: a bool as true/false (exactly a
// bool: a pointer has no rendering), a number in decimal digits, "None" or "Some(...)",
// "[...]", a record variant as its name alone when it has no fields, else
// `Name { field: value, field: value }` in declaration order, and Commands or
// LiveCommands as the variant they hold.
template <class T>
void render(std::string& out, const T& value) {
  cmdline::render_value(out, value);
}

// The rendering as a new string.
template <class T>
[[nodiscard]] std::string to_debug_string(const T& value) {
  std::string out;
  render(out, value);
  return out;
}

}  // namespace vesk::cli
