// SPDX-License-Identifier: MIT
// File: cmdline/records/record.cpp
//
// The parts of records written back as words that need no template: the rules that turn
// a command's field values into its part of a line (taking a record is record_take.cpp).
// The rules read the tree (positional or option, name, default) and ask the parser's own
// rules (parse/rules.h) whether the line would stand, which keeps it in step with what
// the parser accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/record_args.h>
#include <vesk/cmdline/record_render.h>
#include <vesk/cmdline/record_take.h>
#include <vesk/cmdline/value_check.h>
#include <vesk/expected.h>
#include <vesk/text/decimal.h>
#include <vesk/text/escape.h>
#include "define/node_access.h"
#include "help/render.h"
#include "parse/rules.h"

namespace vesk::cmdline {

namespace detail {

namespace {

// More words than any system passes to a process (Linux allows about 2 MiB of them).
constexpr std::uint64_t kMaxWrittenCount = 1 << 20;

// A counted flag's value, or nothing when it is more than a line can hold.
vesk::expected<std::uint64_t, vesk::text::Error> count_of(const Emission& e) {
  return vesk::text::parse_decimal(e.words.front(), kMaxWrittenCount);
}

// Why the argument would refuse one of the words, if it would: the parser's own check,
// and the zero byte that no process argument can carry.
std::optional<Error> refusal(const Emission& e, const std::string& path) {
  for (const std::string& word : e.words) {
    if (word.find('\0') != std::string::npos) return Error::record_zero_byte(path, e.field);
    if (const ValueFault why = check_value(*e.arg, word); why != ValueFault::None)
      return Error::record_refused_value(path, e.field, why);
  }
  // A count is written as that many words: beyond a line's worth it has no line.
  if (e.arg->is_counted() && !e.words.empty() && !count_of(e))
    return Error::record_refused_value(path, e.field, ValueFault::TooLarge);
  return std::nullopt;
}

// `--name=value` keeps a value that begins with '-' or holds '=' in one piece; an
// argument with only a short name takes its value attached.
void write_option(const Emission& e, std::vector<std::string>& out) {
  const Arg& arg = *e.arg;
  const std::string name = arg.long_name().empty() ? std::string{'-', arg.short_name()}
                                                   : "--" + std::string(arg.long_name());
  if (arg.is_counted()) {
    out.insert(out.end(), count_of(e).value_or(0), name);  // refusal() has checked it
    return;
  }
  if (arg.is_negatable()) {
    out.push_back(e.words.front() == "true" ? name : "--no-" + std::string(arg.long_name()));
    return;
  }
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
  const Arg& arg = *e.arg;
  // The environment would give its own value where the line gives none.
  if (!arg.env().empty() || e.words.size() != 1) return false;
  if (arg.is_counted()) return e.words.front() == "0";
  if (arg.is_negatable())
    return e.words.front() == (arg.has_default() ? arg.default_value() : "false");
  return arg.has_default() && e.words.front() == arg.default_value();
}

// Whether the field puts a value on the line when written: a count of 0 is no words.
bool gives(const Emission& e) {
  return e.set && !(e.arg->is_counted() && e.words.size() == 1 && e.words.front() == "0");
}

Emission* field_of(std::vector<Emission>& fields, std::string_view id) {
  for (Emission& e : fields) {
    if (e.arg->id() == id) return &e;
  }
  return nullptr;
}

// Marks for writing what the relations and required groups need given, until nothing
// more is needed (a field written for one rule may need another given in turn).
std::optional<Error> write_what_rules_need(std::vector<Emission>& fields, Command cmd,
                                           const std::string& path) {
  for (bool changed = true; changed;) {
    changed = false;
    const auto write = [&](Emission& e) {
      changed = changed || !e.written;
      e.written = true;
    };
    for (Emission& e : fields) {
      if (!e.written) continue;
      for (const std::string_view id : e.arg->required_ids()) {
        Emission* other = field_of(fields, id);
        if (other == nullptr || !gives(*other))
          return Error::record_requirement_unset(path, e.field, id, false);
        write(*other);
      }
    }
    for (Emission& e : fields) {
      if (e.written || e.arg->required_unless_ids().empty()) continue;
      bool excused = false;
      for (const std::string_view id : e.arg->required_unless_ids()) {
        const Emission* other = field_of(fields, id);
        excused = excused || (other != nullptr && other->written);
      }
      if (excused) continue;
      if (gives(e)) {
        write(e);  // its default, which would not count
        continue;
      }
      Emission* other = nullptr;
      for (const std::string_view id : e.arg->required_unless_ids()) {
        Emission* candidate = field_of(fields, id);
        if (other == nullptr && candidate != nullptr && gives(*candidate)) other = candidate;
      }
      if (other == nullptr) {
        return Error::record_requirement_unset(path, e.field, *e.arg->required_unless_ids().begin(),
                                               true);
      }
      write(*other);
    }
    for (const ArgGroup& group : cmd.groups()) {
      if (!group.is_required()) continue;
      Emission* set = nullptr;
      bool written = false;
      for (const std::string_view id : group.args()) {
        Emission* member = field_of(fields, id);
        if (member == nullptr) continue;
        written = written || member->written;
        if (set == nullptr && gives(*member)) set = member;
      }
      if (written) continue;
      if (set == nullptr) return Error::record_group_unset(path, group.id());
      write(*set);
    }
  }
  return std::nullopt;
}

// The rule the line would break when read back, as the parser would find it, or none.
std::optional<Error> rule_breach(std::vector<Emission>& fields, Command cmd,
                                 const std::string& path) {
  const CommandNode* node = NodeAccess::node(cmd);
  std::vector<const Emission*> by_arg(node->arg_count, nullptr);
  for (const Emission& e : fields) by_arg[static_cast<std::size_t>(e.arg - node->args)] = &e;
  const auto held = [&](std::size_t i) {
    if (by_arg[i] != nullptr && by_arg[i]->written) return Held::Line;
    const Arg& arg = node->args[i];
    return arg.is_flag() || arg.has_default() ? Held::Default : Held::Nothing;
  };
  // An argument no field fills is named by its id.
  const auto name = [&](std::size_t i) {
    return by_arg[i] != nullptr ? by_arg[i]->field : node->args[i].id();
  };
  Breach breach = conflict_breach(node, held);
  if (!breach) breach = missing_breach(node, held);
  switch (breach.kind) {
    case Breach::Kind::None:
      return std::nullopt;
    case Breach::Kind::Conflict:
      return Error::record_conflict(path, name(breach.arg), name(breach.other_arg));
    case Breach::Kind::Required:
      return Error::record_required_unset(path, name(breach.arg));
    case Breach::Kind::Group:
      return Error::record_group_unset(path, breach.group->id());
    case Breach::Kind::Requires:
      return Error::record_requirement_unset(path, name(breach.arg), breach.other, false);
    case Breach::Kind::RequiredUnless:
      return Error::record_requirement_unset(path, name(breach.arg), breach.other, true);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Error> write_command(std::vector<Emission>& fields, Command cmd,
                                   const std::string& path, std::vector<std::string>& out) {
  for (const Emission& e : fields) {
    if (auto refused = refusal(e, path)) return refused;
    if (!e.set && e.arg->is_required()) return Error::record_required_unset(path, e.field);
  }
  // Positionals in their binding order.
  std::vector<Emission*> positionals;
  for (const Arg& arg : cmd.args()) {
    if (!arg.is_positional()) continue;
    for (Emission& e : fields) {
      if (e.arg == &arg) positionals.push_back(&e);
    }
  }
  for (Emission& e : fields) e.written = e.set && !defaulted(e);
  // What the rules need given, and the positionals before a written one (else it would
  // take their place), until neither asks for more.
  for (bool changed = true; changed;) {
    if (auto broken = write_what_rules_need(fields, cmd, path)) return broken;
    changed = false;
    std::size_t needed = 0;  // how many positionals are written
    for (std::size_t i = 0; i < positionals.size(); ++i) {
      if (positionals[i]->written) needed = i + 1;
    }
    for (std::size_t i = 0; i < needed; ++i) {
      if (positionals[i]->written) continue;
      if (!positionals[i]->set) {
        const auto later =
            std::find_if(positionals.begin() + static_cast<std::ptrdiff_t>(i), positionals.end(),
                         [](const Emission* e) { return e->written; });
        return Error::record_positional_gap(path, (*later)->field, positionals[i]->field);
      }
      positionals[i]->written = true;
      changed = true;
    }
  }
  if (auto broken = rule_breach(fields, cmd, path)) return broken;

  for (const Arg& arg : cmd.args()) {
    if (arg.is_positional()) continue;
    for (const Emission& e : fields) {
      if (e.arg == &arg && e.written) write_option(e, out);
    }
  }
  // A word that begins with '-' would be an option, and one that begins with '@' a
  // response file where the program reads them: "--" ends both.
  Command root = cmd;
  while (const std::optional<Command> up = root.parent()) root = *up;
  const bool at_files = root.has_response_files();
  const auto needs_dash = [&](const std::string& w) {
    return w.starts_with('-') || (at_files && w.size() > 1 && w.front() == '@');
  };
  const bool dash = std::any_of(positionals.begin(), positionals.end(), [&](const Emission* e) {
    return e->written && std::any_of(e->words.begin(), e->words.end(), needs_dash);
  });
  if (dash) out.emplace_back("--");
  for (const Emission* e : positionals) {
    if (e->written) out.insert(out.end(), e->words.begin(), e->words.end());
  }
  return std::nullopt;
}

}  // namespace detail

}  // namespace vesk::cmdline
