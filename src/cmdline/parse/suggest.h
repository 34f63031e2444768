// File: cmdline/parse/suggest.h
//
// "Did you mean" for mistyped subcommands and long options.
#pragma once

#include <span>
#include <string_view>

namespace vesk::cmdline::detail {

// The candidate closest to `word` by edit distance, if it is close enough to be a
// plausible typo; empty otherwise.
std::string_view closest_match(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace vesk::cmdline::detail
