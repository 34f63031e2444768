// SPDX-License-Identifier: MIT
// File: text/utf8.cpp
#include <vesk/text/utf8.h>

#include <cstdint>
#include <cstring>

namespace vesk::text {
namespace {

template <class Word>
Word load(const char* p) noexcept {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Most words are short and ASCII: test them a machine word at a time, with two
// overlapping loads for the tail instead of a loop over its bytes, never reading past
// the end.
bool is_ascii(std::string_view s) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      if ((load<std::uint64_t>(p + i) & kHigh) != 0) return false;
    }
    return (load<std::uint64_t>(p + n - 8) & kHigh) == 0;
  }
  if (n >= 4) return ((load<std::uint32_t>(p) | load<std::uint32_t>(p + n - 4)) & 0x80808080u) == 0;
  if (n >= 2) return ((load<std::uint16_t>(p) | load<std::uint16_t>(p + n - 2)) & 0x8080u) == 0;
  return n == 0 || static_cast<unsigned char>(p[0]) < 0x80;
}

// Out of line, so that is_valid_utf8 stays a leaf function for the common ASCII word.
[[gnu::noinline]] bool is_valid_beyond_ascii(std::string_view text) noexcept {
  while (!text.empty()) {
    // ASCII runs are the common case: skip them without decoding.
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const Decoded d = decode(text);
    if (!d.valid) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

}  // namespace

bool is_valid_utf8(std::string_view text) noexcept {
  return is_ascii(text) || is_valid_beyond_ascii(text);
}

std::size_t count_code_points(std::string_view text) noexcept {
  // Every byte but a continuation byte (10xxxxxx) starts a code point. Eight bytes at a
  // time: a continuation byte has its top bit set and the next one clear, and the
  // marks are summed by one multiplication (help texts are counted word by word).
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  std::size_t continuation = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    const std::uint64_t x = load<std::uint64_t>(text.data() + i);
    const std::uint64_t marks = (x & ~(x << 1) & kHigh) >> 7;
    continuation += static_cast<std::size_t>((marks * kOnes) >> 56);
  }
  for (; i < text.size(); ++i) {
    continuation += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 ? 1 : 0;
  }
  return text.size() - continuation;
}

}  // namespace vesk::text
