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

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/commands.h>
#include <vesk/cli/descriptions.h>
#include <vesk/cli/live_commands.h>

namespace cli {

// Text: in double quotes; `"` `\` tab CR LF NUL as \" \\ \t \r \n \0; a character that is
// not printable or that extends the one before it as \u{hex}; a byte that is not part
// of valid UTF-8 as \xhh. Every other character stands as it is.
void render(std::string& out, std::string_view text);
void render(std::string& out, const std::string& text);
void render(std::string& out, const char* text);
// A path renders like a text made of its bytes.
void render(std::string& out, const std::filesystem::path& path);

// Exactly bool: a pointer or a number must not quietly render as true.
template <class T>
requires std::same_as<T, bool>
void render(std::string& out, T value) {
  out += value ? "true" : "false";
}

void render_decimal(std::string& out, std::uint64_t value);

// Decimal digits, no sign, no separators.
template <std::unsigned_integral T>
requires(!std::same_as<T, bool>) void render(std::string& out, T value) {
  render_decimal(out, value);
}

// "None", or "Some(" + the value + ")".
void render(std::string& out, const std::optional<std::string>& value);
void render(std::string& out, const std::optional<std::uint64_t>& value);
void render(std::string& out, const std::optional<std::filesystem::path>& value);

// "[" + elements separated by ", " + "]".
void render(std::string& out, const std::vector<std::string>& values);

// The variant held, rendered as below.
void render(std::string& out, const Commands& command);
void render(std::string& out, const LiveCommands& command);

// A record variant: its name alone when it has no fields, else
// `Name { field: value, field: value }` in declaration order.
template <Described T>
void render(std::string& out, const T& record) {
  out += Description<T>::name;
  bool first = true;
  for_each_field<T>([&](const auto& field) {
    out += first ? " { " : ", ";
    first = false;
    out += field.id;
    out += ": ";
    render(out, record.*field.member);
    return true;
  });
  if (!first) out += " }";
}

// The rendering as a new string.
template <class T>
std::string to_debug_string(const T& value) {
  std::string out;
  render(out, value);
  return out;
}

}  // namespace cli
