// SPDX-License-Identifier: MIT
// The runner's side of --isolate: each execution is a child process of this very
// executable (spawned, never a bare fork of a process that may run threads), in a
// process group of its own so a time limit ends whatever the case started too. The
// runner waits on each child's three pipes (the result pipe, and descriptors 1 and 2,
// which whatever the case starts inherits) and on a descriptor for its exit. What
// comes on them is kept as the case's output (capture on) or passed on to the runner's
// own standard output and error line by line (capture off), never left to reach the
// console on its own, where it would tear a report apart.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "detail/child_protocol.h"
#include "detail/console.h"
#include "detail/executor.h"
#include "detail/isolated_case.h"

extern char** environ;

namespace vesk::harness::detail {
namespace {

// How often a child whose exit cannot be watched directly is looked at.
constexpr auto kPollWithoutExitWatch = std::chrono::milliseconds(20);

std::string signal_text(int sig) {
  const char* abbrev = ::sigabbrev_np(sig);
  return "signal " + std::to_string(sig) +
         (abbrev != nullptr ? " (SIG" + std::string(abbrev) + ")" : std::string());
}

// A descriptor that turns readable when `pid` exits, or -1 on a system without one.
// Through syscall(): glibc 2.36 declares pidfd_open without C linkage for C++.
int open_exit_watch(pid_t pid) {
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  return static_cast<int>(fd);
}

constexpr int kExitWatch = 3;  // in a poll entry's place of a Stream: the exit watch
// The descriptor each Stream stands for in the child.
constexpr std::array<int, 3> kChildFd = {kResultFd, STDOUT_FILENO, STDERR_FILENO};

// A pipe whose writing end is clear of the numbers the child's ends take (so no
// dup2 in the child overwrites another), both ends closed on exec in the runner.
bool open_pipe(int (&fds)[2], std::string& error) {
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = os_error_text(errno);
    return false;
  }
  if (fds[1] <= kResultFd) {
    const int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, kResultFd + 1);
    ::close(fds[1]);
    fds[1] = moved;
    if (moved < 0) {
      error = os_error_text(errno);
      ::close(fds[0]);
      return false;
    }
  }
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  return true;
}

struct Child {
  explicit Child(IsolatedCase o) : output(std::move(o)) {}
  IsolatedCase output;
  pid_t pid = -1;
  std::array<int, 3> pipes{-1, -1, -1};  // reading ends by Stream; -1 once ended
  int exit_fd = -1;  // readable when the child has exited; -1 when the system has none
  std::optional<Clock::time_point> stop_at;  // the time limit
  std::optional<Clock::time_point> kill_at;  // the end of the grace period
  bool timed_out = false;
  bool exited = false;  // its exit watch has turned readable
  std::optional<int> wait_status;
};

class ProcessExecutor final : public Executor {
 public:
  ProcessExecutor(std::span<const Case* const> cases, std::span<CaseResult> results,
                  const ExecutionContext& context, ChildSettings settings)
      : cases_(cases), results_(results), context_(context), settings_(std::move(settings)) {
    for (char** e = environ; *e != nullptr; ++e) {
      if (passed_to_child(*e)) environment_.emplace_back(*e);
    }
  }

  ProcessExecutor(const ProcessExecutor&) = delete;
  ProcessExecutor& operator=(const ProcessExecutor&) = delete;

  // A run cut short leaves no process behind.
  ~ProcessExecutor() override {
    for (Child& c : children_) {
      ::kill(-c.pid, SIGKILL);
      ::waitpid(c.pid, nullptr, 0);
      close_fds(c);
    }
  }

  bool start(std::size_t index, std::string& error) override {
    int fds[3][2];
    for (int i = 0; i < 3; ++i) {
      if (!open_pipe(fds[i], error)) {
        for (int j = 0; j < i; ++j) {
          ::close(fds[j][0]);
          ::close(fds[j][1]);
        }
        return false;
      }
    }

    std::vector<std::string> env_text = environment_;
    env_text.push_back(child_case_entry(cases_[index]->name));
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = settings_.args;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attr);
    for (int i = 0; i < 3; ++i)
      ::posix_spawn_file_actions_adddup2(&actions, fds[i][1], kChildFd[i]);
    // A group of its own: a time limit stops what the case started as well.
    ::posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, "/proc/self/exe", &actions, &attr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
    for (auto& p : fds) ::close(p[1]);
    if (rc != 0) {
      for (auto& p : fds) ::close(p[0]);
      error = os_error_text(rc);
      return false;
    }
    Child c{IsolatedCase(index, *cases_[index], context_)};
    c.pid = pid;
    for (int i = 0; i < 3; ++i) c.pipes[i] = fds[i][0];
    c.exit_fd = open_exit_watch(pid);
    if (settings_.timeout) c.stop_at = c.output.started() + *settings_.timeout;
    children_.push_back(std::move(c));
    return true;
  }

  void wait(Clock::time_point deadline, std::vector<std::size_t>& finished) override {
    finished.clear();
    while (true) {
      // A case may write a line at a time, so a round of this loop is kept to the
      // descriptors that have something: one read per ready pipe, a wait for an exit
      // only once its watch says so.
      fds_.clear();
      watched_.clear();
      bool watch_all = true;
      for (std::size_t i = 0; i < children_.size(); ++i) {
        const Child& c = children_[i];
        for (int s = kResult; s <= kErr; ++s) {
          if (c.pipes[s] >= 0) {
            fds_.push_back(pollfd{c.pipes[s], POLLIN, 0});
            watched_.push_back({i, s});
          }
        }
        if (c.exit_fd >= 0) {
          fds_.push_back(pollfd{c.exit_fd, POLLIN, 0});
          watched_.push_back({i, kExitWatch});
        } else {
          watch_all = false;
        }
      }
      const auto now = Clock::now();
      auto until = deadline;
      for (const Child& c : children_) {
        if (c.stop_at && !c.timed_out) until = std::min(until, *c.stop_at);
        if (c.kill_at) until = std::min(until, *c.kill_at);
      }
      if (!watch_all) until = std::min(until, now + kPollWithoutExitWatch);
      int timeout_ms = -1;
      if (until != Clock::time_point::max()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        timeout_ms = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 60'000));
      }
      if (::poll(fds_.data(), fds_.size(), timeout_ms) < 0 && errno != EINTR) return;

      for (std::size_t k = 0; k < fds_.size(); ++k) {
        if (fds_[k].revents == 0) continue;
        Child& c = children_[watched_[k].child];
        if (watched_[k].what == kExitWatch) {
          c.exited = true;
        } else {
          read_pipe(c, static_cast<Stream>(watched_[k].what), false);
        }
      }
      enforce_time_limits();
      for (auto it = children_.begin(); it != children_.end();) {
        if ((it->exited || it->exit_fd < 0) && reap(*it)) {
          finish(*it);
          finished.push_back(it->output.index());
          it = children_.erase(it);
        } else {
          ++it;
        }
      }
      if (!finished.empty() || Clock::now() >= deadline) return;
    }
  }

 private:
  static void close_fds(Child& c) {
    for (int& p : c.pipes) {
      if (p >= 0) ::close(p);
      p = -1;
    }
    if (c.exit_fd >= 0) ::close(c.exit_fd);
    c.exit_fd = -1;
  }

  // Reads what pipe `s` of `c` holds: one read (the loop comes back while there is
  // more), or until it is empty (`drain`, when the child has ended).
  void read_pipe(Child& c, Stream s, bool drain) {
    int& fd = c.pipes[s];
    while (fd >= 0) {
      const ssize_t n = ::read(fd, buffer_.data(), buffer_.size());
      if (n > 0) {
        c.output.take(s, std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
        if (!drain) return;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        // The end, or nothing more for now (EAGAIN): something the case started may
        // still hold the pipe, so its end is not waited for.
        if (n == 0) {
          ::close(fd);
          fd = -1;
        }
        return;
      }
    }
  }

  void enforce_time_limits() {
    const auto now = Clock::now();
    for (Child& c : children_) {
      if (c.stop_at && !c.timed_out && now >= *c.stop_at) {
        c.timed_out = true;
        ::kill(-c.pid, SIGTERM);
        c.kill_at = now + settings_.kill_grace;
      } else if (c.kill_at && now >= *c.kill_at) {
        ::kill(-c.pid, SIGKILL);
        c.kill_at.reset();
      }
    }
  }

  // True once the child has exited (its status then kept).
  bool reap(Child& c) {
    int status = 0;
    const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
    if (r == 0) return false;
    if (r == c.pid) c.wait_status = status;
    // What it wrote just before it ended.
    for (int s = kResult; s <= kErr; ++s) read_pipe(c, static_cast<Stream>(s), true);
    return true;
  }

  void finish(Child& c) {
    close_fds(c);
    ProcessEnd end;
    end.timed_out = c.timed_out;
    if (c.wait_status && WIFEXITED(*c.wait_status)) {
      end.exit_status = WEXITSTATUS(*c.wait_status);
    } else if (c.wait_status && WIFSIGNALED(*c.wait_status)) {
      end.killed_by = signal_text(WTERMSIG(*c.wait_status));
    }
    c.output.finish(end, settings_.timeout, results_[c.output.index()]);
  }

  std::span<const Case* const> cases_;
  std::span<CaseResult> results_;
  const ExecutionContext& context_;
  ChildSettings settings_;
  std::vector<std::string> environment_;
  std::vector<Child> children_;
  // Kept from one round of wait() to the next, so a round allocates nothing.
  struct Watched {
    std::size_t child;  // in children_
    int what;           // a Stream, or kExitWatch
  };
  std::vector<pollfd> fds_;
  std::vector<Watched> watched_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
};

}  // namespace

std::unique_ptr<Executor> make_process_executor(std::span<const Case* const> cases,
                                                std::span<CaseResult> results,
                                                const ExecutionContext& context,
                                                ChildSettings settings) {
  return std::make_unique<ProcessExecutor>(cases, results, context, std::move(settings));
}

}  // namespace vesk::harness::detail
