// SPDX-License-Identifier: MIT
// A test program whose cases end in the ways that take a runner's process down with
// them: a signal, an exit, a hang, and one that fails once and then passes. It turns
// the experimental options on in its own runner settings, as a user's program would,
// so the end-to-end tests run it with --isolate and no -Z.
//
// FIXTURE_STATE_DIR: where flaky_once keeps the file that says it already failed.
// FIXTURE_GRACE_MS: the runner's grace period after the polite signal (default 2000).
// FIXTURE_SLEEPER (Windows): this process is the one hangs_with_a_child starts, and sleeps.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#else
#include <spawn.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <vesk/harness/harness.h>

#ifndef _WIN32
extern char** environ;
#endif

namespace {

// Long enough for any time limit of the tests, short enough that a run without one ends.
void sleep_long() {
  std::this_thread::sleep_for(std::chrono::seconds(30));
}

// Starts a process that sleeps long, and returns its id (0 when none started). Under
// wine only Windows programs start: there, this very program.
#ifdef _WIN32
long start_sleeper() {
  wchar_t path[MAX_PATH];
  if (::GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return 0;
  ::SetEnvironmentVariableW(L"FIXTURE_SLEEPER", L"1");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const BOOL started =
      ::CreateProcessW(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  ::SetEnvironmentVariableW(L"FIXTURE_SLEEPER", nullptr);
  if (started == 0) return 0;
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return static_cast<long>(pi.dwProcessId);
}
#else
long start_sleeper() {
  char sleep_path[] = "/bin/sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_path, seconds, nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, sleep_path, nullptr, nullptr, argv, environ) != 0) return 0;
  return pid;
}
#endif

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
  std::signal(SIGTERM, SIG_IGN);
  vesk::harness::out() << "not stopping\n";
  sleep_long();
}

// Starts a process of its own (which stays in the case's process group, or job), says
// where it is in FIXTURE_STATE_DIR/sleeper.pid, then hangs.
VESK_CASE(hangs_with_a_child) {
  const char* dir = std::getenv("FIXTURE_STATE_DIR");
  VESK_ASSERT(dir != nullptr);
  const long pid = start_sleeper();
  VESK_ASSERT(pid != 0);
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
  if (std::getenv("FIXTURE_SLEEPER") != nullptr) {
    sleep_long();
    return 0;
  }
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  if (const char* ms = std::getenv("FIXTURE_GRACE_MS")) {
    settings.timeout_grace = std::chrono::milliseconds(std::atoi(ms));
  }
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
