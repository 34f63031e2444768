// A text without the colour codes a terminal style adds ("\x1b[1;4m", "\x1b[0m"), to
// compare a coloured text with its plain form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string without_codes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with("\x1b[")) {
      std::size_t end = i + 2;
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';'))
        ++end;
      if (end < text.size() && text[end] == 'm') {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace fuzz
