// SPDX-License-Identifier: MIT
// The run-time part of building a command from its records: the defaults written from
// the members' initialisers, and the command's own attributes.
#include <vesk/cmdline/record_command.h>

namespace vesk::cmdline::detail {

// Only reached in a constant expression, where a call stops the compilation; defined so
// that a build which keeps the function bodies that name them still links.
void member_is_not_a_field_of_the_record() {}
void field_names_word_is_not_a_name_a_value_name_or_an_id() {}
void field_names_give_a_name_twice() {}
void field_names_of_a_positional_need_its_id() {}

void set_default(Arena& arena, Arg& arg, const std::string& text) {
  arg.default_value(arena.copy(text));
}

void apply_info(Command& command, const CommandInfo& info) {
  command.about(info.about()).version(info.version()).hide(info.is_hidden());
  command.help_on_empty(info.is_help_on_empty()).response_files(info.has_response_files());
  for (const std::string_view alias : info.aliases()) command.alias(alias);
}

}  // namespace vesk::cmdline::detail
