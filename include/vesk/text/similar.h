// SPDX-License-Identifier: MIT
// File: vesk/text/similar.h
//
// "Did you mean": the word of a list that a mistyped one was probably meant to be, for a
// subcommand, an option, a choice or a key of a config file alike, so every tip follows
// one rule.
#pragma once

#include <span>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

// The candidate closest to `word` by edit distance (a swap of two neighbouring characters
// counting as one edit), if it is close enough to be a plausible typo: one edit for a
// candidate of up to 4 characters, two up to 8, three beyond, and fewer than the word's
// own length. Empty otherwise; the first of equally close candidates wins. Allocates its
// working rows: throws std::bad_alloc when memory runs out.
[[nodiscard]] std::string_view closest_match(std::string_view word,
                                             std::span<const std::string_view> candidates);

// For a word typed where one of a few fixed words is wanted (a choice): the one
// candidate it begins ("prio" for "priority"), else closest_match, else the one
// candidate whose beginning it is a slip from ("piro" for "priority"; a word of three
// characters or more, one edit). Empty when none is found, or when two candidates are
// equally likely. Throws std::bad_alloc as closest_match does.
[[nodiscard]] std::string_view likely_choice(std::string_view word,
                                             std::span<const std::string_view> candidates);

}  // namespace vesk::text
