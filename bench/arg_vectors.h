// SPDX-License-Identifier: MIT
// File: bench/arg_vectors.h
//
// The argument vectors parse_bench feeds to both parsers: those of the 42 parsing
// cases of cli_parse, under the case names, and a few that must fail, under short
// labels. Words are string literals, so each is also a NUL-terminated C string.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace bench {

struct ArgVector {
  std::string_view label;
  std::vector<const char*> words;  // words[0] is the program name
};

// Each must parse.
std::span<const ArgVector> parsing_vectors();
// Each must fail, with both parsers.
std::span<const ArgVector> error_vectors();

}  // namespace bench
