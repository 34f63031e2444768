// SPDX-License-Identifier: MIT
// File: cmdline/parse/environment_word.cpp
#include "parse/environment_word.h"

#include <cstddef>
#include <new>
#include <string>

#include <vesk/text/similar.h>
#include "help/render.h"

namespace vesk::cmdline::detail {
namespace {

// ASCII letters only: the accepted words are ASCII, and a byte of a longer UTF-8 text
// must not be folded into one of them.
bool same_letters(std::string_view word, std::string_view lower) noexcept {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c =
        word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

vesk::expected<std::string_view, Error> environment_word(const Arg& arg,
                                                         std::string_view word) noexcept {
  if (!arg.is_flag() || arg.is_counted()) return word;
  constexpr std::size_t kOn = kFlagEnvironmentWords.size() / 2;
  for (std::size_t i = 0; i < kFlagEnvironmentWords.size(); ++i) {
    if (same_letters(word, kFlagEnvironmentWords[i])) {
      return std::string_view(i < kOn ? "true" : "false");
    }
  }
  try {
    Error e = Error::invalid_choice(word, arg_display(arg), kFlagEnvironmentWords,
                                    vesk::text::likely_choice(word, kFlagEnvironmentWords));
    e.with_origin("the environment variable " + std::string(arg.env()));
    return vesk::unexpected(std::move(e));
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline::detail
