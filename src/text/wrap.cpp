// SPDX-License-Identifier: MIT
// File: text/wrap.cpp
#include <vesk/text/wrap.h>

#include <vesk/text/utf8.h>

namespace vesk::text {

Wrapper::Wrapper(std::string& out, std::size_t indent, WrapLayout layout) noexcept
    : out_(out),
      indent_(indent),
      room_(layout.line_width > indent ? layout.line_width - indent : 0),
      wraps_(room_ >= layout.min_room) {}

void Wrapper::words(std::string_view text) {
  // Most texts fit beside what the line holds: then the words, joined by the spaces
  // they already have, are exactly the text. Not so, and left to the word by word way:
  // a space at either end (not a separator: it is dropped).
  if (!text.empty() && text.front() != ' ' && text.back() != ' ') {
    const std::size_t w = count_code_points(text);
    const std::size_t sep = started_ ? 1 : 0;
    if (!wraps_ || used_ + sep + w <= room_) {
      if (sep != 0) out_ += ' ';
      out_ += text;
      used_ += sep + w;
      started_ = true;
      return;
    }
  }
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    word(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
}

void Wrapper::word(std::string_view word) {
  const std::size_t w = count_code_points(word);
  if (started_ && used_ > 0 && used_ + 1 + w > room_ && wraps_) {
    out_ += '\n';
    out_.append(indent_, ' ');
    used_ = 0;
    started_ = false;
  } else if (started_) {
    out_ += ' ';
    ++used_;
  }
  out_ += word;
  used_ += w;
  // A word of no width (bytes that start no code point) still holds the line: the next
  // word is kept apart from it by a space.
  started_ = started_ || !word.empty();
}

}  // namespace vesk::text
