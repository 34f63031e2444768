// SPDX-License-Identifier: MIT
// File: vesk/harness/short_names.h
//
// The checks under short names, for a test program that wants them and has no other
// macro of these names (another test framework, a project's own ASSERT). Nothing
// includes this header unless asked: include it, or define VESK_HARNESS_SHORT_NAMES
// before <vesk/harness/harness.h>.
//
// Example:
//   #define VESK_HARNESS_SHORT_NAMES
//   #include <vesk/harness/harness.h>
//
//   CASE(parse_setup) {
//     EXPECT_EQ(setup.id, std::string("testid"));
//     if (!network_up()) SKIP("no network");
//   }
#pragma once

#include <vesk/harness/checks.h>
#include <vesk/harness/registry.h>
#include <vesk/harness/skip.h>

#define CASE(name) VESK_CASE_SPELLED(CASE, name)

#define ASSERT(...) VESK_ASSERT(__VA_ARGS__)
#define ASSERT_EQ(left, right) VESK_ASSERT_EQ(left, right)
#define ASSERT_NE(left, right) VESK_ASSERT_NE(left, right)
#define ASSERT_LT(left, right) VESK_ASSERT_LT(left, right)
#define ASSERT_LE(left, right) VESK_ASSERT_LE(left, right)
#define ASSERT_GT(left, right) VESK_ASSERT_GT(left, right)
#define ASSERT_GE(left, right) VESK_ASSERT_GE(left, right)
#define ASSERT_NEAR(left, right, tolerance) VESK_ASSERT_NEAR(left, right, tolerance)
#define ASSERT_ERROR(call, error) VESK_ASSERT_ERROR(call, error)

#define EXPECT(...) VESK_EXPECT(__VA_ARGS__)
#define EXPECT_EQ(left, right) VESK_EXPECT_EQ(left, right)
#define EXPECT_NE(left, right) VESK_EXPECT_NE(left, right)
#define EXPECT_LT(left, right) VESK_EXPECT_LT(left, right)
#define EXPECT_LE(left, right) VESK_EXPECT_LE(left, right)
#define EXPECT_GT(left, right) VESK_EXPECT_GT(left, right)
#define EXPECT_GE(left, right) VESK_EXPECT_GE(left, right)
#define EXPECT_NEAR(left, right, tolerance) VESK_EXPECT_NEAR(left, right, tolerance)
#define EXPECT_ERROR(call, error) VESK_EXPECT_ERROR(call, error)

#define SKIP(reason) VESK_SKIP(reason)
