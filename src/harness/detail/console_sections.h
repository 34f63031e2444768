// SPDX-License-Identifier: MIT
// File: harness/detail/console_sections.h
//
// The parts the two console formats (pretty and terse) share: coloured outcome words,
// the running line, the successes and failure sections, and the summary line.
#pragma once

#include <string>
#include <string_view>

#include "detail/reporter.h"

namespace vesk::harness::detail {

enum class Paint : std::uint8_t { Green, Red, Yellow };

std::string painted(std::string_view text, Paint paint, bool color);

std::string running_line(std::size_t selected, const ReporterSettings& settings);

std::string long_running_line(const Case& c, const ReporterSettings& settings);

// Whether the reasons of ignored cases get a section (the terse format, whose lines
// have no room for them).
enum class IgnoredReasons : std::uint8_t { Shown, Listed };

// Successes (with --show-output), failures, the reasons of ignored cases when
// `Listed`, and the summary, in that order.
std::string closing_sections(const RunSummary& summary, const ReporterSettings& settings,
                             IgnoredReasons ignored = IgnoredReasons::Shown);

}  // namespace vesk::harness::detail
