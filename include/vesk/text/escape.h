// SPDX-License-Identifier: MIT
// File: vesk/text/escape.h
//
// Escaping a text for where it is shown: one walk over the text, steered by a policy
// that says which characters get an escape of their own, which others are escaped as
// a code point and in what form, and what becomes of bytes that are not valid UTF-8.
// Everything else is copied as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

// A character with an escape of its own, e.g. {'\n', "\\n"} or {'<', "&lt;"}.
struct NamedEscape {
  char32_t code_point;
  std::string_view text;
};

enum class CodePointForm : std::uint8_t {
  Braced,       // \u{1f}: as few hex digits as it takes
  Json,         // \u001f; a surrogate pair beyond U+FFFF
  Replacement,  // U+FFFD, for formats that cannot hold the character at all
  Roff,         // \[u00E9] (4 to 6 upper-case hex digits); a control, and a byte that is
                // not UTF-8 whatever the InvalidByteForm, becomes \[uFFFD]
};

enum class InvalidByteForm : std::uint8_t {
  Hex,          // \xff: the byte stays visible
  Replacement,  // U+FFFD: the result is valid UTF-8
};

enum class HexCase : std::uint8_t { Lower, Upper };

class EscapePolicy {
 public:
  // True for a character (not named) that must be escaped. Called at compile time for
  // the ASCII range, so it must be constexpr there.
  using Predicate = bool (*)(char32_t) noexcept;

  constexpr EscapePolicy(std::span<const NamedEscape> named, Predicate predicate,
                         CodePointForm form, InvalidByteForm invalid, HexCase hex_case) noexcept
      : named_(named), escapes_(predicate), form_(form), invalid_(invalid), hex_case_(hex_case) {
    for (const NamedEscape& n : named) {
      if (n.code_point > named_max_) named_max_ = n.code_point;
    }
    for (char32_t c = 0; c < 0x80; ++c) {
      if (find_named(c) == nullptr && !predicate(c))
        plain_ascii_[c / 64] |= std::uint64_t{1} << (c % 64);
    }
  }

  // ASCII bytes that are copied unchanged; known at compile time, so that runs of plain
  // text are copied without a lookup per byte.
  [[nodiscard]] constexpr bool is_plain_ascii(unsigned char b) const noexcept {
    return b < 0x80 && (plain_ascii_[b / 64] >> (b % 64) & 1) != 0;
  }

  [[nodiscard]] constexpr const NamedEscape* find_named(char32_t c) const noexcept {
    if (c > named_max_) return nullptr;
    for (const NamedEscape& n : named_) {
      if (n.code_point == c) return &n;
    }
    return nullptr;
  }

  [[nodiscard]] bool escapes(char32_t c) const noexcept { return escapes_(c); }
  [[nodiscard]] CodePointForm form() const noexcept { return form_; }
  [[nodiscard]] InvalidByteForm invalid() const noexcept { return invalid_; }
  [[nodiscard]] HexCase hex_case() const noexcept { return hex_case_; }

 private:
  std::span<const NamedEscape> named_;
  Predicate escapes_;
  CodePointForm form_;
  InvalidByteForm invalid_;
  HexCase hex_case_;
  char32_t named_max_ = 0;  // most policies name only ASCII: others skip the search
  std::array<std::uint64_t, 2> plain_ascii_{};
};

void append_escaped(std::string& out, std::string_view text, const EscapePolicy& policy);
[[nodiscard]] std::string escaped(std::string_view text, const EscapePolicy& policy);

// Characters that would break a line or steer a terminal: C0 and C1 controls, DEL, and
// the line and paragraph separators U+2028 and U+2029.
[[nodiscard]] constexpr bool is_control(char32_t c) noexcept {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The escapes of a double-quoted literal.
inline constexpr NamedEscape kLiteralNamed[] = {
    {U'"', "\\\""}, {U'\\', "\\\\"}, {U'\t', "\\t"}, {U'\r', "\\r"}, {U'\n', "\\n"}, {U'\0', "\\0"},
};

// A double-quoted literal with controls as \u{..} and invalid bytes as \x..; lower case.
inline constexpr EscapePolicy kLiteral{kLiteralNamed, is_control, CodePointForm::Braced,
                                       InvalidByteForm::Hex, HexCase::Lower};

inline constexpr NamedEscape kTerminalNamed[] = {{U'\n', "\\n"}, {U'\t', "\\t"}, {U'\r', "\\r"}};
inline constexpr NamedEscape kTerminalQuotedNamed[] = {
    {U'\n', "\\n"}, {U'\t', "\\t"}, {U'\r', "\\r"}, {U'"', "\\\""}, {U'\\', "\\\\"}};

// A text shown on one line of a terminal: only invalid bytes (\xNN) and controls
// (\u{NN}) are escaped; upper case.
inline constexpr EscapePolicy kTerminalSafe{kTerminalNamed, is_control, CodePointForm::Braced,
                                            InvalidByteForm::Hex, HexCase::Upper};
// The same inside "...": also escapes '"' and '\'.
inline constexpr EscapePolicy kTerminalSafeQuoted{
    kTerminalQuotedNamed, is_control, CodePointForm::Braced, InvalidByteForm::Hex, HexCase::Upper};

[[nodiscard]] constexpr bool is_json_control(char32_t c) noexcept {
  return c < 0x20;
}
inline constexpr NamedEscape kJsonNamed[] = {
    {U'"', "\\\""}, {U'\\', "\\\\"}, {U'\n', "\\n"}, {U'\r', "\\r"}, {U'\t', "\\t"}};

// The body of a JSON string; invalid UTF-8 becomes U+FFFD so the document stays valid.
inline constexpr EscapePolicy kJsonString{kJsonNamed, is_json_control, CodePointForm::Json,
                                          InvalidByteForm::Replacement, HexCase::Lower};

// XML 1.0 holds no C0 control but tab, line feed and carriage return, nor U+FFFE/U+FFFF.
[[nodiscard]] constexpr bool is_not_xml_char(char32_t c) noexcept {
  return c < 0x20 || c == 0xFFFE || c == 0xFFFF;
}
inline constexpr NamedEscape kXmlNamed[] = {{U'<', "&lt;"},   {U'>', "&gt;"},    {U'&', "&amp;"},
                                            {U'"', "&quot;"}, {U'\'', "&apos;"}, {U'\n', "&#10;"},
                                            {U'\r', "&#13;"}, {U'\t', "&#9;"}};

// Text for an XML attribute or element; what XML cannot hold becomes U+FFFD.
inline constexpr EscapePolicy kXmlText{kXmlNamed, is_not_xml_char, CodePointForm::Replacement,
                                       InvalidByteForm::Replacement, HexCase::Lower};

}  // namespace vesk::text
