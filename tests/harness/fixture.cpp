// A test executable built on the harness with synthetic cases: passing, failing with
// each helper, printing, throwing, returning a status, ignored, expecting a failure,
// slow, and a bulk of 90 for the terse line breaks. The end-to-end tests run it.
//
// FIXTURE_SLOW_MS: how long delay_case sleeps (default 0).
// FIXTURE_SLOW_FAILS: when set, delay_case fails after its sleep.
// FIXTURE_LONG_RUNNING_SECONDS: the runner's long-running threshold (default 60).
#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <vesk/harness/harness.h>

HARNESS_CASE(pass_one) {}

// Also checks that the worker thread is named after the case.
HARNESS_CASE(pass_two) {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  HARNESS_ASSERT_EQ(std::string(name), std::string("pass_two"));
}

HARNESS_CASE(print_and_pass) {
  harness::out() << "hello from print_and_pass\n";
}

HARNESS_CASE(fail_assert) {
  HARNESS_ASSERT(1 + 1 == 3);
}

HARNESS_CASE(fail_assert_eq) {
  HARNESS_ASSERT_EQ(std::string("found"), std::string("expected"));
}

HARNESS_CASE(fail_unwrap) {
  std::optional<int> none;
  harness::unwrap(none);
}

HARNESS_CASE(fail_plain) {
  harness::out() << "before the failure\n";
  harness::fail("plain failure");
}

HARNESS_CASE(throw_runtime_error) {
  throw std::runtime_error("boom");
}

HARNESS_CASE(throw_int) {
  throw 42;
}

HARNESS_CASE(delay_case) {
  const char* ms = std::getenv("FIXTURE_SLOW_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 0));
  if (std::getenv("FIXTURE_SLOW_FAILS") != nullptr) harness::fail("slow failure");
}

namespace {

int status_zero() {
  return 0;
}
int status_three() {
  return 3;
}
void ignored_case() {}
void expect_failure_met() {
  harness::fail("wanted failure");
}
void expect_failure_missed() {}

template <int N>
void bulk() {}

// Cases with marks, registered by hand.
const bool registered_marked = [] {
  harness::add_case(harness::make_case("status_zero", &status_zero));
  harness::add_case(harness::make_case("status_three", &status_three));
  harness::Case ignored = harness::make_case("ignored_case", &ignored_case);
  ignored.ignored = true;
  ignored.ignore_message = "not today";
  harness::add_case(ignored);
  harness::Case met = harness::make_case("expect_failure_met", &expect_failure_met);
  met.expected_failure = {harness::ExpectedFailure::Kind::message_contains, "wanted"};
  harness::add_case(met);
  harness::Case missed = harness::make_case("expect_failure_missed", &expect_failure_missed);
  missed.expected_failure = {harness::ExpectedFailure::Kind::any, {}};
  harness::add_case(missed);
  return true;
}();

template <int... N>
bool register_bulk(std::integer_sequence<int, N...>) {
  static const std::string names[] = {(N < 10 ? "bulk_00" : "bulk_0") + std::to_string(N)...};
  (harness::add_case(harness::make_case(names[N], &bulk<N>)), ...);
  return true;
}
const bool registered_bulk = register_bulk(std::make_integer_sequence<int, 90>{});

}  // namespace

int main(int argc, char** argv) {
  harness::RunnerSettings settings;
  if (const char* s = std::getenv("FIXTURE_LONG_RUNNING_SECONDS")) {
    settings.long_running_after = std::chrono::seconds(std::atoi(s));
  }
  return harness::test_main(argc, argv, harness::registered_cases(), settings);
}
