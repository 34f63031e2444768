// SPDX-License-Identifier: MIT
// File: cmdline/define/check.cpp
//
// Definition checks. Each rule is checked per command, then the walk recurses, so one
// broken tree reports every defect it has, each with the path of its command.
#include <vesk/cmdline/check.h>

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "define/node_access.h"
#include "help/render.h"
#include "parse/rules.h"
#include "parse/value_conversion.h"
#include "parse/words.h"

namespace vesk::cmdline {
namespace {

// Gathers the defects of one command tree. check() runs the rule methods on a node and then on its
// children; each rule adds what it finds through report(), and take() hands over the whole list
// when the walk is done. No rule stops at its first finding or returns a verdict, so later rules
// also run on nodes that earlier ones have already reported.
class Checker {
 public:
  // Keeps only a view of `bin`, so the text behind it must outlive the checker: report() reads it
  // for each defect.
  explicit Checker(std::string_view bin) : bin_(bin) {}

  void check(const detail::CommandNode* node);
  // Moves the list out and leaves the checker empty, so it is called once, after check() has
  // returned.
  std::vector<Error> take() { return std::move(defects_); }

 private:
  // The path is worked out from the node at the moment of the report, so rules pass the node they
  // are looking at, not the root.
  void report(const detail::CommandNode* node, std::string message) {
    defects_.push_back(
        Error::definition_defect(detail::command_path(node, bin_), std::move(message)));
  }
  void check_subcommand_names(const detail::CommandNode* node);
  void check_arg_names(const detail::CommandNode* node);
  void check_positionals(const detail::CommandNode* node);
  void check_values(const detail::CommandNode* node);
  void check_references(const detail::CommandNode* node);
  void check_extras(const detail::CommandNode* node);
  void check_groups(const detail::CommandNode* node);
  void check_refusals(const detail::CommandNode* node);

  std::string_view bin_;
  std::vector<Error> defects_;
};

// An index below arg_count counts as found; any other result means that the node does not know the
// id.
bool defines_id(const detail::CommandNode* node, std::string_view id) {
  return detail::arg_index_of(node, id) < node->arg_count;
}

// Reports come out in tree order: a command's own defects, rule by rule, then those of each child
// in list order. The recursion goes as deep as the subcommands are nested.
void Checker::check(const detail::CommandNode* node) {
  check_subcommand_names(node);
  check_arg_names(node);
  check_positionals(node);
  check_values(node);
  check_references(node);
  check_extras(node);
  check_groups(node);
  check_refusals(node);
  for (const detail::CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling)
    check(c);
}

void Checker::check_subcommand_names(const detail::CommandNode* node) {
  // The name "help" is held back only where there are subcommands to clash with it.
  if (node->first_child == nullptr) return;
  // The built-in help subcommand takes the first place, so a user "help" is reported.
  std::vector<std::string_view> seen{"help"};
  // Names and aliases share one list, so an alias that equals a sibling's name is caught too. With
  // "add" and then "remove" aliased "add", the report is "duplicate subcommand alias 'add'". The
  // return leaves only the lambda, so the walk goes on, and a name used three times gives two
  // reports.
  auto claim = [&](std::string_view name, std::string_view what) {
    for (std::string_view s : seen) {
      if (s == name) {
        report(node, "duplicate subcommand " + std::string(what) + " '" + std::string(name) + "'");
        return;
      }
    }
    seen.push_back(name);
  };
  for (const detail::CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    claim(c->name, "name");
    for (const detail::AliasNode* a = c->first_alias; a != nullptr; a = a->next)
      claim(a->name, "alias");
  }
}

void Checker::check_arg_names(const detail::CommandNode* node) {
  // Ids, long names and short names are three separate spaces: an argument may have the id
  // "output" and the long name "output" without a clash.
  std::vector<std::string_view> ids;
  std::vector<std::string_view> longs{"help"};
  std::vector<char> shorts{'h'};
  // "--version" and "-V" are taken only on a command that has a version text; elsewhere an
  // argument may use them.
  if (!node->version.empty()) {
    longs.push_back("version");
    shorts.push_back('V');
  }
  auto seen_in = [](const auto& list, const auto& value) {
    for (const auto& v : list) {
      if (v == value) return true;
    }
    return false;
  };
  for (const Arg& arg : node->arg_list()) {
    if (seen_in(ids, arg.id()))
      report(node, "duplicate argument id '" + std::string(arg.id()) + "'");
    else
      ids.push_back(arg.id());
    // An empty long name, like '\0' for the short one below, means there is none. Without these
    // tests, two positionals would clash over the missing name.
    if (!arg.long_name().empty()) {
      if (seen_in(longs, arg.long_name())) {
        report(node, "duplicate long name '--" + std::string(arg.long_name()) + "'");
      } else {
        longs.push_back(arg.long_name());
      }
    }
    if (arg.short_name() != '\0') {
      if (seen_in(shorts, arg.short_name())) {
        report(node, std::string("duplicate short name '-") + arg.short_name() + "'");
      } else {
        shorts.push_back(arg.short_name());
      }
    }
  }
}

void Checker::check_positionals(const detail::CommandNode* node) {
  // optional_before stays at the first optional positional, while list_before is the latest list
  // not yet reported. Both depend on the arguments being visited in definition order.
  const Arg* optional_before = nullptr;
  const Arg* list_before = nullptr;
  for (const Arg& arg : node->arg_list()) {
    // Options may stand anywhere between positionals; they leave both pointers as they are.
    if (!arg.is_positional()) {
      if (arg.is_trailing())
        report(node, "option '" + std::string(arg.id()) + "' is marked trailing");
      continue;
    }
    // A word after a subcommand fills that subcommand's positionals.
    if (arg.is_global())
      report(node, "positional '" + std::string(arg.id()) + "' is marked global");
    // Clearing the pointer reports each list once: for a list followed by `a` and `b`, the report
    // comes at `a` and not again at `b`. If `a` is a list itself, it is remembered further down
    // and `b` is reported against it.
    if (list_before != nullptr) {
      report(node,
             "positional list '" + std::string(list_before->id()) + "' is not the last positional");
      list_before = nullptr;
    }
    if (arg.is_required() && optional_before != nullptr) {
      report(node, "required positional '" + std::string(arg.id()) +
                       "' follows optional positional '" + std::string(optional_before->id()) +
                       "'");
    }
    if (!arg.is_required() && optional_before == nullptr) optional_before = &arg;
    // This has to come after the test of list_before above, or each list would be reported as
    // standing before itself.
    if (arg.is_trailing() || arg.is_one_or_more() || arg.action() == ArgAction::Append)
      list_before = &arg;
    if (arg.is_trailing() && arg.action() != ArgAction::Append) {
      report(node,
             "trailing positional '" + std::string(arg.id()) + "' does not append its values");
    }
  }
}

void Checker::check_values(const detail::CommandNode* node) {
  for (const Arg& arg : node->arg_list()) {
    const std::string id(arg.id());
    const ValueKind& kind = arg.value_kind();
    // Value types are told apart by the address of their ValueKind, not by its name, so only the
    // object that kind_for<bool>() returns counts as Bool.
    const bool holds_bool = &kind == kind_for<bool>();
    // Counting is tested first because a counted flag must hold U64; the Bool rule in the else
    // branch would otherwise reject it.
    if (arg.is_counted()) {
      if (&kind != kind_for<std::uint64_t>()) {
        report(node, "counted flag '" + id + "' has value type " + std::string(kind.name) +
                         " (counted flags hold U64)");
      }
    } else if (arg.is_flag() && !holds_bool) {
      report(node,
             "flag '" + id + "' has value type " + std::string(kind.name) + " (flags hold Bool)");
    }
    if (arg.is_flag() && arg.is_positional()) {
      report(node, "flag '" + id + "' has neither a long nor a short name");
    }
    if (!arg.is_flag() && holds_bool) {
      report(node, "argument '" + id + "' has value type Bool but is not a flag");
    }
    if (arg.has_default() && arg.is_required()) {
      report(node, "required argument '" + id + "' has a default");
    }
    // A possible value its own type refuses could never be given.
    for (const std::string_view word : arg.possible_values()) {
      // Only the value type is asked here; the default below goes through check_arg_value, which
      // can also fail on the range or the possible values.
      const ReadError failure = kind.check(word);
      if (!failure.ok()) {
        report(node, "possible value '" + std::string(word) + "' of argument '" + id +
                         "' is rejected by its value type: " +
                         std::string(detail::failure_reason(failure)));
      }
    }
    if (arg.has_default() && !arg.is_flag()) {
      const ReadError failure = detail::check_arg_value(arg, arg.default_value());
      // The two faults with a wording of their own come first; failure_reason() words whatever is
      // left.
      if (failure.fault == ValueFault::OutOfRange) {
        report(node, "default '" + std::string(arg.default_value()) + "' of argument '" + id +
                         "' is not in its range " + detail::range_text(arg));
      } else if (failure.fault == ValueFault::NotPossibleValue) {
        report(node, "default '" + std::string(arg.default_value()) + "' of argument '" + id +
                         "' is not one of its possible values");
      } else if (!failure.ok()) {
        report(node, "default '" + std::string(arg.default_value()) + "' of argument '" + id +
                         "' is rejected by its value type: " +
                         std::string(detail::failure_reason(failure)));
      }
    }
  }
}

void Checker::check_extras(const detail::CommandNode* node) {
  for (const Arg& arg : node->arg_list()) {
    // Everything below is skipped for an argument without extras, so has_extras() must be true
    // whenever negation, a range, an environment variable or a "required unless" is set.
    if (!arg.has_extras()) continue;
    const std::string id(arg.id());
    if (arg.is_negatable()) {
      // At most one of the first two branches reports; the search for a clash needs both a real
      // flag and a long name to build on.
      if (arg.action() != ArgAction::SetTrue) {
        report(node, "negatable argument '" + id + "' is not a flag (ArgAction::SetTrue)");
      } else if (arg.long_name().empty()) {
        report(node, "negatable flag '" + id + "' has no long name to negate");
      } else {
        // A flag "color" claims "no-color" as well, so an argument of this command with that long
        // name is reported.
        const std::string negated = "no-" + std::string(arg.long_name());
        for (const Arg& other : node->arg_list()) {
          if (other.long_name() == negated) {
            report(node, "negatable flag '" + id + "' would take the long name '--" + negated +
                             "' of argument '" + std::string(other.id()) + "'");
          }
        }
      }
      // Tested apart from the chain above, so a bad default is reported along with a wrong action.
      // The spelling is exact: "True" and "1" are both reported.
      if (arg.has_default() && arg.default_value() != "true" && arg.default_value() != "false") {
        report(node, "default '" + std::string(arg.default_value()) + "' of negatable flag '" + id +
                         "' is neither 'true' nor 'false'");
      }
    }
    if (arg.has_range()) {
      const ValueKind& kind = arg.value_kind();
      // The order matters: the type's limits are compared only for a number, and a reversed range
      // such as 10 to 5 is called empty, even if it also exceeds the type. Equal bounds pass as a
      // range of one value, and so do bounds that equal the type's own limits.
      if (kind.number == NumberKind::None) {
        report(node, "argument '" + id + "' has a range but its value type " +
                         std::string(kind.name) + " is not a number");
      } else if (arg.range_min() > arg.range_max()) {
        report(node, "range " + detail::range_text(arg) + " of argument '" + id + "' is empty");
      } else if (arg.range_min() < kind.lowest || arg.range_max() > kind.highest) {
        report(node, "range " + detail::range_text(arg) + " of argument '" + id +
                         "' goes beyond its value type " + std::string(kind.name));
      }
    }
    // An empty name means no variable is set, and front() below needs at least one character.
    // "LOG_2" passes; "2LOG" and "LOG-2" are reported.
    if (!arg.env().empty()) {
      // A name the shell can set: letters, digits and '_', not a digit first.
      bool valid = !(arg.env().front() >= '0' && arg.env().front() <= '9');
      for (const char c : arg.env()) {
        valid = valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_');
      }
      if (!valid) {
        report(node, "environment variable '" + std::string(arg.env()) + "' of argument '" + id +
                         "' is not a variable name");
      }
    }
    // Only the first id is quoted; the emptiness test is what makes reading begin() valid.
    if (!arg.required_unless_ids().empty() && arg.is_required()) {
      report(node, "argument '" + id + "' is required and also required unless '" +
                       std::string(*arg.required_unless_ids().begin()) + "' is given");
    }
  }
}

// What a relation is called in a report: "argument 'a' requires unknown id 'b'".
std::string_view relation_words(Relation kind) {
  switch (kind) {
    case Relation::ConflictsWith:
      return "conflicts with";
    case Relation::Requires:
      return "requires";
    case Relation::RequiredUnless:
      return "is required unless";
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

void Checker::check_references(const detail::CommandNode* node) {
  for (const Arg& arg : node->arg_list()) {
    const std::string id(arg.id());
    // The loop below sees no more than relation_count() covers, so a relation that was dropped
    // needs this report of its own.
    if (arg.has_dropped_relation()) {
      report(node, "argument '" + id + "' names more than " + std::to_string(Arg::kMaxRelations) +
                       " relations (use a group for a larger set)");
    }
    for (std::size_t i = 0; i < arg.relation_count(); ++i) {
      const Relation kind = arg.relation_kind(i);
      const std::string_view other = arg.relation_id(i);
      const std::string what(relation_words(kind));
      // Tested before the lookup, because the argument's own id is defined and would pass as a
      // known one.
      if (other == arg.id()) {
        report(node, "argument '" + id + "' " + what + " itself");
        continue;
      }
      if (!defines_id(node, other)) {
        report(node, "argument '" + id + "' " + what + " unknown id '" + std::string(other) + "'");
        continue;
      }
      // Looking only at earlier relations meets each pair once. If `a` requires `b` and then
      // conflicts with `b`, the report comes at i = 1, j = 0.
      for (std::size_t j = 0; j < i; ++j) {
        if (arg.relation_id(j) != other) continue;
        const Relation earlier = arg.relation_kind(j);
        // "Required unless" may share an id with another relation: "required unless b" plus
        // "conflicts with b" means that exactly one of the two is given.
        if (earlier == kind) {
          report(node, "argument '" + id + "' " + what + " '" + std::string(other) + "' twice");
        } else if (earlier != Relation::RequiredUnless && kind != Relation::RequiredUnless) {
          // Requiring what it conflicts with makes the argument unusable.
          report(node, "argument '" + id + "' both requires and conflicts with '" +
                           std::string(other) + "'");
        }
      }
    }
  }
  for (const detail::GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    for (std::string_view member : g->group.args()) {
      if (!defines_id(node, member)) {
        report(node, "group '" + std::string(g->group.id()) + "' names unknown id '" +
                         std::string(member) + "'");
      }
    }
  }
}

void Checker::check_groups(const detail::CommandNode* node) {
  for (const detail::GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    const ArgGroup& group = g->group;
    const std::string id(group.id());
    // Such a group could never be satisfied, since there is nothing to give for it.
    if (group.is_required() && group.args().empty()) {
      report(node, "required group '" + id + "' has no members");
    }
    if (group.is_multiple()) continue;
    // A required member is always given, so no other member ever could be.
    for (const Arg& arg : node->arg_list()) {
      // A group whose single member is required has no rival to shut out, hence the size test. In
      // a group of `a` and `b` with both required, each gets its own report.
      if (arg.is_required() && detail::names(group, arg.id()) && group.args().size() > 1) {
        report(node, "group '" + id + "' allows one member but its member '" +
                         std::string(arg.id()) + "' is required");
      }
    }
  }
}

void Checker::check_refusals(const detail::CommandNode* node) {
  // The refused child is only named, not checked: for Itself and Ancestor, walking into it would
  // lead back to this node without end.
  for (const detail::RefusedNode* r = node->first_refused; r != nullptr; r = r->next) {
    std::string message = "subcommand '" + std::string(r->child->name) + "' was not added: ";
    switch (r->why) {
      case detail::Refusal::Itself:
        message += "it is the command itself";
        break;
      case detail::Refusal::Attached:
        message += "it already has a parent";
        break;
      case detail::Refusal::Ancestor:
        message += "it is an ancestor of the command";
        break;
    }
    report(node, std::move(message));
  }
}

}  // namespace

// An empty result means that no rule was broken. If memory runs out midway, the defects found so
// far are dropped and the one out-of-memory error takes their place.
std::vector<Error> check_definitions(const Command& root) noexcept {
  try {
    const detail::CommandNode* node = detail::NodeAccess::node(root);
    Checker checker(detail::default_bin_name(node));
    checker.check(node);
    return checker.take();
  } catch (const std::bad_alloc&) {
    // A check that could not run must not pass for a sound tree. Should even this
    // small report fail to allocate, noexcept ends the process: a test run is over.
    return {Error::out_of_memory()};
  }
}

}  // namespace vesk::cmdline
