// SPDX-License-Identifier: MIT
// File: cmdline/describe/json_value.cpp
//
// A recursive descent over the bytes. Depth is checked before every descent, so the
// stack holds at most `max_depth` frames whatever the input. Children are built in place
// and moved into their parent, never copied.
#include "describe/json_value.h"

#include <limits>
#include <new>
#include <unordered_set>

#include <vesk/text/escape.h>
#include <vesk/text/utf8.h>

namespace vesk::cmdline::detail {

const JsonValue* JsonValue::find(std::string_view key) const noexcept {
  if (type != Type::Object) return nullptr;
  for (const auto& [name, value] : object) {
    if (name == key) return &value;
  }
  return nullptr;
}

namespace {

// The first failure, carried up through the descent.
struct Failure {
  std::size_t at = 0;
  std::string message;
};

int hex_digit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_digit(char c) noexcept {
  return c >= '0' && c <= '9';
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Reader {
 public:
  Reader(std::string_view text, std::size_t max_depth) noexcept
      : text_(text), max_depth_(max_depth) {}

  std::size_t pos() const noexcept { return pos_; }

  // Line and column of byte `at` (at most the end of the text). Line breaks occur only
  // in blanks, where skip_blanks records them, and `at` never lies before the last one.
  std::pair<std::uint32_t, std::uint32_t> position(std::size_t at) const noexcept {
    return {clamp(line_), clamp(at - line_start_ + 1)};
  }

  bool document(JsonValue& out) {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text_.starts_with(kBom)) return fail(0, "unexpected byte order mark");
    skip_blanks();
    if (!value(out, 0)) return false;
    skip_blanks();
    if (pos_ < text_.size()) return fail(pos_, "unexpected text after the value");
    return true;
  }

  Failure& failure() noexcept { return failure_; }

 private:
  static std::uint32_t clamp(std::size_t n) noexcept {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(n < kMax ? n : kMax);
  }

  bool fail(std::size_t at, std::string message) {
    failure_ = {at, std::move(message)};
    return false;
  }
  bool fail_end() { return fail(text_.size(), "unexpected end of input"); }

  bool at_end() const noexcept { return pos_ >= text_.size(); }

  void skip_blanks() noexcept {
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        line_start_ = pos_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
    }
  }

  // `depth`: how many arrays and objects enclose this value.
  bool value(JsonValue& out, std::size_t depth) {
    if (at_end()) return fail_end();
    const auto [line, column] = position(pos_);
    out.line = line;
    out.column = column;
    switch (text_[pos_]) {
      case '[':
      case '{':
        if (depth >= max_depth_) return fail(pos_, "nested too deeply");
        return text_[pos_] == '[' ? array(out, depth + 1) : object(out, depth + 1);
      case '"':
        out.type = JsonValue::Type::String;
        return string(out.text);
      case 't':
        return literal(out, "true", JsonValue::Type::Bool, true);
      case 'f':
        return literal(out, "false", JsonValue::Type::Bool, false);
      case 'n':
        return literal(out, "null", JsonValue::Type::Null, false);
      default:
        if (text_[pos_] == '-' || is_digit(text_[pos_])) return number(out);
        return fail(pos_, "expected a value");
    }
  }

  bool literal(JsonValue& out, std::string_view word, JsonValue::Type type, bool boolean) {
    const std::string_view rest = text_.substr(pos_);
    if (!rest.starts_with(word)) {
      // A word cut short by the end of the text is an end, not a wrong word.
      if (word.starts_with(rest)) return fail_end();
      return fail(pos_, "expected a value");
    }
    pos_ += word.size();
    out.type = type;
    out.boolean = boolean;
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written.
  bool number(JsonValue& out) {
    const std::size_t start = pos_;
    auto digits = [&] {
      if (at_end() || !is_digit(text_[pos_])) return false;
      while (!at_end() && is_digit(text_[pos_])) ++pos_;
      return true;
    };
    auto invalid = [&] { return fail(pos_, "invalid number"); };
    if (text_[pos_] == '-') ++pos_;
    if (!at_end() && text_[pos_] == '0') {
      ++pos_;
      // A leading zero: "01" is not two values.
      if (!at_end() && is_digit(text_[pos_])) return invalid();
    } else if (!digits()) {
      return invalid();
    }
    if (!at_end() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) return invalid();
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) return invalid();
    }
    out.type = JsonValue::Type::Number;
    out.text.assign(text_.substr(start, pos_ - start));
    return true;
  }

  // The four hex digits of the "\u" escape at `pos_` into `cp`; the escape is refused
  // as a whole, from its backslash.
  bool hex4(char32_t& cp) {
    const std::size_t at = pos_;
    cp = 0;
    for (std::size_t k = 2; k < 6; ++k) {
      if (at + k >= text_.size()) return fail_end();
      const int d = hex_digit(text_[at + k]);
      if (d < 0) return fail(at, "invalid escape");
      cp = cp * 16 + static_cast<char32_t>(d);
    }
    pos_ += 6;
    return true;
  }

  // A string from its opening quote at `pos_`; its unescaped characters into `out`.
  bool string(std::string& out) {
    ++pos_;
    for (;;) {
      // A run of plain ASCII in one append.
      const std::size_t run = pos_;
      while (pos_ < text_.size()) {
        const auto b = static_cast<unsigned char>(text_[pos_]);
        if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
        ++pos_;
      }
      out.append(text_.substr(run, pos_ - run));
      if (at_end()) return fail_end();
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') {
        ++pos_;
        return true;
      }
      if (b < 0x20) return fail(pos_, "control character in a string");
      if (b >= 0x80) {
        const text::Decoded d = text::decode(text_.substr(pos_));
        if (!d.valid) return fail(pos_, "invalid UTF-8");
        out.append(text_.substr(pos_, d.length));
        pos_ += d.length;
        continue;
      }
      if (!escape(out)) return false;
    }
  }

  // An escape from its backslash at `pos_`.
  bool escape(std::string& out) {
    const std::size_t at = pos_;
    if (pos_ + 1 >= text_.size()) return fail_end();
    char plain = 0;
    switch (text_[pos_ + 1]) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        break;
      default:
        return fail(at, "invalid escape");
    }
    if (plain != 0) {
      out += plain;
      pos_ += 2;
      return true;
    }
    char32_t high = 0;
    if (!hex4(high)) return false;
    if (high >= 0xDC00 && high <= 0xDFFF) return fail(at, "lone surrogate");
    if (high < 0xD800 || high > 0xDBFF) {
      append_utf8(out, high);
      return true;
    }
    // A high surrogate: only a low one, as the very next escape, completes it.
    if (pos_ >= text_.size() || (text_[pos_] == '\\' && pos_ + 1 >= text_.size())) {
      return fail_end();
    }
    if (text_.substr(pos_, 2) != "\\u") return fail(at, "lone surrogate");
    char32_t low = 0;
    if (!hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail(at, "lone surrogate");
    append_utf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
    return true;
  }

  bool array(JsonValue& out, std::size_t depth) {
    out.type = JsonValue::Type::Array;
    ++pos_;
    skip_blanks();
    if (!at_end() && text_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      out.array.emplace_back();
      if (!value(out.array.back(), depth)) return false;
      skip_blanks();
      if (at_end()) return fail_end();
      if (text_[pos_] == ']') {
        ++pos_;
        return true;
      }
      if (text_[pos_] != ',') return fail(pos_, "expected ',' or ']'");
      ++pos_;
      skip_blanks();
    }
  }

  // Objects are small and a linear search suits them; past a few members a set of the
  // keys takes over, so that one huge object cannot make the reading quadratic.
  static bool is_duplicate(const JsonValue& object, std::unordered_set<std::string>& keys,
                           const std::string& key) {
    constexpr std::size_t kLinear = 16;
    if (object.object.size() < kLinear) return object.find(key) != nullptr;
    if (keys.empty()) {
      for (const auto& member : object.object) keys.insert(member.first);
    }
    return !keys.insert(key).second;
  }

  bool object(JsonValue& out, std::size_t depth) {
    std::unordered_set<std::string> keys;
    out.type = JsonValue::Type::Object;
    ++pos_;
    skip_blanks();
    if (!at_end() && text_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      if (at_end()) return fail_end();
      if (text_[pos_] != '"') return fail(pos_, "expected a key");
      const std::size_t key_at = pos_;
      std::string key;
      if (!string(key)) return false;
      if (is_duplicate(out, keys, key)) {
        return fail(key_at, "duplicate key '" + text::escaped(key, text::kTerminalSafe) + "'");
      }
      skip_blanks();
      if (at_end()) return fail_end();
      if (text_[pos_] != ':') return fail(pos_, "expected ':'");
      ++pos_;
      skip_blanks();
      out.object.emplace_back(std::move(key), JsonValue{});
      if (!value(out.object.back().second, depth)) return false;
      skip_blanks();
      if (at_end()) return fail_end();
      if (text_[pos_] == '}') {
        ++pos_;
        return true;
      }
      if (text_[pos_] != ',') return fail(pos_, "expected ',' or '}'");
      ++pos_;
      skip_blanks();
    }
  }

  std::string_view text_;
  std::size_t max_depth_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t line_start_ = 0;
  Failure failure_;
};

}  // namespace

vesk::expected<JsonValue, JsonError> parse_json(std::string_view text,
                                                std::size_t max_depth) noexcept {
  Reader reader(text, max_depth);
  try {
    JsonValue root;
    if (reader.document(root)) return root;
    Failure& failure = reader.failure();
    const auto [line, column] = reader.position(failure.at);
    return vesk::unexpected(JsonError{line, column, std::move(failure.message)});
  } catch (const std::bad_alloc&) {
    // "out of memory" fits the string's own buffer: making the error allocates nothing.
    const auto [line, column] = reader.position(reader.pos());
    return vesk::unexpected(JsonError{line, column, "out of memory", true});
  }
}

}  // namespace vesk::cmdline::detail
