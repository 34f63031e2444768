// SPDX-License-Identifier: MIT
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Starts a program, collects its output and turns its wait status into one number, either over two
// pipes or on a pseudo-terminal. Both runners build the argument and environment arrays with the
// same helpers, read until the output ends and only then wait for the child, because a child
// blocked on a full pipe would never exit. Setup errors are thrown as exceptions, while a failed
// exec on the terminal shows up as status 127. A separate probe asks /proc whether a process is
// still alive.
extern char** environ;

namespace test_support {
namespace {

// Names in extra are left out of the inherited part so that they occur once: with NAME=old
// inherited and NAME=new in extra, only NAME=new is passed on.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Also the sharding, report and colour variables a CI system or a user's shell may
    // have set for this test.
    if (name.starts_with("VESK_") || name.starts_with("FIXTURE_") || name.starts_with("GTEST_") ||
        name == "TEST_TOTAL_SHARDS" || name == "TEST_SHARD_INDEX" ||
        name == "TEST_SHARD_STATUS_FILE" || name == "XML_OUTPUT_FILE" || name == "NO_COLOR" ||
        name == "CLICOLOR_FORCE" || extra.contains(name)) {
      continue;
    }
    env.push_back(entry);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

// The pointers refer into texts, which must outlive the result and stay unmodified; the final null
// ends the list for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Exit status 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
int decode(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

// rc is the error number itself, as the posix_spawn family returns it, so errno is not consulted.
void check(int rc, const char* what) {
  if (rc != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(rc));
}

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      const ChildOptions& options) {
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the raw pipe ends out of the child; the dup2 copies at 1 and 2 lack the
  // flag and survive.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  check(posix_spawn_file_actions_init(&actions), "file actions");
  if (options.stdout_path) {
    // There is no O_CREAT, so the file must already exist.
    check(posix_spawn_file_actions_addopen(&actions, 1, options.stdout_path->c_str(), O_WRONLY, 0),
          "open");
  } else {
    check(posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1), "dup2");
  }
  check(posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2), "dup2");

  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  auto argv = pointers(argv_text);
  auto env_text = child_environment(options.env);
  auto envp = pointers(env_text);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  check(rc, "spawn");
  if (options.close_stdout_early) {
    ::close(out_pipe[0]);
    // A negative descriptor makes poll skip this slot, and open_count then starts at 1.
    out_pipe[0] = -1;
  }

  ChildResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = out_pipe[0] >= 0 ? 2 : 1;
  while (open_count > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // Tests for any event, not just POLLIN: a hang-up must also reach read, whose 0 closes the
      // slot.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  result.status = decode(wait_status);
  return result;
}

ChildResult run_child_on_terminal(const std::string& program, const std::vector<std::string>& args,
                                  const ChildOptions& options) {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  auto argv = pointers(argv_text);
  auto env_text = child_environment(options.env);
  auto envp = pointers(env_text);

  int master = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = options.columns;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, options.columns > 0 ? &size : nullptr);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  // argv and envp were built before the fork, which leaves the child nothing to do but exec or
  // _exit.
  if (pid == 0) {
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ChildResult result;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) {
      result.out.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child side is closed
    }
  }
  ::close(master);
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  result.status = decode(wait_status);
  return result;
}

bool process_running(long pid) {
  // A zombie ("Z" after the name in parentheses) has ended; no file, no process.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stat line starting "12 (cat) S " counts as running, "12 (cat) Z " does not.
  return !stat.empty() && stat.find(") Z ") == std::string::npos;
}

}  // namespace test_support
