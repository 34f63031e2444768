// SPDX-License-Identifier: MIT
// File: cmdline/errors/error.cpp
//
// The error value itself: the names of its kinds and its two renderings. The factories,
// one per failure, are in error_factory.cpp.
#include <vesk/cmdline/error.h>

#include <cstdio>

#include <vesk/cmdline/command.h>
#include <vesk/text/escape.h>
#include <vesk/text/wrap.h>
#include "define/node_access.h"
#include "help/render.h"

namespace vesk::cmdline {

std::string_view to_string(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::InvalidSubcommand:
      return "InvalidSubcommand";
    case ErrorKind::UnknownArgument:
      return "UnknownArgument";
    case ErrorKind::UnexpectedPositional:
      return "UnexpectedPositional";
    case ErrorKind::MissingRequiredArgument:
      return "MissingRequiredArgument";
    case ErrorKind::MissingSubcommand:
      return "MissingSubcommand";
    case ErrorKind::ArgumentConflict:
      return "ArgumentConflict";
    case ErrorKind::NoValue:
      return "NoValue";
    case ErrorKind::UnexpectedValue:
      return "UnexpectedValue";
    case ErrorKind::ArgumentUsedTwice:
      return "ArgumentUsedTwice";
    case ErrorKind::InvalidValue:
      return "InvalidValue";
    case ErrorKind::InvalidUtf8:
      return "InvalidUtf8";
    case ErrorKind::DisplayHelp:
      return "DisplayHelp";
    case ErrorKind::DisplayVersion:
      return "DisplayVersion";
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
      return "DisplayHelpOnMissingArgumentOrSubcommand";
    case ErrorKind::DefinitionDefect:
      return "DefinitionDefect";
    case ErrorKind::OutOfMemory:
      return "OutOfMemory";
    case ErrorKind::IndexOutOfRange:
      return "IndexOutOfRange";
    case ErrorKind::UnsafeName:
      return "UnsafeName";
    case ErrorKind::DuplicateName:
      return "DuplicateName";
    case ErrorKind::ZeroByte:
      return "ZeroByte";
    case ErrorKind::PositionalGap:
      return "PositionalGap";
    case ErrorKind::RequiredUnset:
      return "RequiredUnset";
    case ErrorKind::ResponseFile:
      return "ResponseFile";
    case ErrorKind::ConfigFile:
      return "ConfigFile";
    case ErrorKind::InvalidDescription:
      return "InvalidDescription";
  }
  return "Unknown";
}

std::string_view to_string(ContextKind kind) noexcept {
  switch (kind) {
    case ContextKind::InvalidSubcommand:
      return "InvalidSubcommand";
    case ContextKind::InvalidArg:
      return "InvalidArg";
    case ContextKind::InvalidValue:
      return "InvalidValue";
    case ContextKind::PriorArg:
      return "PriorArg";
    case ContextKind::SuggestedSubcommand:
      return "SuggestedSubcommand";
    case ContextKind::SuggestedArg:
      return "SuggestedArg";
    case ContextKind::ValidSubcommands:
      return "ValidSubcommands";
    case ContextKind::ValidValues:
      return "ValidValues";
    case ContextKind::SuggestedValue:
      return "SuggestedValue";
    case ContextKind::Command:
      return "Command";
    case ContextKind::Origin:
      return "Origin";
  }
  return "Unknown";
}

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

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
  if (!style.color) return std::move(out);
  return detail::toned(out, styled.tones, true);
} catch (const std::bad_alloc&) {
  return vesk::unexpected(out_of_memory());
}

bool Error::print(ColorChoice choice) const noexcept {
  std::FILE* stream = is_display() ? stdout : stderr;
  const auto text = to_string(style_for(::fileno(stream), choice));
  if (!text) {
    std::fputs("error: out of memory\n", stderr);
    return false;
  }
  return std::fwrite(text->data(), 1, text->size(), stream) == text->size() &&
         std::fflush(stream) == 0;
}

std::string Error::debug_string() const noexcept try {
  std::string out = "Error { kind: ";
  out += cmdline::to_string(kind_);
  out += ", subject: \"";
  vesk::text::append_escaped(out, subject_, vesk::text::kTerminalSafeQuoted);
  out += "\", context: [";
  bool first = true;
  for (const ContextEntry& entry : context_) {
    if (!first) out += ", ";
    first = false;
    out += '(';
    out += cmdline::to_string(entry.kind);
    out += ", \"";
    vesk::text::append_escaped(out, entry.value, vesk::text::kTerminalSafeQuoted);
    out += "\")";
  }
  out += "], message: \"";
  vesk::text::append_escaped(out, message_, vesk::text::kTerminalSafeQuoted);
  out += "\", usage: \"";
  vesk::text::append_escaped(out, usage_, vesk::text::kTerminalSafeQuoted);
  out += "\" }";
  return out;
} catch (const std::bad_alloc&) {
  return "<no memory>";  // fits a string's inline storage: allocates nothing
}

}  // namespace vesk::cmdline
