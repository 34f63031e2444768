// File: cmdline/detail/words.h
//
// How the engine reads a word of a command line, shared by the parser and the
// completion walk so that both see the same options, values and subcommands.
#pragma once

#include <string_view>

#include <vesk/cmdline/detail/nodes.h>

namespace cmdline::detail {

// "-x" and "--x" are option words; a lone "-" is an ordinary word (by convention stdin).
inline bool is_option_word(std::string_view word) noexcept {
  return word.size() > 1 && word[0] == '-';
}

// An option word that may be a negative number instead: '-' and a digit.
inline bool is_negative_number_word(std::string_view word) noexcept {
  return word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

// The child of `node` named `word` by its name or one of its hidden aliases.
inline const CommandNode* find_child(const CommandNode* node, std::string_view word) noexcept {
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (c->name == word) return c;
    for (const AliasNode* a = c->first_alias; a != nullptr; a = a->next) {
      if (a->name == word) return c;
    }
  }
  return nullptr;
}

}  // namespace cmdline::detail
