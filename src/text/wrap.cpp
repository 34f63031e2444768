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
  // a space at either end (not a separator: it is dropped), and, on an empty line, a
  // first byte that starts no code point (a word of no width leaves the line empty, and
  // the next word is then joined without a space).
  const auto starts_code_point = [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  };
  if (!text.empty() && text.front() != ' ' && text.back() != ' ' &&
      (used_ > 0 || starts_code_point(text.front()))) {
    const std::size_t w = count_code_points(text);
    const std::size_t sep = used_ > 0 ? 1 : 0;
    if (!wraps_ || used_ + sep + w <= room_) {
      if (sep != 0) out_ += ' ';
      out_ += text;
      used_ += sep + w;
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
  if (used_ > 0 && used_ + 1 + w > room_ && wraps_) {
    out_ += '\n';
    out_.append(indent_, ' ');
    used_ = 0;
  } else if (used_ > 0) {
    out_ += ' ';
    ++used_;
  }
  out_ += word;
  used_ += w;
}

}  // namespace vesk::text
