// File: cmdline/errors/error.cpp
//
// The error value itself: the names of its kinds and its two renderings. The factories,
// one per failure, are in error_factory.cpp.
#include <vesk/cmdline/error.h>

#include <vesk/cmdline/command.h>
#include <vesk/text/escape.h>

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
  if (auto usage = command.render_usage()) usage_ = std::move(*usage);
  return *this;
}

std::expected<std::string, Error> Error::to_string() const noexcept try {
  // Help on empty is a failure (exit status 2), but what it shows is the help itself.
  if (is_display() || kind_ == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand) return message_;
  std::string out = "error: ";
  out += message_;
  out += '\n';
  bool tips = false;
  for (const ContextEntry& entry : context_) {
    std::string_view what;
    if (entry.kind == ContextKind::SuggestedSubcommand)
      what = "a similar subcommand exists: '";
    else if (entry.kind == ContextKind::SuggestedArg)
      what = "a similar argument exists: '";
    else if (entry.kind == ContextKind::SuggestedValue)
      what = "a similar value exists: '";
    else
      continue;
    if (!tips) out += '\n';
    tips = true;
    out += "  tip: ";
    out += what;
    out += entry.value;
    out += "'\n";
  }
  if (!usage_.empty()) {
    out += '\n';
    out += usage_;
    out += '\n';
  }
  out += "\nFor more information, try '--help'.\n";
  return out;
} catch (const std::bad_alloc&) {
  return std::unexpected(out_of_memory());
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
