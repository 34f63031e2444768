// File: config/suggest.h
//
// "Did you mean" for a mistyped key: the engine's rule for options and subcommands, so a
// key gets the tip a typed word would (the engine keeps its own copy private).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vesk::config {

// Edits between two words, a swap of two neighbouring characters counting as one.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The candidate closest to `word`, if it is close enough to be a plausible typo; empty
// otherwise.
std::string_view closest_match(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace vesk::config
