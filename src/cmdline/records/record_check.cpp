// SPDX-License-Identifier: MIT
// File: cmdline/records/record_check.cpp
//
// A record against its command, one command at a time, then each alternative of its set
// against its subcommand. The rules for a field and its argument are the header's
// field_fault, shared with the compile-time form; here they only get their words.
#include <vesk/cmdline/record_check.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "define/node_access.h"
#include "help/render.h"

namespace vesk::cmdline {
namespace {

// Lists every mismatch between a record's fields and a command's arguments as definition defects
// instead of stopping at the first. check_record_info makes a RecordChecker, runs check on the top
// command and hands back the list, which is empty when the two fit. check matches fields to
// arguments by id and passes a subcommand field to check_set, which calls check again for each
// matched subcommand, so the walk goes as deep as the records nest. The calls share one defect
// list, while each level keeps its own marks of what has been taken.
std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// "U32", "an optional U64", "a list of Text": the field as the take sees it.
std::string field_type(const detail::FieldInfo& field) {
  // A Subcommands field also falls to the default and reads as its bare kind, but check sends
  // those to check_set, so they do not get here.
  const std::string kind(field.kind->name);
  switch (field.shape) {
    case detail::FieldShape::Optional:
      return "an optional " + kind;
    case detail::FieldShape::List:
      return "a list of " + kind;
    default:
      return kind;
  }
}

class RecordChecker {
 public:
  // Only a view of the name is kept, so its text must outlive the checker: report reads it again
  // for every defect.
  explicit RecordChecker(std::string_view bin) : bin_(bin) {}

  void check(Command command, const detail::RecordInfo& record);
  // Moves the list out, so it belongs after the last check.
  std::vector<Error> take() { return std::move(defects_); }

 private:
  // The path in the error comes from the command passed in, so a caller must pass the level at
  // fault: check_set reports on the parent, the nested check on the subcommand.
  void report(Command command, std::string message) {
    defects_.push_back(Error::definition_defect(
        detail::command_path(detail::NodeAccess::node(command), bin_), std::move(message)));
  }
  void check_field(Command command, const std::string& field_name, const detail::FieldInfo& field,
                   const Arg& arg);
  void check_set(Command command, const std::string& owner, const detail::FieldInfo& field,
                 bool taken_always);

  std::string_view bin_;
  std::vector<Error> defects_;
};

void RecordChecker::check(Command command, const detail::RecordInfo& record) {
  const std::string of_record =
      record.name.empty() ? std::string() : " of record " + quoted(record.name);
  // taken runs parallel to args, one mark per argument in the same order.
  const std::span<const Arg> args = command.args();
  std::vector<bool> taken(args.size(), false);
  const detail::FieldInfo* set = nullptr;
  for (const detail::FieldInfo& field : record.fields) {
    const std::string field_name = "field " + quoted(field.id) + of_record;
    if (field.shape == detail::FieldShape::Subcommands) {
      // The second set is reported and then skipped, so its alternatives are not compared with
      // subcommands that the first set has already been matched to.
      if (set != nullptr) {
        report(command, "record " + quoted(record.name) + " has a second subcommand field " +
                            quoted(field.id) + " (a parse selects one subcommand)");
        continue;
      }
      set = &field;
      // A record set checked on its own is taken at the program's choice.
      check_set(command, record.name.empty() ? "the record set" : field_name, field,
                !record.name.empty());
      continue;
    }
    const Arg* arg = command.find_arg(field.id);
    // The index comes from pointer subtraction, which holds only while find_arg returns an element
    // of this same args span. The 0 for a null pointer is a placeholder: the null branch below
    // comes before any use of it.
    const std::size_t i = arg == nullptr ? 0 : static_cast<std::size_t>(arg - args.data());
    if (arg == nullptr) {
      report(command, field_name + " names no argument");
    } else if (taken[i]) {
      // The take finds its argument taken already: the field gets nothing.
      report(command,
             field_name + " names argument " + quoted(field.id) + ", which an earlier field takes");
    } else {
      // Marked before the check, so a field of the wrong type yields that one defect and its
      // argument is not reported again below as taken by no field.
      taken[i] = true;
      check_field(command, field_name, field, *arg);
    }
  }
  // Runs after all the fields, since any later one may still take an argument.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (taken[i]) continue;
    report(command, "argument " + quoted(args[i].id()) + " is taken by no " +
                        (record.name.empty() ? std::string("record")
                                             : "field of record " + quoted(record.name)) +
                        " (its values would be dropped)");
  }
  // The opposite case, a set on a command without subcommands, is reported by check_set.
  if (set == nullptr && command.subcommand_count() != 0) {
    report(command, "the command has subcommands but record " + quoted(record.name) +
                        " has no field for them");
  }
}

void RecordChecker::check_field(Command command, const std::string& field_name,
                                const detail::FieldInfo& field, const Arg& arg) {
  const std::string argument = "argument " + quoted(arg.id());
  // field_fault gives a single verdict, so a field adds at most one defect here even if it differs
  // from its argument in several ways.
  switch (detail::field_fault(field, arg)) {
    case detail::FieldFault::None:
      return;
    case detail::FieldFault::CountedNotCount:
      report(command, field_name + " is " + field_type(field) + " but counted flag " +
                          quoted(arg.id()) + " holds a count (U64)");
      return;
    case detail::FieldFault::FlagNotBool:
      report(command, field_name + " is " + field_type(field) + " but flag " + quoted(arg.id()) +
                          " holds a Bool");
      return;
    case detail::FieldFault::BoolNotFlag:
      report(command,
             field_name + " is " + field_type(field) + " but " + argument + " is not a flag");
      return;
    case detail::FieldFault::OtherType: {
      std::string message = field_name + " is " + field_type(field) + " but " + argument +
                            " holds " + std::string(arg.value_kind().name);
      // Two types of one name (two enums, say) would read as no difference at all.
      if (arg.value_kind().name == field.kind->name) message += " (another type of that name)";
      report(command, std::move(message));
      return;
    }
    case detail::FieldFault::ListFromOne:
      report(command, field_name + " is a list but " + argument + " takes one value");
      return;
    case detail::FieldFault::OneFromList:
      report(command, argument + " takes several values but " + field_name +
                          " holds one (the others would be dropped)");
      return;
    case detail::FieldFault::MayBeAbsent:
      report(command, argument + " may be absent (it is neither required nor defaulted) but " +
                          field_name + " is not optional");
      return;
    case detail::FieldFault::NeverAbsent:
      report(command, field_name + " is optional but " + argument +
                          " always has a value, so it is never empty");
      return;
  }
}

void RecordChecker::check_set(Command command, const std::string& owner,
                              const detail::FieldInfo& field, bool taken_always) {
  // Returning here leaves one defect instead of one more for every alternative.
  if (command.subcommand_count() == 0) {
    report(command, owner + " takes a subcommand but the command has none");
    return;
  }
  // Does not return: the alternatives are still worth checking when the subcommand is merely
  // optional.
  if (taken_always && !command.is_subcommand_required()) {
    report(command, owner +
                        " needs a subcommand but the command does not require one (a line "
                        "without one would fail to be taken)");
  }
  std::vector<Command> subcommands(command.subcommands().begin(), command.subcommands().end());
  std::vector<bool> taken(subcommands.size(), false);
  // With subcommands start and stop and alternatives for start, start and halt, the first takes
  // index 0, the second finds it taken, halt runs to index 2 and matches nothing, and stop is left
  // for the last loop: three defects.
  for (std::size_t a = 0; a < field.alternatives.size(); ++a) {
    const detail::AlternativeInfo& alt = field.alternatives[a];
    const std::string alt_name = "record " + quoted(alt.record->name) + " of " + owner;
    std::size_t i = 0;
    while (i < subcommands.size() && subcommands[i].name() != alt.subcommand) ++i;
    if (i == subcommands.size()) {
      std::string message = alt_name + " names no subcommand " + quoted(alt.subcommand);
      // No canonical name matched above, so a hit here came through an alias. It only improves the
      // message; the subcommand stays untaken.
      if (const std::optional<Command> by_alias = command.find_subcommand(alt.subcommand))
        message += " (it is an alias of " + quoted(by_alias->name()) +
                   ", and a parse names the subcommand)";
      report(command, std::move(message));
      continue;
    }
    if (taken[i]) {
      // Needs no bound: taken[i] was set by an earlier alternative with this same subcommand name,
      // so the search stops before a. A third duplicate also names the first record.
      std::size_t first = 0;
      while (field.alternatives[first].subcommand != alt.subcommand) ++first;
      report(command, alt_name + " takes subcommand " + quoted(alt.subcommand) + ", which record " +
                          quoted(field.alternatives[first].record->name) + " takes first");
      continue;
    }
    taken[i] = true;
    // A duplicate or unmatched alternative does not get this far, so each subcommand is checked
    // against one record at most.
    check(subcommands[i], *alt.record);
  }
  for (std::size_t i = 0; i < subcommands.size(); ++i) {
    if (!taken[i]) {
      report(command,
             "subcommand " + quoted(subcommands[i].name()) + " is taken by no record of " + owner);
    }
  }
}

}  // namespace

namespace detail {

std::vector<Error> check_record_info(const Command& command, const RecordInfo& record) noexcept {
  try {
    // Defects gathered before memory runs out are lost with the checker; the caller then gets the
    // out-of-memory error alone.
    RecordChecker checker(default_bin_name(NodeAccess::node(command)));
    checker.check(command, record);
    return checker.take();
  } catch (const std::bad_alloc&) {
    // As check_definitions: a check that could not run must not pass.
    return {Error::out_of_memory()};
  }
}

}  // namespace detail
}  // namespace vesk::cmdline
