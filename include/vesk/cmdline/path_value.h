// SPDX-License-Identifier: MIT
// File: vesk/cmdline/path_value.h
//
// std::filesystem::path as a value type: any non-empty word (it need not be UTF-8 on
// POSIX; on Windows it must be, see value_traits.h), completed with the shell's file
// names. The traits themselves are those of any type of
// a path's shape, in value_traits.h, which therefore does not include <filesystem>: this
// header brings both, for a program that wants its path arguments in one include.
//
// Example:
//   Arg("out").long_name("out").value_type<std::filesystem::path>()
#pragma once

#include <filesystem>

#include <vesk/cmdline/value_traits.h>

static_assert(vesk::cmdline::CommandLineValue<std::filesystem::path>);
