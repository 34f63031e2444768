// SPDX-License-Identifier: MIT
// File: cmdline/errors/record_errors.cpp
//
// The factories of a record that has no command line (record_args.h), cold like the
// others (error_factory.cpp), in a file of their own: a program that never writes a
// record back as words links none of them.
#include <string>
#include <string_view>

#include <vesk/cmdline/error.h>
#include "errors/message.h"

namespace vesk::cmdline {
namespace {

using detail::joined;
using detail::made;

// "the record of 'go' has no command line: its field 'target' " + `what`.
Error record_error(ErrorKind kind, std::string_view command, std::string_view field,
                   std::string_view what) {
  // The field becomes the subject and the command the first context entry, so both can be read
  // without taking the message apart. `what` has to continue a sentence whose subject is the
  // field, which is why the callers' texts start with a verb.
  Error e(
      kind,
      joined({"the record of '", command, "' has no command line: its field '", field, "' ", what}),
      std::string(field));
  e.with_context(ContextKind::Command, std::string(command));
  return e;
}

}  // namespace

[[gnu::cold]] Error Error::record_undefined_command(std::string_view command) noexcept {
  return made([&] {
    // No field is involved, so this does not go through record_error; the command is both the
    // subject and the Command entry.
    Error e(ErrorKind::DefinitionDefect,
            joined({"the record of '", command,
                    "' has no command line: the grammar has no such command"}),
            std::string(command));
    e.with_context(ContextKind::Command, std::string(command));
    return e;
  });
}

[[gnu::cold]] Error Error::record_undefined_field(std::string_view command,
                                                  std::string_view field) noexcept {
  return made([&] {
    // The kind is the same as for an undefined command. The subject tells them apart: here it is
    // the field.
    return record_error(ErrorKind::DefinitionDefect, command, field,
                        "has no argument of that id in the grammar");
  });
}

[[gnu::cold]] Error Error::record_refused_value(std::string_view command, std::string_view field,
                                                ValueFault why) noexcept {
  return made([&] {
    // Bad UTF-8 has a kind of its own, while an empty path and the remaining faults share
    // InvalidValue and differ in wording only. The last return takes any fault not tested before
    // it, so a new ValueFault gets the general text until it has a branch. The refused value is
    // not shown in any of them.
    if (why == ValueFault::InvalidUtf8) {
      return record_error(ErrorKind::InvalidUtf8, command, field,
                          "holds bytes that are not UTF-8, which the grammar refuses in a text");
    }
    if (why == ValueFault::EmptyPath) {
      return record_error(ErrorKind::InvalidValue, command, field,
                          "is an empty path, which the grammar refuses");
    }
    return record_error(ErrorKind::InvalidValue, command, field,
                        "holds a value its argument refuses");
  });
}

[[gnu::cold]] Error Error::record_zero_byte(std::string_view command,
                                            std::string_view field) noexcept {
  return made([&] {
    // Process arguments are zero-terminated strings, so a value holding a zero byte would be cut
    // short there.
    return record_error(ErrorKind::ZeroByte, command, field,
                        "holds a zero byte, which no process argument can carry");
  });
}

[[gnu::cold]] Error Error::record_required_unset(std::string_view command,
                                                 std::string_view field) noexcept {
  return made([&] {
    // Covers a plain requirement; one that depends on another field is reported by
    // record_requirement_unset under the same kind.
    return record_error(ErrorKind::RequiredUnset, command, field,
                        "has no value, while its argument is required");
  });
}

[[gnu::cold]] Error Error::record_requirement_unset(std::string_view command,
                                                    std::string_view field, std::string_view other,
                                                    bool unless) noexcept {
  return made([&] {
    // `unless` picks between opposite situations: true means the field is absent and so is its
    // alternative, false means the field is set but what it needs is absent. The subject is
    // `field` in both, whereas missing_requirement makes the absent argument the subject.
    Error e = record_error(
        ErrorKind::RequiredUnset, command, field,
        unless ? joined({"has no value, while its argument is required unless '", other,
                         "' is set, which it is not"})
               : joined({"is set without '", other, "', which its argument requires"}));
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

[[gnu::cold]] Error Error::record_group_unset(std::string_view command,
                                              std::string_view group) noexcept {
  return made([&] {
    // The group takes the place a field has elsewhere: it is the subject, and the sentence is
    // written out here because record_error's wording speaks of one field.
    Error e(ErrorKind::RequiredUnset,
            joined({"the record of '", command,
                    "' has no command line: none of the fields of its required group '", group,
                    "' is set"}),
            std::string(group));
    e.with_context(ContextKind::Command, std::string(command));
    return e;
  });
}

[[gnu::cold]] Error Error::record_positional_gap(std::string_view command, std::string_view field,
                                                 std::string_view before) noexcept {
  return made([&] {
    // Positionals are told apart by their place alone. If a first one is absent and the second is
    // b, writing just b would be read back as the first, so the record is refused.
    Error e =
        record_error(ErrorKind::PositionalGap, command, field,
                     joined({"is set while the positional before it, '", before, "', is absent"}));
    e.with_context(ContextKind::PriorArg, std::string(before));
    return e;
  });
}

[[gnu::cold]] Error Error::record_conflict(std::string_view command, std::string_view field,
                                           std::string_view other) noexcept {
  return made([&] {
    // `field` is the one blamed and `other` goes to PriorArg, the same split as in
    // argument_conflict.
    Error e = record_error(
        ErrorKind::ArgumentConflict, command, field,
        joined({"is set together with '", other, "', and the grammar refuses the two together"}));
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

}  // namespace vesk::cmdline
