// SPDX-License-Identifier: MIT
// File: vesk/harness/harness.h
//
// Everything a test executable needs: define cases with HARNESS_CASE, fail them with
// the helpers of assert.h, write through harness::out(), and hand the table to
// harness::test_main from main (or to a harness::Runner with reporters of its own).
#pragma once

#include <vesk/harness/assert.h>
#include <vesk/harness/case.h>
#include <vesk/harness/environment.h>
#include <vesk/harness/failure.h>
#include <vesk/harness/options.h>
#include <vesk/harness/output.h>
#include <vesk/harness/registry.h>
#include <vesk/harness/render.h>
#include <vesk/harness/reporter.h>
#include <vesk/harness/runner.h>
