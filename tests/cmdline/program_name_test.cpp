// SPDX-License-Identifier: MIT
// File: tests/cmdline/program_name_test.cpp
//
// The program name usage shows, from argv[0] as each platform spells a path: on POSIX a
// backslash is a character of a file name; on Windows it ends a folder as '/' does, and
// ".exe" is dropped so that usage reads the name as a user types it.
#include <gtest/gtest.h>

#include <string_view>

#include "parse/words.h"

namespace {

using vesk::cmdline::detail::program_name;
using vesk::cmdline::platform::kPosixPrograms;
using vesk::cmdline::platform::kWindowsPrograms;

TEST(ProgramName, IsTheLastPathComponentAsThePlatformSpellsIt) {
  struct Row {
    std::string_view path;
    std::string_view on_posix;
    std::string_view on_windows;
  };
  const Row rows[] = {
      {"tool", "tool", "tool"},
      {"/usr/bin/tool", "tool", "tool"},
      {R"(C:\tools\vesk-parse.exe)", R"(C:\tools\vesk-parse.exe)", "vesk-parse"},
      {R"(C:/tools/vesk-parse.EXE)", "vesk-parse.EXE", "vesk-parse"},
      {R"(tools\sub/x.exe)", "x.exe", "x"},
      {"./tool.exe.txt", "tool.exe.txt", "tool.exe.txt"},
      {".exe", ".exe", ".exe"},  // nothing but the ending: kept, not emptied
      {"bin/", "", ""},          // no name: the parse falls back to the command's
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(program_name(row.path, kPosixPrograms), row.on_posix);
    EXPECT_EQ(program_name(row.path, kWindowsPrograms), row.on_windows);
  }
}

}  // namespace
