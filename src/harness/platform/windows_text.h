// SPDX-License-Identifier: MIT
// File: harness/platform/windows_text.h
//
// Text between UTF-8, which the harness speaks, and the UTF-16 of Windows' own calls:
// for the harness's Windows files alone, which convert at the system's edge.
#pragma once

#include <string>
#include <string_view>

namespace vesk::harness::platform {

std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);

}  // namespace vesk::harness::platform
