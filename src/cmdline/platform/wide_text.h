// SPDX-License-Identifier: MIT
// File: cmdline/platform/wide_text.h
//
// Windows only: the system's UTF-16 texts as the engine's UTF-8, at the platform edge.
#pragma once

#include <string>
#include <string_view>

namespace vesk::cmdline::platform {

// Appends `wide` to `out` as UTF-8. A lone surrogate, which UTF-8 cannot hold, becomes
// U+FFFD (the system's own conversion does so). Throws std::bad_alloc.
void append_utf8(std::string& out, std::wstring_view wide);

// `text` (UTF-8) as UTF-16 into `wide`; false, `wide` unspecified, when it is not UTF-8.
// Throws std::bad_alloc.
[[nodiscard]] bool to_wide(std::string_view text, std::wstring& wide);

}  // namespace vesk::cmdline::platform
