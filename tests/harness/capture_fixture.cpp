// SPDX-License-Identifier: MIT
// A test program whose cases write past harness::out(): through stdio, iostreams, the
// descriptors themselves and a process of their own, a lot, before a hang and before
// an exit that skips every buffer. Each writes a marker of its own, so the end-to-end
// tests can tell whose text stands where. The experimental options are on, as in the
// isolation fixture.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <vesk/harness/harness.h>

namespace {

// Output alone does not fail a case: these do, so their output is shown.
void fail_to_show() {
  vesk::harness::fail("shown with its output");
}

}  // namespace

VESK_CASE(by_printf) {
  std::printf("marker-printf %d\n", 1);
  fail_to_show();
}

// Passes: its text is shown only with --show-output.
VESK_CASE(by_cout) {
  std::cout << "marker-cout\n";
}

// No line end: the runner still passes the text on, as a line of its own.
VESK_CASE(by_write_out) {
  VESK_ASSERT(::write(STDOUT_FILENO, "marker-write-out", 16) == 16);
  fail_to_show();
}

VESK_CASE(by_write_err) {
  VESK_ASSERT(::write(STDERR_FILENO, "marker-write-err\n", 17) == 17);
  vesk::harness::out() << "marker-out-beside-err\n";
  fail_to_show();
}

// What the case starts writes to the same descriptors.
VESK_CASE(by_grandchild) {
  VESK_ASSERT_EQ(std::system("sh -c 'echo marker-grandchild'"), 0);
  fail_to_show();
}

// 4 MiB in lines of 32 bytes (or FIXTURE_BULK_LINES lines), numbered, so a lost or torn
// line shows.
VESK_CASE(by_bulk) {
  const char* lines = std::getenv("FIXTURE_BULK_LINES");
  const int n = lines != nullptr ? std::atoi(lines) : 131072;
  for (int i = 0; i < n; ++i) std::printf("marker-bulk %019d\n", i);
  fail_to_show();
}

VESK_CASE(by_hang) {
  std::puts("marker-hang");
  std::this_thread::sleep_for(std::chrono::seconds(30));
}

// An exit that flushes nothing: the line is kept because stdout is line-buffered.
VESK_CASE(by_exit) {
  std::puts("marker-exit");
  std::_Exit(3);
}

int main(int argc, char** argv) {
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
