// SPDX-License-Identifier: MIT
// size.h: the code under test, a parser of sizes such as "512", "64k" or "2G".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Decimal digits with an optional binary suffix k, M or G (1024, 1024², 1024³).
// Nothing when the text is not of that form or the size does not fit in 64 bits.
std::optional<std::uint64_t> parse_size(std::string_view text);
