// File: cli/to_args.cpp
//
// The record's descriptions say which argument fills each field; the grammar's own tree
// says how that argument is written (positional or option, its name, its value type,
// default and conflicts). Reading both, rather than a table of our own, keeps the line
// in step with what the parser accepts.

#include <vesk/cli/to_args.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cli/descriptions.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_check.h>

namespace cli {

using cmdline::Arg;
using cmdline::Command;

namespace {

// What one field puts on the line.
struct Emission {
  std::string_view field;
  const Arg* arg = nullptr;
  bool set = false;        // has a value (a flag: is true)
  bool defaulted = false;  // its one value is the argument's default
  bool written = false;    // decided once every field is known
  std::vector<std::string> words;
};

void fill(Emission& e, const std::string& value) {
  e.set = true;
  e.words.push_back(value);
}
void fill(Emission& e, bool value) {
  e.set = value;
}
void fill(Emission& e, std::uint64_t value) {
  e.set = true;
  e.words.push_back(std::to_string(value));
}
void fill(Emission& e, std::uint32_t value) {
  e.set = true;
  e.words.push_back(std::to_string(value));
}
void fill(Emission& e, const std::filesystem::path& value) {
  e.set = true;
  e.words.push_back(value.native());
}
void fill(Emission& e, const std::vector<std::string>& values) {
  e.set = !values.empty();
  e.words = values;
}
template <class T>
void fill(Emission& e, const std::optional<T>& value) {
  if (value) fill(e, *value);
}

// Why the argument would refuse one of the words, if it would: the parser's own check,
// and the zero byte that no process argument can carry.
std::optional<ArgsFault> refusal(const Emission& e) {
  for (const std::string& word : e.words) {
    if (word.find('\0') != std::string::npos) return ArgsFault::ZeroByte;
    switch (cmdline::check_value(*e.arg, word)) {
      case cmdline::ValueFault::None:
        break;
      case cmdline::ValueFault::InvalidUtf8:
        return ArgsFault::InvalidUtf8;
      case cmdline::ValueFault::EmptyPath:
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

std::optional<ArgsError> write_command(std::vector<Emission>& fields, Command cmd,
                                       const std::string& path, std::vector<std::string>& out) {
  for (const Emission& e : fields) {
    if (const auto why = refusal(e)) return fault(*why, path, e.field);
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
    if (positionals[i]->set && !positionals[i]->defaulted) needed = i + 1;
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
    if (!e.arg->is_positional()) e.written = e.set && !e.defaulted;
  }
  for (const Emission& e : fields) {
    if (!e.written || e.arg->conflict().empty()) continue;
    for (const Emission& other : fields) {
      if (other.written && other.arg->id() == e.arg->conflict()) {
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

template <class Variant>
std::optional<ArgsError> write_set(const Variant& set, Command parent, std::string path,
                                   std::vector<std::string>& out);

template <class Record>
std::optional<ArgsError> write_record(const Record& record, Command cmd, const std::string& path,
                                      std::vector<std::string>& out) {
  std::vector<Emission> fields;
  std::optional<ArgsError> nested;
  for_each_field<Record>([&](const auto& field) {
    const auto& value = record.*field.member;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, LiveCommands>) {
      // The group's own subcommand comes after its name, and nothing of its own.
      nested = write_set(value, cmd, path, out);
    } else {
      Emission e;
      e.field = field.id;
      e.arg = cmd.find_arg(field.id);
      fill(e, value);
      e.defaulted =
          e.arg->has_default() && e.words.size() == 1 && e.words.front() == e.arg->default_value();
      fields.push_back(std::move(e));
    }
    return true;
  });
  if (nested) return nested;
  return write_command(fields, cmd, path, out);
}

template <class Variant>
std::optional<ArgsError> write_set(const Variant& set, Command parent, std::string path,
                                   std::vector<std::string>& out) {
  return std::visit(
      [&]<class Record>(const Record& record) {
        constexpr std::string_view name = Description<Record>::subcommand;
        out.emplace_back(name);
        path += path.empty() ? "" : " ";
        path += name;
        return write_record(record, *parent.find_subcommand(name), path, out);
      },
      set);
}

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
    case ArgsFault::OutOfMemory:
      break;
  }
  return "";
}

}  // namespace

std::string ArgsError::message() const {
  if (fault == ArgsFault::OutOfMemory) return "out of memory while writing a command line";
  std::string text = "the record of '" + command + "' has no command line: its field '" +
                     std::string(field) + "' " + std::string(fault_text(fault));
  if (fault == ArgsFault::Conflict) {
    text += std::string(other) + "', and the grammar refuses the two together";
  } else if (fault == ArgsFault::PositionalGap) {
    text += std::string(other) + "', is absent";
  }
  return text;
}

std::expected<std::vector<std::string>, ArgsError> to_args(const Commands& command,
                                                           std::string_view program) {
  try {
    cmdline::Arena arena;
    const Command root = build_root_command(arena);
    std::vector<std::string> out;
    out.emplace_back(program);
    if (auto error = write_set(command, root, std::string(), out)) {
      return std::unexpected(std::move(*error));
    }
    return out;
  } catch (const std::bad_alloc&) {
    return std::unexpected(ArgsError{ArgsFault::OutOfMemory, {}, {}, {}});
  }
}

}  // namespace cli
