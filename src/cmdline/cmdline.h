// File: cmdline/cmdline.h
//
// The whole engine in one include: a declarative command-line parser whose failures,
// help and version requests are all returned as values.
#pragma once

#include "cmdline/arena.h"
#include "cmdline/arg.h"
#include "cmdline/arg_group.h"
#include "cmdline/check.h"
#include "cmdline/command.h"
#include "cmdline/error.h"
#include "cmdline/matches.h"
#include "cmdline/value_type.h"
