// SPDX-License-Identifier: MIT
// A test program for the checks that let a case go on and the skip: cases that record
// failures, end in a fatal one, skip before and after a failure, and check on a thread
// of their own. Written with the short names, so its listing also shows where CASE puts
// a case. The experimental options are on, as in the isolation fixture.
#include <thread>

#define VESK_HARNESS_SHORT_NAMES
#include <vesk/harness/harness.h>

CASE(expect_passes) {
  EXPECT_EQ(2 + 2, 4);
  EXPECT(true);
}

CASE(expect_twice) {
  vesk::harness::out() << "before the checks\n";
  EXPECT_EQ(1 + 1, 3);
  EXPECT_LT(5, 4);
  vesk::harness::out() << "after the checks\n";
}

CASE(expect_then_assert) {
  EXPECT(1 > 2);
  ASSERT_NE(7, 7);
  vesk::harness::fail("never reached");
}

CASE(skip_case) {
  vesk::harness::out() << "looked around\n";
  SKIP("no network here");
}

CASE(expect_then_skip) {
  EXPECT_GE(1, 2);
  SKIP("too late to skip");
}

// The failure is recorded off the case's thread; with one worker (or a process of its
// own) it is the case's.
CASE(expect_on_a_thread) {
  std::thread([] { EXPECT_EQ(std::string("thread"), std::string("case")); }).join();
}

namespace {

void expected_and_recorded() {
  EXPECT_GT(0, 1);
}

const bool registered = [] {
  vesk::harness::Case c =
      vesk::harness::make_case("expect_failure_recorded", &expected_and_recorded);
  c.expected_failure = {vesk::harness::ExpectedFailure::Kind::MessageContains, "left > right"};
  vesk::harness::add_case(c);
  vesk::harness::Case ignored = vesk::harness::make_case(
      "ignored_by_table", +[] {});
  ignored.ignored = true;
  ignored.ignore_message = "in the table";
  vesk::harness::add_case(ignored);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
