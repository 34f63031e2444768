// SPDX-License-Identifier: MIT
// Runs an executable as a child process and collects what it printed, for the
// end-to-end tests of the runner and of the tools.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ChildResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal number (on Windows the exit code)
};

struct ChildOptions {
  // Added to (or replacing in) the inherited environment; VESK_* variables (and the
  // sharding and report variables of GoogleTest and Bazel) of the calling environment
  // are dropped first so the runner sees only these.
  std::map<std::string, std::string> env;
  // When set, standard output goes to this file instead of a pipe (e.g. /dev/full).
  std::optional<std::string> stdout_path;
  bool close_stdout_early = false;  // the reading end of stdout is closed at once
  // run_child_on_terminal: the terminal's width in columns (0: the system's default).
  unsigned short columns = 0;
};

ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      const ChildOptions& options = {});

// Whether the process `pid` (of any parent) still runs: false once it has ended, even
// when no one has reaped it yet.
bool process_running(long pid);

// Runs the child on a pseudo-terminal (stdout and stderr both); returns what the
// terminal showed (its line ends "\r\n") and the status. Of `options`, env and columns.
ChildResult run_child_on_terminal(const std::string& program, const std::vector<std::string>& args,
                                  const ChildOptions& options = {});

}  // namespace test_support
