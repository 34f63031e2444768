// File: cmdline/detail/text.h
//
// UTF-8 validation and the escaping that keeps user words printable: a message quotes
// words exactly as typed, except bytes that are not valid UTF-8 (shown as \xNN) and
// control characters (\n, \t, \u{85}, ...), which would otherwise break the one-line
// form of a message or reach a terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace cmdline::detail {

bool is_valid_utf8(std::string_view text) noexcept;

// For a word quoted with '...' inside a message.
void append_escaped(std::string& out, std::string_view text);
std::string escaped(std::string_view text);

// For a text quoted with "..." in a debug string: also escapes '"' and '\'.
void append_debug_escaped(std::string& out, std::string_view text);

}  // namespace cmdline::detail
