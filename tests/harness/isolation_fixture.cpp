// SPDX-License-Identifier: MIT
// A test program whose cases end in the ways that take a runner's process down with
// them: a signal, an exit, a hang, and one that fails once and then passes. It turns
// the experimental options on in its own runner settings, as a user's program would,
// so the end-to-end tests run it with --isolate and no -Z.
//
// FIXTURE_STATE_DIR: where flaky_once keeps the file that says it already failed.
// FIXTURE_GRACE_MS: the runner's grace period after the polite signal (default 2000).
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <vesk/harness/harness.h>

extern char** environ;

namespace {

// Long enough for any time limit of the tests, short enough that a run without one ends.
void sleep_long() {
  std::this_thread::sleep_for(std::chrono::seconds(30));
}

}  // namespace

VESK_CASE(ok_first) {
  vesk::harness::out() << "first is fine\n";
}

// What the case starts is not taken for a child of the runner: the variable that made
// this process one is gone from its environment.
VESK_CASE(ok_second) {
  VESK_ASSERT(std::getenv("VESK_TEST_CASE_CHILD") == nullptr);
}

VESK_CASE(fails_check) {
  vesk::harness::out() << "about to fail\n";
  VESK_ASSERT_EQ(1 + 1, 3);
}

VESK_CASE(crash_null) {
  vesk::harness::out() << "before the crash\n";
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

VESK_CASE(crash_abort) {
  vesk::harness::out() << "before the abort\n";
  std::abort();
}

VESK_CASE(exits_three) {
  vesk::harness::out() << "before the exit\n";
  std::exit(3);
}

VESK_CASE(hangs) {
  vesk::harness::out() << "before the hang\n";
  sleep_long();
}

// Shrugs off the polite signal, so only the forceful one ends it.
VESK_CASE(hangs_ignoring_term) {
  ::signal(SIGTERM, SIG_IGN);
  vesk::harness::out() << "not stopping\n";
  sleep_long();
}

// Starts a process of its own (which stays in the case's process group), says where
// it is in FIXTURE_STATE_DIR/sleeper.pid, then hangs.
VESK_CASE(hangs_with_a_child) {
  const char* dir = std::getenv("FIXTURE_STATE_DIR");
  VESK_ASSERT(dir != nullptr);
  char sleep_path[] = "/bin/sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_path, seconds, nullptr};
  pid_t pid = 0;
  VESK_ASSERT_EQ(::posix_spawn(&pid, sleep_path, nullptr, nullptr, argv, environ), 0);
  std::ofstream(std::filesystem::path(dir) / "sleeper.pid") << pid << '\n';
  sleep_long();
}

// Fails on its first run and passes on every later one.
VESK_CASE(flaky_once) {
  const char* dir = std::getenv("FIXTURE_STATE_DIR");
  VESK_ASSERT(dir != nullptr);
  const std::filesystem::path mark = std::filesystem::path(dir) / "flaky_once.failed";
  if (!std::filesystem::exists(mark)) {
    std::ofstream(mark) << "failed once\n";
    vesk::harness::out() << "first attempt\n";
    vesk::harness::fail("fails the first time");
  }
}

int main(int argc, char** argv) {
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  if (const char* ms = std::getenv("FIXTURE_GRACE_MS")) {
    settings.timeout_grace = std::chrono::milliseconds(std::atoi(ms));
  }
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
