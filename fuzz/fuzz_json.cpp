// SPDX-License-Identifier: MIT
// Any bytes as a JSON document: a tree or an error, never a crash. An error points at a
// byte of the text or just past its end. A tree, written back with a writer of its own
// here, reads as the same tree: the reader keeps every string's characters and every
// number's text, and takes what a plain writer makes of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "describe/json_value.h"

namespace {

using vesk::cmdline::detail::JsonValue;

constexpr std::size_t kMaxDepth = 64;

void write_string(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void write(const JsonValue& v, std::string& out) {
  switch (v.type) {
    case JsonValue::Type::Null:
      out += "null";
      return;
    case JsonValue::Type::Bool:
      out += v.boolean ? "true" : "false";
      return;
    case JsonValue::Type::Number:
      out += v.text;
      return;
    case JsonValue::Type::String:
      write_string(v.text, out);
      return;
    case JsonValue::Type::Array:
      out += '[';
      for (std::size_t i = 0; i < v.array.size(); ++i) {
        if (i > 0) out += ',';
        write(v.array[i], out);
      }
      out += ']';
      return;
    case JsonValue::Type::Object:
      out += '{';
      for (std::size_t i = 0; i < v.object.size(); ++i) {
        if (i > 0) out += ',';
        write_string(v.object[i].first, out);
        out += ':';
        write(v.object[i].second, out);
      }
      out += '}';
      return;
  }
}

// Positions are left out: the written text lays the values out differently.
bool same(const JsonValue& a, const JsonValue& b) {
  if (a.type != b.type || a.boolean != b.boolean || a.text != b.text) return false;
  if (a.array.size() != b.array.size() || a.object.size() != b.object.size()) return false;
  for (std::size_t i = 0; i < a.array.size(); ++i) {
    if (!same(a.array[i], b.array[i])) return false;
  }
  for (std::size_t i = 0; i < a.object.size(); ++i) {
    if (a.object[i].first != b.object[i].first) return false;
    if (!same(a.object[i].second, b.object[i].second)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = vesk::cmdline::detail::parse_json(text, kMaxDepth);
  if (!read) {
    const auto& error = read.error();
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (error.message.empty() || error.line < 1 || error.line > lines) std::abort();
    if (error.column < 1 || error.column > size + 1) std::abort();
    return 0;
  }
  std::string written;
  write(*read, written);
  const auto again = vesk::cmdline::detail::parse_json(written, kMaxDepth);
  if (!again || !same(*read, *again)) std::abort();
  return 0;
}
