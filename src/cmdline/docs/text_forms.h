// SPDX-License-Identifier: MIT
// File: cmdline/docs/text_forms.h
//
// The tree's names and help texts written where something else reads them: a name
// that shell code or a file name carries as it is, a help text kept to one line. Shared
// by the completion protocol and the documentation writers.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vesk::cmdline::detail {

// A letter or digit of ASCII: what every shell takes as plain text in a name or a word.
constexpr bool is_ascii_alnum(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool is_control_byte(char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7f;
}

// Letters, digits and "._+-", not beginning with '-': safe unquoted as a command word in
// every shell, and as a file name (no '/', no blank, no control).
inline bool is_safe_name(std::string_view name) noexcept {
  if (name.empty() || name.front() == '-') return false;
  return std::ranges::all_of(name, [](char c) {
    return is_ascii_alnum(c) || std::string_view("._+-").find(c) != std::string_view::npos;
  });
}

// A text on one line: every run of blanks and control characters becomes one blank, and
// none is kept at either end.
inline void append_one_line(std::string& out, std::string_view text) {
  bool blank = false;
  bool started = false;
  for (const char c : text) {
    if (is_control_byte(c) || c == ' ') {
      blank = started;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    started = true;
    out += c;
  }
}

inline std::string one_line(std::string_view text) {
  std::string out;
  append_one_line(out, text);
  return out;
}

}  // namespace vesk::cmdline::detail
