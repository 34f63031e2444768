// SPDX-License-Identifier: MIT
// File: cmdline/errors/error.cpp
//
// The error value itself and what a program shows of it. The factories, one per failure,
// are in error_factory.cpp; the names of the kinds and the debug rendering in
// error_debug.cpp.
#include <vesk/cmdline/error.h>

#include <cstdio>

#include <vesk/cmdline/command.h>
#include <vesk/text/escape.h>
#include <vesk/text/wrap.h>
#include "define/node_access.h"
#include "help/render.h"

namespace vesk::cmdline {

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
// A copy, then a move: one copy of the members' code, the constructor's, not a second
// one assigning each member in place.
Error& Error::operator=(const Error& other) {
  if (this != &other) *this = Error(other);
  return *this;
}
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

// Entries keep the order of the calls, repeated kinds included, and to_string shows its tips in
// that order. If the list cannot grow, the entry is dropped and the error stays as it was. `value`
// is built by the caller, outside this try, so a failure to copy it is the caller's to catch.
Error& Error::with_context(ContextKind kind, std::string value) noexcept {
  try {
    context_.push_back({kind, std::move(value)});
  } catch (const std::bad_alloc&) {
  }
  return *this;
}

Error& Error::with_origin(std::string_view origin) noexcept {
  if (kind_ == ErrorKind::OutOfMemory) return *this;
  try {
    // Built in a copy and moved in when whole: an allocation that fails midway leaves message_ as
    // it was, not cut off after " (from ".
    std::string message = message_;
    message += " (from ";
    message += origin;
    message += ')';
    message_ = std::move(message);
    with_context(ContextKind::Origin, std::string(origin));
  } catch (const std::bad_alloc&) {
  }
  return *this;
}

Error& Error::complete_with(const Command& command) noexcept {
  // The same test as in take_usage, made early so that no usage is laid out just to be thrown
  // away.
  if (!usage_.empty() || kind_ == ErrorKind::OutOfMemory) return *this;
  try {
    const detail::CommandNode* node = detail::NodeAccess::node(command);
    detail::StyledText usage;
    detail::append_usage(usage, node, detail::default_bin_name(node), TextStyle{});
    take_usage(std::move(usage));
  } catch (const std::bad_alloc&) {
  }
  return *this;
}

// Tests again because ErrorAccess::complete_with_usage gets here without complete_with. Text and
// tones are replaced together, since the spans are offsets into that very text.
void Error::take_usage(detail::StyledText usage) noexcept {
  if (!usage_.empty() || kind_ == ErrorKind::OutOfMemory) return;
  usage_ = std::move(usage.text);
  usage_tones_ = std::move(usage.tones);
}

vesk::expected<std::string, Error> Error::to_string(const TextStyle& style) const noexcept try {
  // Help on empty is a failure (exit status 2), but what it shows is the help itself.
  if (is_display() || kind_ == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand)
    return detail::toned(message_, message_tones_, style.color);
  detail::StyledText styled;
  // `out` is the text inside `styled`, so plain appends and toned ones go to the same buffer in
  // the order written.
  std::string& out = styled.text;
  styled.append("error:", detail::Tone::Error);
  out += ' ';
  if (style.terminal) {
    // Under its first word, like the usage: "error: " is seven columns.
    vesk::text::Wrapper(out, 7, {style.width, 0}).words(message_);
  } else {
    out += message_;
  }
  out += '\n';
  bool tips = false;
  for (const ContextEntry& entry : context_) {
    std::string_view what;
    if (entry.kind == ContextKind::SuggestedSubcommand)
      what = " a similar subcommand exists: '";
    else if (entry.kind == ContextKind::SuggestedArg)
      what = " a similar argument exists: '";
    else if (entry.kind == ContextKind::SuggestedValue)
      what = " a similar value exists: '";
    else
      continue;
    // One blank line sets the tips off from the message, however many there are; with no
    // suggestion nothing is added here.
    if (!tips) out += '\n';
    tips = true;
    out += "  ";
    styled.append("tip:", detail::Tone::Tip);
    out += what;
    styled.append(entry.value, detail::Tone::Suggestion);
    out += "'\n";
  }
  if (!usage_.empty()) {
    out += '\n';
    // The usage's spans count from its own first byte, so they are moved by its position in the
    // whole text: with `at` 40, a span from 0 to 6 becomes 40 to 46. Each span is a copy, which
    // leaves usage_tones_ fit for another rendering.
    const std::size_t at = out.size();
    out += usage_;
    for (detail::ToneSpan span : usage_tones_) {
      span.begin += static_cast<std::uint32_t>(at);
      span.end += static_cast<std::uint32_t>(at);
      styled.tones.push_back(span);
    }
    out += '\n';
  }
  out += "\nFor more information, try '";
  styled.append("--help", detail::Tone::Literal);
  out += "'.\n";
  // `out` is a reference, so a plain return would copy the string; the move hands over the buffer
  // of `styled`, which is not used again.
  if (!style.color) return std::move(out);
  return detail::toned(out, styled.tones, true);
} catch (const std::bad_alloc&) {
  return vesk::unexpected(out_of_memory());
}

bool Error::print(ColorChoice choice) const noexcept {
  std::FILE* stream = is_display() ? stdout : stderr;
  // The style is worked out for the stream that is written to, so redirecting stdout does not
  // change how an error on stderr looks.
  const auto text = to_string(style_for(::fileno(stream), choice));
  if (!text) {
    std::fputs("error: out of memory\n", stderr);
    return false;
  }
  // fwrite may only fill the buffer; the flush brings out a failure such as a full disk, which
  // then returns false like a short write.
  return std::fwrite(text->data(), 1, text->size(), stream) == text->size() &&
         std::fflush(stream) == 0;
}

}  // namespace vesk::cmdline
