// SPDX-License-Identifier: MIT
// File: vesk/text/wrap.h
//
// Word wrapping for help texts: words are separated by single spaces and measured in
// code points; a word longer than a line stands on a line of its own, never split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

struct WrapLayout {
  std::size_t line_width;
  // When less than this is left beside the indent, lines are not wrapped at all: so
  // narrow a column would be harder to read than a long line.
  std::size_t min_room = 0;
};

// Appends words to `out`, breaking lines before a word that would pass the line
// width; lines after the first start with `indent` spaces. The first line is taken to
// start at column `indent` too. Adds no final line break.
class Wrapper {
 public:
  Wrapper(std::string& out, std::size_t indent, WrapLayout layout) noexcept;

  // Each word of `text`, split at single spaces.
  void words(std::string_view text);
  // One word, kept whole even when it holds spaces.
  void word(std::string_view word);

 private:
  std::string& out_;
  std::size_t indent_;
  std::size_t room_;
  bool wraps_;
  std::size_t used_ = 0;  // columns taken on the current line
  bool started_ = false;  // the line holds a word (one of no width too)
};

}  // namespace vesk::text
