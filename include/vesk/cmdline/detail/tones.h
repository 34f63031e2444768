// SPDX-License-Identifier: MIT
// File: vesk/cmdline/detail/tones.h
//
// Where a rendered text has colour: spans over the plain text, so that the text itself
// stays plain (what message() and to_string() give) and colour is added only where it
// is shown on a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/build_config.h>

namespace vesk::cmdline::detail {

enum class Tone : std::uint8_t {
  Heading,     // "Usage:", "Options:"
  Literal,     // what is typed as it stands: command and option names
  Error,       // "error:"
  Tip,         // "tip:"
  Suggestion,  // the word a tip suggests
};

struct ToneSpan {
  std::uint32_t begin;  // byte offsets into the plain text
  std::uint32_t end;
  Tone tone;
  friend bool operator==(const ToneSpan&, const ToneSpan&) = default;
};

// A text being rendered, with its spans.
struct StyledText {
  std::string text;
  std::vector<ToneSpan> tones;

  // Appends `part` in `tone`.
  void append(std::string_view part, Tone tone) {
    const auto begin = static_cast<std::uint32_t>(text.size());
    text += part;
    tones.push_back({begin, static_cast<std::uint32_t>(text.size()), tone});
  }
  // Marks what was appended since `begin` as `tone`.
  void mark(std::size_t begin, Tone tone) {
    tones.push_back(
        {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(text.size()), tone});
  }
};

// `text` as shown: with `color`, each span of `tones` (in order, not overlapping)
// wrapped in the terminal's colour codes; without, the text as it is.
std::string toned(std::string_view text, const std::vector<ToneSpan>& tones, bool color);

}  // namespace vesk::cmdline::detail
