// File: cli/render.cpp

#include <vesk/cli/render.h>

#include <charconv>
#include <cstddef>
#include <variant>

#include <vesk/text/escape.h>

#include "unicode/properties.h"

namespace cli {

namespace {

// Escaped as a code point: what is not printable, and what would attach to the
// character before it (so an escape or the quote could be hidden under it).
constexpr bool needs_code_point_escape(char32_t c) noexcept {
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  return !unicode::is_printable(c) || unicode::is_grapheme_extend(c);
}

constexpr vesk::text::EscapePolicy kRecordText{
    vesk::text::kLiteralNamed, needs_code_point_escape, vesk::text::CodePointForm::Braced,
    vesk::text::InvalidByteForm::Hex, vesk::text::HexCase::Lower};

template <class T>
void render_optional(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  render(out, *value);
  out += ')';
}

}  // namespace

void render(std::string& out, std::string_view text) {
  out += '"';
  vesk::text::append_escaped(out, text, kRecordText);
  out += '"';
}

void render(std::string& out, const std::string& text) {
  render(out, std::string_view(text));
}

void render(std::string& out, const char* text) {
  render(out, std::string_view(text));
}

void render(std::string& out, const std::filesystem::path& path) {
  render(out, std::string_view(path.native()));
}

void render_decimal(std::string& out, std::uint64_t value) {
  char digits[20];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

void render(std::string& out, const std::optional<std::string>& value) {
  render_optional(out, value);
}

void render(std::string& out, const std::optional<std::uint64_t>& value) {
  render_optional(out, value);
}

void render(std::string& out, const std::optional<std::filesystem::path>& value) {
  render_optional(out, value);
}

void render(std::string& out, const std::vector<std::string>& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) out += ", ";
    render(out, values[i]);
  }
  out += ']';
}

void render(std::string& out, const Commands& command) {
  std::visit([&](const auto& record) { render(out, record); }, command);
}

void render(std::string& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { render(out, record); }, command);
}

}  // namespace cli
