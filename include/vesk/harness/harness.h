// SPDX-License-Identifier: MIT
// File: vesk/harness/harness.h
//
// Everything a test executable needs: define cases with VESK_CASE, check them with
// the VESK_ASSERT_... and VESK_EXPECT_... checks (checks.h) or the helpers of
// assert.h, skip them with VESK_SKIP, write through harness::out(), and hand the table
// to harness::test_main from main (or to a harness::Runner with reporters of its own).
//
// Every macro here is VESK_-prefixed, so none clashes with another framework's. The
// short names (CASE, ASSERT_EQ, EXPECT_EQ, SKIP, ...) come only on request: define
// VESK_HARNESS_SHORT_NAMES before including this header, or include short_names.h.
#pragma once

#include <vesk/harness/assert.h>
#include <vesk/harness/case.h>
#include <vesk/harness/checks.h>
#include <vesk/harness/environment.h>
#include <vesk/harness/failure.h>
#include <vesk/harness/options.h>
#include <vesk/harness/output.h>
#include <vesk/harness/registry.h>
#include <vesk/harness/render.h>
#include <vesk/harness/reporter.h>
#include <vesk/harness/runner.h>
#include <vesk/harness/skip.h>

#if defined(VESK_HARNESS_SHORT_NAMES)
#include <vesk/harness/short_names.h>
#endif
