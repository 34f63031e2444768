// SPDX-License-Identifier: MIT
// File: text/unicode/properties.h
//
// The two character properties the diagnostic rendering escapes by, looked up in tables
// generated at build time from the Unicode Character Database.
#pragma once

#include <string_view>

namespace vesk::text::unicode {

// False for general categories Cc, Cf, Cs, Co, Cn (unassigned), Zl, Zp, and for Zs
// other than the space U+0020; also false beyond U+10FFFF.
bool is_printable(char32_t c) noexcept;

// The property Grapheme_Extend: characters that attach to the one before them.
bool is_grapheme_extend(char32_t c) noexcept;

// The Unicode version the tables were generated from, e.g. "15.0.0".
std::string_view data_version() noexcept;

}  // namespace vesk::text::unicode
