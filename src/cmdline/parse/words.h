// SPDX-License-Identifier: MIT
// File: cmdline/parse/words.h
//
// How the engine reads the words of a command line, shared by the parser, the
// completion walk and the completion protocol, so that all see the same program name,
// options, values and subcommands (the rules between arguments: rules.h).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vesk/cmdline/detail/nodes.h>
#include "platform/platform.h"

namespace vesk::cmdline::detail {

// Equal texts. A parse compares a word with many short names, which mostly differ in
// length or first byte, and ids that are often the very same literal: both are settled
// here without a call to memcmp.
inline bool same_text(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  if (a.data() == b.data() || a.empty()) return true;
  return a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// "-x" and "--x" are option words; a lone "-" is an ordinary word (by convention stdin).
inline bool is_option_word(std::string_view word) noexcept {
  return word.size() > 1 && word[0] == '-';
}

// An option word that may be a negative number instead: '-' and a digit.
inline bool is_negative_number_word(std::string_view word) noexcept {
  return word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

// The program's name as shown, from argv[0] spelled in `form`: its last path component,
// without the program suffix (".exe" on Windows, in any case) so that usage reads as the
// user types the name. A name that is nothing but the suffix keeps it.
inline std::string_view program_name(std::string_view path,
                                     platform::ProgramPathForm form) noexcept {
  // One separator (POSIX) is looked for as one character: a parse pays for this.
  const std::size_t end = form.separators.size() == 1 ? path.rfind(form.separators[0])
                                                      : path.find_last_of(form.separators);
  if (end != std::string_view::npos) path.remove_prefix(end + 1);
  const std::string_view suffix = form.program_suffix;
  if (!suffix.empty() && path.size() > suffix.size()) {
    const std::string_view ending = path.substr(path.size() - suffix.size());
    bool same = true;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
      const char c =
          ending[i] >= 'A' && ending[i] <= 'Z' ? static_cast<char>(ending[i] + 32) : ending[i];
      same = same && c == suffix[i];
    }
    if (same) path.remove_suffix(suffix.size());
  }
  return path;
}

// The program's name as this platform spells it.
inline std::string_view program_name(std::string_view path) noexcept {
  return program_name(path, platform::kProgramPaths);
}

// The value of the environment variable `arg` names, or empty when it names none, or
// the variable is unset or empty (which counts as unset).
inline std::string_view environment_value(const Arg& arg) noexcept {
  const std::string_view name = arg.env();
  // getenv needs the name with a terminating zero; a longer name than any real one
  // (or one holding a zero byte, which no variable has) has no value.
  char buffer[256];
  if (name.empty() || name.size() >= sizeof buffer || name.find('\0') != std::string_view::npos)
    return {};
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  const char* value = std::getenv(buffer);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The child of `node` named `word` by its name or one of its hidden aliases.
inline const CommandNode* find_child(const CommandNode* node, std::string_view word) noexcept {
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (same_text(c->name, word)) return c;
    for (const AliasNode* a = c->first_alias; a != nullptr; a = a->next) {
      if (same_text(a->name, word)) return c;
    }
  }
  return nullptr;
}

}  // namespace vesk::cmdline::detail
