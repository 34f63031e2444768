// SPDX-License-Identifier: MIT
// File: vesk/text/text.h
//
// The text primitives the engine, the grammar and the harness share.
#pragma once

#include <vesk/text/command_line.h>
#include <vesk/text/debug_quote.h>
#include <vesk/text/decimal.h>
#include <vesk/text/error.h>
#include <vesk/text/escape.h>
#include <vesk/text/similar.h>
#include <vesk/text/utf8.h>
#include <vesk/text/wrap.h>
