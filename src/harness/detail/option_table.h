// SPDX-License-Identifier: MIT
// File: harness/detail/option_table.h
//
// The runner's options as data, shared by the parser and the help text so the two
// cannot drift apart.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vesk::harness::detail {

enum class OptionId {
  IncludeIgnored,
  Ignored,
  ForceRunInProcess,
  ExcludeShouldFail,
  Test,
  Bench,
  List,
  FailFast,
  Help,
  Logfile,
  NoCapture,
  Nocapture,
  TestThreads,
  Skip,
  Quiet,
  Exact,
  Color,
  Format,
  ShowOutput,
  UnstableSwitch,
  ReportTime,
  EnsureTime,
  Shuffle,
  ShuffleSeed,
  Shard,
  Isolate,
  Timeout,
  Retries,
  FlakyFails,
  Repeat,
  RepeatUntilFail,  // the last: kOptionIds counts from it
};
inline constexpr std::size_t kOptionIds = static_cast<std::size_t>(OptionId::RepeatUntilFail) + 1;

// Rows are written with designated initialisers: a field left out has the default here.
struct OptionEntry {
  OptionId id;
  std::string_view long_name{};   // empty for -Z, which has only a short name
  char short_name = '\0';         // '\0' when there is none
  std::string_view value_name{};  // empty for flags
  bool experimental = false;
  bool hidden = false;  // accepted but left out of --help
  bool repeatable = false;
  // An extension of the runner: experimental, and listed only in the extended help, so
  // the help of a program that has not turned the experimental options on stays as it was.
  bool extension = false;
  std::string_view help{};           // lines after the first are the choices of a value
  std::string_view extended_help{};  // replaces `help` in the extended help when set
};

std::span<const OptionEntry> option_table();

}  // namespace vesk::harness::detail
