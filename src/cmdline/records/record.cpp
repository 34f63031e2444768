// File: cmdline/records/record.cpp
//
// The parts of records that need no template: the errors of a take, the default quoting
// of a text, and the rules that turn a command's field values into its part of a line.
// The rules read the tree (positional or option, name, default, conflicts) rather than a
// table of their own, which keeps the line in step with what the parser accepts.
#include <algorithm>
#include <cstddef>
#include <string>

#include <vesk/cmdline/record_args.h>
#include <vesk/cmdline/record_render.h>
#include <vesk/cmdline/record_take.h>
#include <vesk/cmdline/value_check.h>
#include <vesk/text/escape.h>

namespace vesk::cmdline {

namespace detail {

Error record_missing_subcommand() {
  return Error(ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided");
}

Error record_unknown_subcommand(std::string_view name) {
  Error error(ErrorKind::InvalidSubcommand,
              "the subcommand '" + std::string(name) + "' wasn't recognized");
  error.with_context(ContextKind::InvalidSubcommand, std::string(name));
  return error;
}

Error record_missing_argument(std::string_view id) {
  return Error(ErrorKind::MissingRequiredArgument,
               "the following required argument was not provided: " + std::string(id));
}

namespace {

// Why the argument would refuse one of the words, if it would: the parser's own check,
// and the zero byte that no process argument can carry.
std::optional<ArgsFault> refusal(const Emission& e) {
  for (const std::string& word : e.words) {
    if (word.find('\0') != std::string::npos) return ArgsFault::ZeroByte;
    switch (check_value(*e.arg, word)) {
      case ValueFault::None:
        break;
      case ValueFault::InvalidUtf8:
        return ArgsFault::InvalidUtf8;
      case ValueFault::EmptyPath:
        return ArgsFault::EmptyPath;
      default:
        return ArgsFault::RefusedValue;
    }
  }
  return std::nullopt;
}

ArgsError fault(ArgsFault kind, const std::string& path, std::string_view field,
                std::string_view other = {}) {
  return ArgsError{kind, path, field, other};
}

// `--name=value` keeps a value that begins with '-' or holds '=' in one piece; an
// argument with only a short name takes its value attached.
void write_option(const Emission& e, std::vector<std::string>& out) {
  const Arg& arg = *e.arg;
  const std::string name = arg.long_name().empty() ? std::string{'-', arg.short_name()}
                                                   : "--" + std::string(arg.long_name());
  if (arg.is_flag()) {
    out.push_back(name);
    return;
  }
  for (const std::string& word : e.words) {
    if (!arg.long_name().empty()) {
      out.push_back(name + "=" + word);
    } else if (word.empty()) {
      out.push_back(name);
      out.push_back(word);
    } else {
      out.push_back(name + word);
    }
  }
}

// Its one value is the argument's default: it need not be written.
bool defaulted(const Emission& e) {
  return e.arg->has_default() && e.words.size() == 1 && e.words.front() == e.arg->default_value();
}

}  // namespace

std::optional<ArgsError> write_command(std::vector<Emission>& fields, Command cmd,
                                       const std::string& path, std::vector<std::string>& out) {
  for (const Emission& e : fields) {
    if (const auto why = refusal(e)) return fault(*why, path, e.field);
    if (!e.set && e.arg->is_required()) return fault(ArgsFault::RequiredUnset, path, e.field);
  }
  // Positionals in their binding order; one set after an absent one has no place.
  std::vector<Emission*> positionals;
  for (const Arg& arg : cmd.args()) {
    if (!arg.is_positional()) continue;
    for (Emission& e : fields) {
      if (e.arg == &arg) positionals.push_back(&e);
    }
  }
  std::size_t needed = 0;  // how many positionals are written
  for (std::size_t i = 0; i < positionals.size(); ++i) {
    if (positionals[i]->set && !defaulted(*positionals[i])) needed = i + 1;
  }
  for (std::size_t i = 0; i < needed; ++i) {
    if (!positionals[i]->set) {
      const auto later = std::find_if(positionals.begin() + static_cast<std::ptrdiff_t>(i),
                                      positionals.end(), [](const Emission* e) { return e->set; });
      return fault(ArgsFault::PositionalGap, path, (*later)->field, positionals[i]->field);
    }
    positionals[i]->written = true;
  }
  for (Emission& e : fields) {
    if (!e.arg->is_positional()) e.written = e.set && !defaulted(e);
  }
  for (const Emission& e : fields) {
    if (!e.written || e.arg->conflicts_with().empty()) continue;
    for (const Emission& other : fields) {
      if (other.written && other.arg->id() == e.arg->conflicts_with()) {
        return fault(ArgsFault::Conflict, path, e.field, other.field);
      }
    }
  }

  for (const Arg& arg : cmd.args()) {
    if (arg.is_positional()) continue;
    for (const Emission& e : fields) {
      if (e.arg == &arg && e.written) write_option(e, out);
    }
  }
  const bool dash = std::any_of(positionals.begin(), positionals.end(), [](const Emission* e) {
    return e->written && std::any_of(e->words.begin(), e->words.end(),
                                     [](const std::string& w) { return w.starts_with('-'); });
  });
  if (dash) out.emplace_back("--");
  for (const Emission* e : positionals) {
    if (e->written) out.insert(out.end(), e->words.begin(), e->words.end());
  }
  return std::nullopt;
}

}  // namespace detail

namespace {

std::string_view fault_text(ArgsFault kind) {
  switch (kind) {
    case ArgsFault::InvalidUtf8:
      return "holds bytes that are not UTF-8, which the grammar refuses in a text";
    case ArgsFault::ZeroByte:
      return "holds a zero byte, which no process argument can carry";
    case ArgsFault::EmptyPath:
      return "is an empty path, which the grammar refuses";
    case ArgsFault::RefusedValue:
      return "holds a value its argument refuses";
    case ArgsFault::Conflict:
      return "is set together with '";
    case ArgsFault::PositionalGap:
      return "is set while the positional before it, '";
    case ArgsFault::Undefined:
      return "has no argument of that id in the grammar";
    case ArgsFault::RequiredUnset:
      return "has no value, while its argument is required";
    case ArgsFault::OutOfMemory:
      break;
  }
  return "";
}

}  // namespace

std::string ArgsError::message() const {
  if (fault == ArgsFault::OutOfMemory) return "out of memory while writing a command line";
  if (fault == ArgsFault::Undefined && field.empty())
    return "the record of '" + command + "' has no command line: the grammar has no such command";
  std::string text = "the record of '" + command + "' has no command line: its field '" +
                     std::string(field) + "' " + std::string(fault_text(fault));
  if (fault == ArgsFault::Conflict) {
    text += std::string(other) + "', and the grammar refuses the two together";
  } else if (fault == ArgsFault::PositionalGap) {
    text += std::string(other) + "', is absent";
  }
  return text;
}

}  // namespace vesk::cmdline
