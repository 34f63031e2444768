// SPDX-License-Identifier: MIT
// File: cmdline/help/terminal.cpp
//
// The terminal's width and the colour decision, and colour codes around toned spans.
#include <vesk/cmdline/terminal.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <vesk/cmdline/detail/tones.h>
#include <vesk/text/decimal.h>
#include "platform/platform.h"

namespace vesk::cmdline {
namespace {

std::string_view environment(const char* name) noexcept {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::size_t terminal_width(int fd) noexcept {
  // COLUMNS first: the user's word, and what a shell sets for its own window.
  if (const auto columns = vesk::text::parse_decimal(environment("COLUMNS"), kDefaultWidth * 100);
      columns && *columns > 0) {
    return std::min<std::size_t>(*columns, kDefaultWidth);
  }
  if (const std::size_t columns = platform::terminal_columns(fd); columns > 0)
    return std::min<std::size_t>(columns, kDefaultWidth);
  return kDefaultWidth;
}

}  // namespace

namespace detail {

TextStyle layout_for(int fd) noexcept {
  TextStyle style;
  style.terminal = platform::is_terminal(fd);
  if (style.terminal) style.width = terminal_width(fd);
  return style;
}

}  // namespace detail

TextStyle style_for(int fd, ColorChoice choice) noexcept {
  TextStyle style = detail::layout_for(fd);
  switch (choice) {
    case ColorChoice::Always:
      style.color = true;
      break;
    case ColorChoice::Never:
      break;
    case ColorChoice::Auto: {
      const std::string_view force = environment("CLICOLOR_FORCE");
      if (!environment("NO_COLOR").empty())
        style.color = false;
      else if (!force.empty() && force != "0")
        style.color = true;
      else
        style.color = style.terminal && environment("TERM") != "dumb";
      break;
    }
  }
  // A terminal that cannot show colour would show the codes: plain text there instead.
  if (style.color && style.terminal) style.color = platform::ready_for_color(fd);
  return style;
}

namespace detail {
namespace {

// The codes users know from compilers and version control: bold for what is typed as
// it stands, bold underlined headings, red for the error and green for the way out.
std::string_view opening(Tone tone) noexcept {
  switch (tone) {
    case Tone::Heading:
      return "\x1b[1;4m";
    case Tone::Literal:
      return "\x1b[1m";
    case Tone::Error:
      return "\x1b[1;31m";
    case Tone::Tip:
      return "\x1b[1;32m";
    case Tone::Suggestion:
      return "\x1b[32m";
  }
  return {};
}

constexpr std::string_view kReset = "\x1b[0m";

}  // namespace

std::string toned(std::string_view text, const std::vector<ToneSpan>& tones, bool color) {
  if (!color) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8 * tones.size());
  std::size_t at = 0;
  for (const ToneSpan& span : tones) {
    const std::size_t end = std::min<std::size_t>(span.end, text.size());
    if (span.begin < at || span.begin >= end) continue;
    out.append(text.substr(at, span.begin - at));
    out += opening(span.tone);
    out.append(text.substr(span.begin, end - span.begin));
    out += kReset;
    at = end;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace detail
}  // namespace vesk::cmdline
