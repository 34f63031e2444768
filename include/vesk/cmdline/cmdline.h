// SPDX-License-Identifier: MIT
// File: vesk/cmdline/cmdline.h
//
// The whole engine in one include: a declarative command-line parser whose failures,
// help and version requests are all returned as values, with completion, definition
// checks, documents and records. A program that only defines and parses needs no more
// than <vesk/cmdline/parse.h>, which costs its build about half as much. Two heavy standard
// headers are left to the programs that use them: <filesystem> for path arguments (or
// <vesk/cmdline/path_value.h>), and <memory_resource> for std::pmr containers on an
// arena (<vesk/cmdline/arena_resource.h>).
#pragma once

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/check.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/complete.h>
#include <vesk/cmdline/description.h>
#include <vesk/cmdline/description_diff.h>
#include <vesk/cmdline/docs.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/record_args.h>
#include <vesk/cmdline/record_check.h>
#include <vesk/cmdline/record_command.h>
#include <vesk/cmdline/record_equal.h>
#include <vesk/cmdline/record_render.h>
#include <vesk/cmdline/record_take.h>
#include <vesk/cmdline/run_record.h>
#include <vesk/cmdline/shell_completion.h>
#include <vesk/cmdline/system_args.h>
#include <vesk/cmdline/terminal.h>
#include <vesk/cmdline/value_check.h>
#include <vesk/cmdline/value_source.h>
#include <vesk/cmdline/value_traits.h>
