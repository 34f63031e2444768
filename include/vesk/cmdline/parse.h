// SPDX-License-Identifier: MIT
// File: vesk/cmdline/parse.h
//
// What a program needs to define a command line and parse it: commands, arguments,
// value types, the parse result and its errors (help and version requests among them).
// Completion, definition checks, documents, records and path values have headers of
// their own; <vesk/cmdline/cmdline.h> brings everything.
#pragma once

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/value_traits.h>
