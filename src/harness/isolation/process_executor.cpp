// SPDX-License-Identifier: MIT
// The runner's side of --isolate: each execution is a child process of this very
// executable (spawned, never a bare fork of a process that may run threads), in a
// process group of its own so a time limit ends whatever the case started too. The
// runner waits on each child's result pipe and on a descriptor for its exit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "detail/child_protocol.h"
#include "detail/console.h"
#include "detail/executor.h"

extern char** environ;

namespace vesk::harness::detail {
namespace {

// How often a child whose exit cannot be watched directly is looked at.
constexpr auto kPollWithoutExitWatch = std::chrono::milliseconds(20);

std::string seconds_text(std::chrono::milliseconds ms) {
  std::string text = std::to_string(ms.count() / 1000);
  if (const auto rest = ms.count() % 1000; rest != 0) {
    std::string fraction = std::to_string(rest);
    fraction.insert(0, 3 - fraction.size(), '0');
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text + "s";
}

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

struct Child {
  std::size_t index = 0;
  pid_t pid = -1;
  int pipe = -1;     // reading end of the result pipe; -1 once it has ended
  int exit_fd = -1;  // readable when the child has exited; -1 when the system has none
  std::string bytes;
  Clock::time_point started;
  std::optional<Clock::time_point> stop_at;  // the time limit
  std::optional<Clock::time_point> kill_at;  // the end of the grace period
  bool timed_out = false;
  std::optional<int> wait_status;
};

class ProcessExecutor final : public Executor {
 public:
  ProcessExecutor(std::span<const Case* const> cases, std::span<CaseResult> results,
                  const ExecutionContext& context, ChildSettings settings)
      : cases_(cases), results_(results), context_(context), settings_(std::move(settings)) {
    for (char** e = environ; *e != nullptr; ++e) {
      if (!std::string_view(*e).starts_with(std::string(kChildVariable) + "=")) {
        environment_.emplace_back(*e);
      }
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
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      error = os_error_text(errno);
      return false;
    }
    // Keep the writing end clear of the number it takes in the child.
    if (fds[1] <= kResultFd) {
      const int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, kResultFd + 1);
      ::close(fds[1]);
      fds[1] = moved;
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);

    std::vector<std::string> env_text = environment_;
    env_text.push_back(std::string(kChildVariable) + "=" + std::string(cases_[index]->name));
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
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], kResultFd);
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
    ::close(fds[1]);
    if (rc != 0) {
      ::close(fds[0]);
      error = os_error_text(rc);
      return false;
    }
    Child c;
    c.index = index;
    c.pid = pid;
    c.pipe = fds[0];
    c.exit_fd = open_exit_watch(pid);
    c.started = Clock::now();
    if (settings_.timeout) c.stop_at = c.started + *settings_.timeout;
    children_.push_back(std::move(c));
    return true;
  }

  void wait(Clock::time_point deadline, std::vector<std::size_t>& finished) override {
    finished.clear();
    while (true) {
      std::vector<pollfd> fds;
      bool watch_all = true;
      for (const Child& c : children_) {
        if (c.pipe >= 0) fds.push_back(pollfd{c.pipe, POLLIN, 0});
        if (c.exit_fd >= 0) {
          fds.push_back(pollfd{c.exit_fd, POLLIN, 0});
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
      if (::poll(fds.data(), fds.size(), timeout_ms) < 0 && errno != EINTR) return;

      for (Child& c : children_) read_available(c);
      enforce_time_limits();
      for (auto it = children_.begin(); it != children_.end();) {
        if (reap(*it)) {
          finish(*it);
          finished.push_back(it->index);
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
    if (c.pipe >= 0) ::close(c.pipe);
    if (c.exit_fd >= 0) ::close(c.exit_fd);
    c.pipe = c.exit_fd = -1;
  }

  static void read_available(Child& c) {
    char buffer[1 << 16];
    while (c.pipe >= 0) {
      const ssize_t n = ::read(c.pipe, buffer, sizeof buffer);
      if (n > 0) {
        c.bytes.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        // The end, or nothing more for now (EAGAIN): something the case started may
        // still hold the pipe, so its end is not waited for.
        if (n == 0) {
          ::close(c.pipe);
          c.pipe = -1;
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
  static bool reap(Child& c) {
    int status = 0;
    const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
    if (r == 0) return false;
    if (r == c.pid) c.wait_status = status;
    read_available(c);  // what it wrote just before it ended
    return true;
  }

  void finish(Child& c) {
    close_fds(c);
    CaseResult& r = results_[c.index];
    r = CaseResult{};
    r.test_case = cases_[c.index];
    ChildMessages m = decode_child_messages(c.bytes);
    std::string note;
    const int status = c.wait_status.value_or(0);
    const bool exited = c.wait_status && WIFEXITED(status);
    if (c.timed_out) {
      r.timed_out = true;
      note = "the test ran past its time limit of " + seconds_text(*settings_.timeout) +
             " and was stopped";
    } else if (c.wait_status && WIFSIGNALED(status)) {
      note = "the test process was killed by " + signal_text(WTERMSIG(status));
    } else if (exited && !m.result) {
      note = "the test process exited with status " + std::to_string(WEXITSTATUS(status)) +
             " before the test finished";
    } else if (exited && WEXITSTATUS(status) != 0) {
      note = "the test process exited with status " + std::to_string(WEXITSTATUS(status)) +
             " after the test ended";
    } else if (m.malformed || !m.result) {
      note = "the test process sent a result the runner cannot read";
    }

    std::string report;
    if (m.result) {
      r.outcome = m.result->outcome;
      r.time_exceeded = m.result->time_exceeded;
      r.time_warning = m.result->time_warning;
      r.duration = m.result->duration;
      r.message = std::move(m.result->message);
      report = std::move(m.result->report);
    } else {
      r.duration = Clock::now() - c.started;
    }
    bool hint = false;
    if (!note.empty()) {
      r.outcome = Outcome::Failed;
      r.crashed = !r.timed_out;
      r.time_exceeded = false;
      r.message = note;
      report += "note: " + note + "\n";
    } else if (m.result && m.result->hint_due && r.outcome == Outcome::Failed &&
               !context_.backtrace_hint_given->exchange(true)) {
      hint = true;
      report += kBacktraceHint;
    }
    if (context_.options->capture) {
      r.captured = std::move(m.output) + report;
    } else if (!note.empty()) {
      // The child wrote its own report to standard error; the runner adds what it saw.
      context_.err->write("note: " + note + "\n");
    } else if (hint) {
      context_.err->write(kBacktraceHint);
    }
  }

  std::span<const Case* const> cases_;
  std::span<CaseResult> results_;
  const ExecutionContext& context_;
  ChildSettings settings_;
  std::vector<std::string> environment_;
  std::vector<Child> children_;
};

}  // namespace

std::unique_ptr<Executor> make_process_executor(std::span<const Case* const> cases,
                                                std::span<CaseResult> results,
                                                const ExecutionContext& context,
                                                ChildSettings settings) {
  return std::make_unique<ProcessExecutor>(cases, results, context, std::move(settings));
}

}  // namespace vesk::harness::detail
