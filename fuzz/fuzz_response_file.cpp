// SPDX-License-Identifier: MIT
// Any bytes as the text of a response file: words or the line of an open quote, never a
// crash; every word lies inside the text (they are unquoted in place) and no quote opens
// past the last line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "parse/response_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> text(data, data + size);
  // Counted first: the split rewrites the text.
  const std::size_t lines =
      1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  std::vector<std::string_view> words;
  const std::size_t open_line = vesk::cmdline::detail::split_response_text(text, words);
  if (open_line > lines) std::abort();
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* last = begin;
  for (const std::string_view word : words) {
    // In order, apart, and inside the text.
    if (word.data() < last || word.data() + word.size() > end) std::abort();
    last = word.data() + word.size();
  }
  return 0;
}
