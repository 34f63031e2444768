// SPDX-License-Identifier: MIT
// File: cmdline/describe/description_diff.cpp
//
// Walks both trees side by side and judges each difference by one question: does a line
// that parsed before fail now, or mean something else? Commands are matched by name (or
// through an alias that keeps an old name), arguments by id (else long name, else short
// name), groups by id, aliases by name. Lists are merged so that what both trees have
// comes in the new order and what was removed comes where it stood.
//
// A description is read from a file and may be huge or hostile, so every lookup goes
// through a hash index: the work stays near linear in the size of the two trees.
#include <vesk/cmdline/description_diff.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <vesk/text/escape.h>

#include "describe/description_words.h"

namespace vesk::cmdline {
namespace {

using detail::action_name;
using detail::number_text;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

using Changes = std::vector<DescriptionChange>;
using Ids = std::vector<std::string>;

// A text from the description as shown in a change: each change is one line, so a line
// break, a control or a byte that is not UTF-8 is escaped.
std::string shown(std::string_view text) {
  return vesk::text::escaped(text, vesk::text::kTerminalSafe);
}

std::string quote(std::string_view text) {
  std::string out = "'";
  vesk::text::append_escaped(out, text, vesk::text::kTerminalSafe);
  out += '\'';
  return out;
}

// As a user types it: "--all", else "-a", else "<VALUE>" for a positional; escaped, as
// it stands unquoted in a subject. (Escaping again, inside quote(), changes nothing.)
std::string arg_name(const ArgDescription& arg) {
  if (!arg.long_name.empty()) return "--" + shown(arg.long_name);
  if (arg.short_name != '\0') return "-" + shown(std::string_view(&arg.short_name, 1));
  std::string name = arg.value_name;
  if (name.empty()) {
    name = arg.id;
    for (char& c : name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return "<" + shown(name) + ">";
}

std::string range_text(const ValueRange& range) {
  return number_text(range.min) + " to " + number_text(range.max);
}

// Every word `from` accepts, `to` accepts too. Not Path -> Text: a path may be any bytes,
// a text only UTF-8.
bool widens(std::string_view from, std::string_view to) {
  if (to == "Text") return from != "Path";
  return from == "U32" && (to == "U64" || to == "I64" || to == "F64");
}

// The distinct ids of a list, viewing the list's strings (which must outlive it).
using IdSet = std::unordered_set<std::string_view>;

IdSet set_of(const Ids& ids) {
  return IdSet(ids.begin(), ids.end());
}

bool contains(const IdSet& ids, std::string_view id) {
  return ids.find(id) != ids.end();
}

std::string joined(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out += separator;
    out += names[i];
  }
  return out;
}

// The order in which to report two matched lists: each new element in the new order, an
// old element without a match just after the old element that preceded it. Each entry
// is (old index or kNone, new index or kNone).
std::vector<std::pair<std::size_t, std::size_t>> merged(const std::vector<std::size_t>& new_to_old,
                                                        std::size_t old_count) {
  std::vector<bool> kept(old_count, false);
  for (std::size_t o : new_to_old) {
    if (o != kNone) kept[o] = true;
  }
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::size_t next_old = 0;
  for (std::size_t n = 0; n < new_to_old.size(); ++n) {
    const std::size_t o = new_to_old[n];
    if (o != kNone) {
      for (; next_old <= o; ++next_old) {
        if (!kept[next_old]) out.emplace_back(next_old, kNone);
      }
    }
    out.emplace_back(o, n);
  }
  for (; next_old < old_count; ++next_old) {
    if (!kept[next_old]) out.emplace_back(next_old, kNone);
  }
  return out;
}

// The new names of the matched elements in the old order and in the new order; empty
// when the orders agree. `include` picks which matched pairs take part.
template <class Include, class Name>
std::pair<std::vector<std::string>, std::vector<std::string>> reordering(
    const std::vector<std::size_t>& new_to_old, std::size_t old_count, Include include, Name name) {
  std::vector<std::size_t> old_to_new(old_count, kNone);
  for (std::size_t n = 0; n < new_to_old.size(); ++n) {
    if (new_to_old[n] != kNone) old_to_new[new_to_old[n]] = n;
  }
  std::vector<std::size_t> in_old_order;
  for (std::size_t n : old_to_new) {
    if (n != kNone && include(new_to_old[n], n)) in_old_order.push_back(n);
  }
  std::vector<std::size_t> in_new_order;
  for (std::size_t n = 0; n < new_to_old.size(); ++n) {
    if (new_to_old[n] != kNone && include(new_to_old[n], n)) in_new_order.push_back(n);
  }
  if (in_old_order == in_new_order) return {};
  std::pair<std::vector<std::string>, std::vector<std::string>> out;
  for (std::size_t n : in_old_order) out.first.push_back(name(n));
  for (std::size_t n : in_new_order) out.second.push_back(name(n));
  return out;
}

// Positions by key, each key's positions in the order they were added. first() hands out
// the earliest position that `free` still accepts and drops for good those it refuses
// (once refused, a position stays refused), so all the calls together are linear.
class Queues {
 public:
  void add(std::string_view key, std::size_t position) {
    queues_[key].positions.push_back(position);
  }

  template <class Free>
  std::size_t first(std::string_view key, Free free) {
    const auto it = queues_.find(key);
    if (it == queues_.end()) return kNone;
    Queue& q = it->second;
    while (q.next < q.positions.size() && !free(q.positions[q.next])) ++q.next;
    return q.next < q.positions.size() ? q.positions[q.next] : kNone;
  }

 private:
  struct Queue {
    std::vector<std::size_t> positions;
    std::size_t next = 0;
  };
  std::unordered_map<std::string_view, Queue> queues_;
};

// The first position of each key.
template <class T, class Key>
std::unordered_map<std::string_view, std::size_t> first_positions(const std::vector<T>& items,
                                                                  Key key) {
  std::unordered_map<std::string_view, std::size_t> out;
  out.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) out.emplace(key(items[i]), i);
  return out;
}

std::size_t find_in(const std::unordered_map<std::string_view, std::size_t>& index,
                    std::string_view key) {
  const auto it = index.find(key);
  return it == index.end() ? kNone : it->second;
}

// Each new element matched with the first old element of the same key that no earlier
// new element took; kNone where there is none.
template <class T, class Key>
std::vector<std::size_t> matched_by_key(const std::vector<T>& olds, const std::vector<T>& news,
                                        Key key) {
  Queues by_key;
  for (std::size_t o = 0; o < olds.size(); ++o) by_key.add(key(olds[o]), o);
  std::vector<bool> taken(olds.size(), false);
  std::vector<std::size_t> new_to_old(news.size(), kNone);
  for (std::size_t n = 0; n < news.size(); ++n) {
    const std::size_t o = by_key.first(key(news[n]), [&](std::size_t i) { return !taken[i]; });
    if (o == kNone) continue;
    taken[o] = true;
    new_to_old[n] = o;
  }
  return new_to_old;
}

std::string_view short_key(const ArgDescription& arg) {
  return std::string_view(&arg.short_name, 1);
}

// The arguments of one command in both trees, matched.
class ArgMatch {
 public:
  ArgMatch(const CommandDescription& before, const CommandDescription& after)
      : a_(before.args),
        b_(after.args),
        new_to_old_(after.args.size(), kNone),
        old_to_new_(before.args.size(), kNone) {
    const auto id = [](const ArgDescription& arg) -> std::string_view { return arg.id; };
    old_first_ = first_positions(a_, id);
    new_first_ = first_positions(b_, id);
    new_to_old_ = matched_by_key(a_, b_, id);
    for (std::size_t n = 0; n < b_.size(); ++n) {
      if (new_to_old_[n] != kNone) old_to_new_[new_to_old_[n]] = n;
    }
    // An argument whose id is gone is the new argument with its long name (else its
    // short name) among those whose id is new: a changed id alone keeps the line working.
    // Those are never matched by id, so only the search below takes them.
    Queues by_long;
    Queues by_short;
    for (std::size_t n = 0; n < b_.size(); ++n) {
      if (find_in(old_first_, b_[n].id) != kNone) continue;
      if (!b_[n].long_name.empty()) by_long.add(b_[n].long_name, n);
      if (b_[n].short_name != '\0') by_short.add(short_key(b_[n]), n);
    }
    const auto unmatched = [&](std::size_t n) { return new_to_old_[n] == kNone; };
    for (std::size_t o = 0; o < a_.size(); ++o) {
      if (old_to_new_[o] != kNone || new_index(a_[o].id) != kNone) continue;
      std::size_t n = kNone;
      if (!a_[o].long_name.empty()) n = by_long.first(a_[o].long_name, unmatched);
      if (n == kNone && a_[o].short_name != '\0') n = by_short.first(short_key(a_[o]), unmatched);
      if (n != kNone) link(o, n);
    }
  }

  const std::vector<std::size_t>& new_to_old() const { return new_to_old_; }

  // The id in the new tree of what `old_id` named (itself when it has no match).
  std::string mapped(std::string_view old_id) const {
    const std::size_t o = find_in(old_first_, old_id);
    if (o != kNone && old_to_new_[o] != kNone) return b_[old_to_new_[o]].id;
    return std::string(old_id);
  }
  Ids mapped(const Ids& old_ids) const {
    Ids out;
    out.reserve(old_ids.size());
    for (const std::string& id : old_ids) out.push_back(mapped(id));
    return out;
  }

  // Whether the new id names an argument the old tree had too.
  bool existed(std::string_view new_id) const {
    const std::size_t n = new_index(new_id);
    return n != kNone && new_to_old_[n] != kNone;
  }

  // A new id quoted as a user types it; an id of the old tree only is named as it was.
  std::string ref(std::string_view new_id) const {
    const std::size_t n = new_index(new_id);
    if (n != kNone) return quote(arg_name(b_[n]));
    const std::size_t o = find_in(old_first_, new_id);
    if (o != kNone) return quote(arg_name(a_[o]));
    return quote(new_id);
  }

 private:
  void link(std::size_t o, std::size_t n) {
    old_to_new_[o] = n;
    new_to_old_[n] = o;
  }
  std::size_t new_index(std::string_view id) const { return find_in(new_first_, id); }

  const std::vector<ArgDescription>& a_;
  const std::vector<ArgDescription>& b_;
  std::vector<std::size_t> new_to_old_;
  std::vector<std::size_t> old_to_new_;
  std::unordered_map<std::string_view, std::size_t> old_first_;
  std::unordered_map<std::string_view, std::size_t> new_first_;
};

using Pair = std::pair<std::string, std::string>;

Pair unordered(std::string x, std::string y) {
  if (y < x) std::swap(x, y);
  return {std::move(x), std::move(y)};
}

// The changes of one subject (an argument, or the command itself) of one command.
class Report {
 public:
  Report(Changes& changes, const std::string& command, std::string subject)
      : changes_(changes), command_(command), subject_(std::move(subject)) {}

  void breaking(std::string message) { add(ChangeKind::Breaking, std::move(message)); }
  void compatible(std::string message) { add(ChangeKind::Compatible, std::move(message)); }
  void metadata(std::string message) { add(ChangeKind::Metadata, std::move(message)); }
  // A yes/no attribute turned on (counted as `on_kind`) or off (counted the other way).
  void toggle(bool before, bool after, ChangeKind on_kind, std::string on, std::string off) {
    if (before == after) return;
    if (after) return add(on_kind, std::move(on));
    const ChangeKind off_kind = on_kind == ChangeKind::Breaking     ? ChangeKind::Compatible
                                : on_kind == ChangeKind::Compatible ? ChangeKind::Breaking
                                                                    : ChangeKind::Metadata;
    add(off_kind, std::move(off));
  }

 private:
  void add(ChangeKind kind, std::string message) {
    changes_.push_back({kind, command_, subject_, std::move(message)});
  }
  Changes& changes_;
  const std::string& command_;
  std::string subject_;
};

class Differ {
 public:
  Changes changes;

  void run(const Description& before, const Description& after) {
    const std::string path = shown(after.root.name);
    if (before.schema != after.schema) {
      add(ChangeKind::Metadata, path, "",
          "schema changed from " + quote(std::to_string(before.schema)) + " to " +
              quote(std::to_string(after.schema)));
    }
    if (before.root.name != after.root.name) {
      add(ChangeKind::Metadata, path, "",
          "name changed from " + quote(before.root.name) + " to " + quote(after.root.name));
    }
    command(before.root, after.root, path, nullptr, "");
    // Every difference above has a change of its own; this only guards that promise.
    if (changes.empty() && !(before == after)) add(ChangeKind::Metadata, path, "", "changed");
  }

 private:
  void add(ChangeKind kind, const std::string& command, std::string subject, std::string message) {
    changes.push_back({kind, command, std::move(subject), std::move(message)});
  }

  // `old_parent`: the old tree's parent of `a`, whose positionals a new name could take
  // words from. `kept_alias`: the old name that `b` keeps as an alias after a rename.
  void command(const CommandDescription& a, const CommandDescription& b, const std::string& path,
               const CommandDescription* old_parent, std::string_view kept_alias) {
    own(a, b, path);
    aliases(a, b, path, old_parent, kept_alias);
    const ArgMatch match(a, b);
    args(a, b, path, match);
    groups(a, b, path, match);
    subcommands(a, b, path);
  }

  void own(const CommandDescription& a, const CommandDescription& b, const std::string& path) {
    Report r(changes, path, "");
    if (a.about != b.about) r.metadata("about text changed");
    if (a.version != b.version) {
      if (a.version.empty()) {
        r.compatible("version added");
      } else if (b.version.empty()) {
        r.breaking("version removed");
      } else {
        r.metadata("version changed from " + quote(a.version) + " to " + quote(b.version));
      }
    }
    r.toggle(a.hidden, b.hidden, ChangeKind::Metadata, "now hidden", "no longer hidden");
    r.toggle(a.subcommand_required, b.subcommand_required, ChangeKind::Breaking,
             "subcommand now required", "subcommand no longer required");
    r.toggle(a.help_on_empty, b.help_on_empty, ChangeKind::Breaking,
             "now shows help when given nothing", "no longer shows help when given nothing");
    // Either way a word that begins with '@' changes meaning.
    if (a.response_files != b.response_files) {
      r.breaking(b.response_files ? "response files turned on" : "response files turned off");
    }
  }

  static const ArgDescription* first_positional(const CommandDescription* command) {
    if (command == nullptr) return nullptr;
    for (const ArgDescription& arg : command->args) {
      if (arg.is_positional()) return &arg;
    }
    return nullptr;
  }

  // A new subcommand or alias name is a word that used to fill the first positional of
  // the command above it ("tool build" where "build" was a <FILE>): that line changes
  // meaning. Empty when the word is new to the line. `positional`: first_positional() of
  // the old parent.
  static std::string shadowed(const ArgDescription* positional, std::string_view word) {
    if (positional == nullptr) return "";
    return "added (the word " + quote(word) + " no longer fills " + quote(arg_name(*positional)) +
           ")";
  }

  void aliases(const CommandDescription& a, const CommandDescription& b, const std::string& path,
               const CommandDescription* old_parent, std::string_view kept_alias) {
    const std::vector<std::size_t> new_to_old = matched_by_key(
        a.aliases, b.aliases,
        [](const AliasDescription& alias) -> std::string_view { return alias.name; });
    const ArgDescription* positional = first_positional(old_parent);
    const auto order = reordering(
        new_to_old, a.aliases.size(), [](std::size_t, std::size_t) { return true; },
        [&](std::size_t n) { return shown(b.aliases[n].name); });
    if (!order.first.empty()) {
      add(ChangeKind::Metadata, path, "",
          "aliases reordered: " + joined(order.first, " ") + " -> " + joined(order.second, " "));
    }
    for (const auto& [o, n] : merged(new_to_old, a.aliases.size())) {
      if (n == kNone) {
        add(ChangeKind::Breaking, path, "alias " + quote(a.aliases[o].name), "removed");
        continue;
      }
      const AliasDescription& alias = b.aliases[n];
      const std::string subject = "alias " + quote(alias.name);
      if (o == kNone) {
        // The rename reported above the command explains the alias it keeps.
        if (alias.name == kept_alias) continue;
        std::string message = shadowed(positional, alias.name);
        if (message.empty()) {
          add(ChangeKind::Compatible, path, subject, "added");
        } else {
          add(ChangeKind::Breaking, path, subject, std::move(message));
        }
      } else if (a.aliases[o].hidden != alias.hidden) {
        add(ChangeKind::Metadata, path, subject, alias.hidden ? "now hidden" : "no longer hidden");
      }
    }
  }

  void args(const CommandDescription& a, const CommandDescription& b, const std::string& path,
            const ArgMatch& match) {
    const std::vector<std::size_t>& new_to_old = match.new_to_old();
    const auto positional_in_both = [&](std::size_t o, std::size_t n) {
      return a.args[o].is_positional() && b.args[n].is_positional();
    };
    const auto option_in_both = [&](std::size_t o, std::size_t n) {
      return !a.args[o].is_positional() && !b.args[n].is_positional();
    };
    const auto name = [&](std::size_t n) { return arg_name(b.args[n]); };
    const auto positionals = reordering(new_to_old, a.args.size(), positional_in_both, name);
    if (!positionals.first.empty()) {
      add(ChangeKind::Breaking, path, "",
          "positionals reordered: " + joined(positionals.first, " ") + " -> " +
              joined(positionals.second, " "));
    }
    const auto options = reordering(new_to_old, a.args.size(), option_in_both, name);
    if (!options.first.empty()) {
      add(ChangeKind::Metadata, path, "",
          "options reordered: " + joined(options.first, " ") + " -> " +
              joined(options.second, " "));
    }

    // Conflicts hold both ways, so a pair counts whichever side states it.
    Pairs pairs;
    for (const ArgDescription& arg : a.args) {
      for (const std::string& other : arg.conflicts_with) {
        pairs.before.insert(unordered(match.mapped(arg.id), match.mapped(other)));
      }
    }
    for (const ArgDescription& arg : b.args) {
      for (const std::string& other : arg.conflicts_with) {
        pairs.after.insert(unordered(arg.id, other));
      }
    }

    // For each new position, the next new positional the old tree had too.
    std::vector<std::size_t> next_kept_positional(b.args.size(), kNone);
    for (std::size_t n = b.args.size(); n-- > 1;) {
      const std::size_t o = new_to_old[n];
      const bool kept = o != kNone && a.args[o].is_positional() && b.args[n].is_positional();
      next_kept_positional[n - 1] = kept ? n : next_kept_positional[n];
    }

    for (const auto& [o, n] : merged(new_to_old, a.args.size())) {
      if (n == kNone) {
        add(ChangeKind::Breaking, path, arg_name(a.args[o]), "removed");
      } else if (o == kNone) {
        added_arg(b.args[n], next_kept_positional[n], b, path, match);
      } else {
        arg(a.args[o], b.args[n], path, match, pairs);
      }
    }
  }

  struct Pairs {
    std::set<Pair> before;
    std::set<Pair> after;
  };

  // `next_kept`: the position in `b` of the next positional that the old tree had too.
  void added_arg(const ArgDescription& arg, std::size_t next_kept, const CommandDescription& b,
                 const std::string& path, const ArgMatch& match) {
    bool breaking = false;
    std::string message = "added";
    if (arg.required) {
      breaking = true;
      message += " (required)";
    } else if (!arg.required_unless.empty()) {
      breaking = true;
      std::vector<std::string> names;
      for (const std::string& id : arg.required_unless) names.push_back(match.ref(id));
      message += " (required unless " + joined(names, " or ") + " is given)";
    }
    // A new positional before one that was there takes the words meant for it.
    if (arg.is_positional() && next_kept != kNone) {
      breaking = true;
      message += " before " + quote(arg_name(b.args[next_kept]));
    }
    add(breaking ? ChangeKind::Breaking : ChangeKind::Compatible, path, arg_name(arg),
        std::move(message));
  }

  void arg(const ArgDescription& a, const ArgDescription& b, const std::string& path,
           const ArgMatch& match, const Pairs& pairs) {
    const std::size_t mark = changes.size();
    Report r(changes, path, arg_name(b));

    if (a.id != b.id) r.metadata("id changed from " + quote(a.id) + " to " + quote(b.id));
    if (a.is_positional() != b.is_positional()) {
      // The names it gained or lost are part of this one change.
      r.breaking(b.is_positional() ? "now positional" : "now an option");
    } else {
      names(a, b, r);
    }
    if (a.value_name != b.value_name) {
      r.metadata("value name changed from " + quote(a.value_name) + " to " + quote(b.value_name));
    }
    // A flag has the type of its action: a changed action explains the changed type.
    const bool flag_changed = a.action != b.action && (a.is_flag() || b.is_flag());
    if (a.type != b.type && !flag_changed) {
      if (widens(a.type, b.type)) {
        r.compatible("type widened from " + quote(a.type) + " to " + quote(b.type));
      } else {
        r.breaking("type changed from " + quote(a.type) + " to " + quote(b.type));
      }
    }
    if (a.action != b.action) {
      std::string message = "action changed from " + quote(action_name(a.action)) + " to " +
                            quote(action_name(b.action));
      const bool widened = (a.action == ArgAction::Set && b.action == ArgAction::Append) ||
                           (a.action == ArgAction::SetTrue && b.action == ArgAction::Count);
      if (widened) {
        r.compatible(std::move(message));
      } else {
        r.breaking(std::move(message));
      }
    }
    if (a.default_value != b.default_value) {
      if (!a.default_value) {
        r.breaking("default " + quote(*b.default_value) + " added");
      } else if (!b.default_value) {
        r.breaking("default " + quote(*a.default_value) + " removed");
      } else {
        r.breaking("default changed from " + quote(*a.default_value) + " to " +
                   quote(*b.default_value));
      }
    }
    possible_values(a.possible_values, b.possible_values, r);
    r.toggle(a.required, b.required, ChangeKind::Breaking, "now required", "no longer required");
    r.toggle(a.one_or_more, b.one_or_more, ChangeKind::Breaking, "now needs at least one value",
             "no longer needs at least one value");
    // Either way the words after it bind differently.
    if (a.trailing != b.trailing) {
      r.breaking(b.trailing ? "now takes every later word" : "no longer takes every later word");
    }
    r.toggle(a.negatable, b.negatable, ChangeKind::Compatible, "now negatable",
             "no longer negatable");
    // A line that gives it after a subcommand is refused once it is no longer global.
    r.toggle(a.global, b.global, ChangeKind::Compatible, "now global", "no longer global");
    conflicts(a, b, match, pairs, r);
    relations(a, b, match, r);
    if (a.env != b.env) {
      if (a.env.empty()) {
        r.compatible("env variable " + quote(b.env) + " added");
      } else if (b.env.empty()) {
        r.breaking("env variable " + quote(a.env) + " removed");
      } else {
        r.breaking("env variable changed from " + quote(a.env) + " to " + quote(b.env));
      }
    }
    r.toggle(a.hide_env_value, b.hide_env_value, ChangeKind::Metadata, "env value now hidden",
             "env value no longer hidden");
    if (a.range != b.range) {
      if (!a.range) {
        r.breaking("range " + quote(range_text(*b.range)) + " added");
      } else if (!b.range) {
        r.compatible("range " + quote(range_text(*a.range)) + " removed");
      } else {
        std::string span =
            " from " + quote(range_text(*a.range)) + " to " + quote(range_text(*b.range));
        if (b.range->min > a.range->min || b.range->max < a.range->max) {
          r.breaking("range narrowed" + span);
        } else {
          r.compatible("range widened" + span);
        }
      }
    }
    if (a.help != b.help) r.metadata("help text changed");

    // What other arguments' new ids explain is no change of this one.
    if (changes.size() == mark) {
      ArgDescription seen = a;
      seen.conflicts_with = match.mapped(a.conflicts_with);
      seen.requires_args = match.mapped(a.requires_args);
      seen.required_unless = match.mapped(a.required_unless);
      if (!(seen == b)) r.metadata("changed");
    }
  }

  static void names(const ArgDescription& a, const ArgDescription& b, Report& r) {
    if (a.long_name != b.long_name) {
      const std::string before = "--" + a.long_name;
      const std::string after = "--" + b.long_name;
      if (a.long_name.empty()) {
        r.compatible("long name " + quote(after) + " added");
      } else if (b.long_name.empty()) {
        r.breaking("long name " + quote(before) + " removed");
      } else {
        r.breaking("long name changed from " + quote(before) + " to " + quote(after));
      }
    }
    if (a.short_name != b.short_name) {
      const std::string before = std::string("-") + a.short_name;
      const std::string after = std::string("-") + b.short_name;
      if (a.short_name == '\0') {
        r.compatible("short name " + quote(after) + " added");
      } else if (b.short_name == '\0') {
        r.breaking("short name " + quote(before) + " removed");
      } else {
        r.breaking("short name changed from " + quote(before) + " to " + quote(after));
      }
    }
  }

  static void possible_values(const Ids& a, const Ids& b, Report& r) {
    if (a == b) return;
    // No list means any value.
    if (a.empty()) {
      std::vector<std::string> quoted;
      for (const std::string& value : b) quoted.push_back(quote(value));
      r.breaking("now limited to the possible values " + joined(quoted, ", "));
      return;
    }
    if (b.empty()) {
      r.compatible("no longer limited to possible values");
      return;
    }
    const IdSet in_a = set_of(a);
    const IdSet in_b = set_of(b);
    if (in_a == in_b) {
      r.metadata("possible values reordered");
      return;
    }
    for (const std::string& value : a) {
      if (!contains(in_b, value)) r.breaking("possible value " + quote(value) + " removed");
    }
    for (const std::string& value : b) {
      if (!contains(in_a, value)) r.compatible("possible value " + quote(value) + " added");
    }
  }

  static void conflicts(const ArgDescription& a, const ArgDescription& b, const ArgMatch& match,
                        const Pairs& pairs, Report& r) {
    const Ids before = match.mapped(a.conflicts_with);
    const Ids& after = b.conflicts_with;
    if (before == after) return;
    const IdSet in_before = set_of(before);
    const IdSet in_after = set_of(after);
    if (in_before == in_after) {
      r.metadata("conflicts reordered");
      return;
    }
    for (const std::string& other : after) {
      if (contains(in_before, other)) continue;
      const std::string name = match.ref(other);
      if (pairs.before.count(unordered(b.id, other)) != 0) {
        r.metadata("conflict with " + name + " now stated here");
      } else if (match.existed(other)) {
        r.breaking("now conflicts with " + name);
      } else {
        // No earlier line could give the new argument.
        r.compatible("now conflicts with " + name);
      }
    }
    for (const std::string& other : before) {
      if (contains(in_after, other)) continue;
      const std::string name = match.ref(other);
      if (pairs.after.count(unordered(b.id, other)) != 0) {
        r.metadata("conflict with " + name + " no longer stated here");
      } else {
        r.compatible("no longer conflicts with " + name);
      }
    }
  }

  static void relations(const ArgDescription& a, const ArgDescription& b, const ArgMatch& match,
                        Report& r) {
    const Ids requires_before = match.mapped(a.requires_args);
    if (requires_before != b.requires_args) {
      const IdSet in_before = set_of(requires_before);
      const IdSet in_after = set_of(b.requires_args);
      if (in_before == in_after) {
        r.metadata("requirements reordered");
      } else {
        for (const std::string& other : b.requires_args) {
          if (!contains(in_before, other)) r.breaking("now requires " + match.ref(other));
        }
        for (const std::string& other : requires_before) {
          if (!contains(in_after, other)) r.compatible("no longer requires " + match.ref(other));
        }
      }
    }

    const Ids unless_before = match.mapped(a.required_unless);
    const Ids& unless_after = b.required_unless;
    if (unless_before == unless_after) return;
    const IdSet in_before = set_of(unless_before);
    const IdSet in_after = set_of(unless_after);
    if (in_before == in_after) {
      r.metadata("required-unless list reordered");
      return;
    }
    // Each listed argument excuses it: one more excuse relaxes, one fewer tightens, and
    // the first one makes an optional argument required otherwise.
    for (const std::string& other : unless_after) {
      if (contains(in_before, other)) continue;
      const std::string name = match.ref(other);
      if (unless_before.empty() && !a.required) {
        r.breaking("now required unless " + name + " is given");
      } else {
        r.compatible("no longer required when " + name + " is given");
      }
    }
    for (const std::string& other : unless_before) {
      if (contains(in_after, other)) continue;
      const std::string name = match.ref(other);
      if (unless_after.empty() && !b.required) {
        r.compatible("no longer required unless " + name + " is given");
      } else {
        r.breaking("now required even when " + name + " is given");
      }
    }
  }

  void groups(const CommandDescription& a, const CommandDescription& b, const std::string& path,
              const ArgMatch& match) {
    const std::vector<std::size_t> new_to_old =
        matched_by_key(a.groups, b.groups,
                       [](const GroupDescription& group) -> std::string_view { return group.id; });
    const auto order = reordering(
        new_to_old, a.groups.size(), [](std::size_t, std::size_t) { return true; },
        [&](std::size_t n) { return shown(b.groups[n].id); });
    if (!order.first.empty()) {
      add(ChangeKind::Metadata, path, "",
          "groups reordered: " + joined(order.first, " ") + " -> " + joined(order.second, " "));
    }
    for (const auto& [o, n] : merged(new_to_old, a.groups.size())) {
      if (n == kNone) {
        // Whatever it ruled out or demanded is allowed now.
        add(ChangeKind::Compatible, path, "group " + quote(a.groups[o].id), "removed");
      } else if (o == kNone) {
        added_group(b.groups[n], path, match);
      } else {
        group(a.groups[o], b.groups[n], path, match);
      }
    }
  }

  void added_group(const GroupDescription& g, const std::string& path, const ArgMatch& match) {
    const bool one_of = !g.multiple && g.args.size() > 1;
    // Only two members that earlier lines could give can clash.
    std::size_t old_members = 0;
    for (const std::string& id : g.args) {
      if (match.existed(id)) ++old_members;
    }
    std::vector<std::string> rules;
    if (g.required) rules.emplace_back("required");
    if (one_of) rules.emplace_back("at most one member");
    std::string message = "added";
    if (!rules.empty()) message += " (" + joined(rules, ", ") + ")";
    const bool breaking = g.required || (one_of && old_members > 1);
    add(breaking ? ChangeKind::Breaking : ChangeKind::Compatible, path, "group " + quote(g.id),
        std::move(message));
  }

  void group(const GroupDescription& a, const GroupDescription& b, const std::string& path,
             const ArgMatch& match) {
    const std::string subject = "group " + quote(b.id);
    const Ids before = match.mapped(a.args);
    if (before != b.args) members(a, b, before, path, subject, match);
    Report r(changes, path, subject);
    r.toggle(a.multiple, b.multiple, ChangeKind::Compatible, "now allows several members",
             "now allows at most one member");
    r.toggle(a.required, b.required, ChangeKind::Breaking, "now required", "no longer required");
  }

  // `before`: the old members under their new ids.
  void members(const GroupDescription& a, const GroupDescription& b, const Ids& before,
               const std::string& path, const std::string& subject, const ArgMatch& match) {
    const IdSet in_before = set_of(before);
    const IdSet in_after = set_of(b.args);
    if (in_before == in_after) {
      add(ChangeKind::Metadata, path, subject, "members reordered");
      return;
    }
    const bool one_of = !b.multiple && b.args.size() > 1;
    for (const std::string& id : b.args) {
      if (contains(in_before, id)) continue;
      // One more way to meet "required"; a clash only for an argument lines could give.
      const bool breaking = one_of && match.existed(id);
      add(breaking ? ChangeKind::Breaking : ChangeKind::Compatible, path, subject,
          "member " + match.ref(id) + " added");
    }
    for (const std::string& id : before) {
      if (contains(in_after, id)) continue;
      // A line that gave only this member no longer meets "required".
      const bool breaking = a.required && b.required;
      add(breaking ? ChangeKind::Breaking : ChangeKind::Compatible, path, subject,
          "member " + match.ref(id) + " removed");
    }
  }

  void subcommands(const CommandDescription& a, const CommandDescription& b,
                   const std::string& path) {
    const std::vector<CommandDescription>& olds = a.subcommands;
    const std::vector<CommandDescription>& news = b.subcommands;
    std::vector<std::size_t> new_to_old = matched_by_key(
        olds, news, [](const CommandDescription& c) -> std::string_view { return c.name; });
    std::vector<bool> taken(olds.size(), false);
    for (const std::size_t o : new_to_old) {
      if (o != kNone) taken[o] = true;
    }
    // A command that is gone, whose name a new command keeps as an alias, was renamed:
    // every line that named it still reaches it. The first such command not yet taken.
    Queues by_alias;
    for (std::size_t n = 0; n < news.size(); ++n) {
      if (new_to_old[n] != kNone) continue;
      for (const AliasDescription& alias : news[n].aliases) by_alias.add(alias.name, n);
    }
    std::vector<bool> renamed(news.size(), false);
    for (std::size_t o = 0; o < olds.size(); ++o) {
      if (taken[o]) continue;
      const std::size_t n =
          by_alias.first(olds[o].name, [&](std::size_t i) { return new_to_old[i] == kNone; });
      if (n == kNone) continue;
      new_to_old[n] = o;
      renamed[n] = true;
    }
    const ArgDescription* positional = first_positional(&a);
    const auto order = reordering(
        new_to_old, olds.size(), [](std::size_t, std::size_t) { return true; },
        [&](std::size_t n) { return shown(news[n].name); });
    if (!order.first.empty()) {
      add(ChangeKind::Metadata, path, "",
          "subcommands reordered: " + joined(order.first, " ") + " -> " +
              joined(order.second, " "));
    }
    for (const auto& [o, n] : merged(new_to_old, olds.size())) {
      if (n == kNone) {
        add(ChangeKind::Breaking, path, "subcommand " + quote(olds[o].name), "removed");
        continue;
      }
      const CommandDescription& child = news[n];
      const std::string child_path =
          path.empty() ? shown(child.name) : path + " " + shown(child.name);
      if (o == kNone) {
        std::string message = shadowed(positional, child.name);
        if (message.empty()) {
          add(ChangeKind::Compatible, path, "subcommand " + quote(child.name), "added");
        } else {
          add(ChangeKind::Breaking, path, "subcommand " + quote(child.name), std::move(message));
        }
      } else if (renamed[n]) {
        add(ChangeKind::Compatible, path, "subcommand " + quote(olds[o].name),
            "renamed to " + quote(child.name) + "; the old name is kept as an alias");
        command(olds[o], child, child_path, &a, olds[o].name);
      } else {
        command(olds[o], child, child_path, &a, "");
      }
    }
  }
};

}  // namespace

std::string_view to_string(ChangeKind kind) noexcept {
  switch (kind) {
    case ChangeKind::Breaking:
      return "breaking";
    case ChangeKind::Compatible:
      return "compatible";
    case ChangeKind::Metadata:
      return "metadata";
  }
  return "metadata";
}

vesk::expected<std::vector<DescriptionChange>, Error> diff_descriptions(
    const Description& before, const Description& after) noexcept {
  try {
    Differ differ;
    differ.run(before, after);
    return std::move(differ.changes);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

bool has_breaking(std::span<const DescriptionChange> changes) noexcept {
  for (const DescriptionChange& change : changes) {
    if (change.kind == ChangeKind::Breaking) return true;
  }
  return false;
}

}  // namespace vesk::cmdline
