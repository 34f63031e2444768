// File: harness/harness.h
//
// Everything a test executable needs: define cases with HARNESS_CASE, fail them with
// the helpers of assert.h, write through harness::out(), and hand the table to
// harness::test_main from main.
#pragma once

#include "harness/assert.h"
#include "harness/case.h"
#include "harness/environment.h"
#include "harness/failure.h"
#include "harness/options.h"
#include "harness/output.h"
#include "harness/registry.h"
#include "harness/render.h"
#include "harness/runner.h"
