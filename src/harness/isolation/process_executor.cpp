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

// A child's pipes, by the descriptor each stands for in the child.
enum Stream : std::uint8_t { kResult, kOut, kErr };
constexpr int kExitWatch = 3;  // in a poll entry's place of a Stream: the exit watch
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
  std::size_t index = 0;
  pid_t pid = -1;
  std::array<int, 3> pipes{-1, -1, -1};  // reading ends by Stream; -1 once ended
  int exit_fd = -1;      // readable when the child has exited; -1 when the system has none
  std::string results;   // from the result pipe, what is not taken as output yet
  std::string captured;  // capture on: out(), descriptors 1 and 2 as they came
  CapturedStreams streams;
  std::array<std::string, 3> partial;  // capture off: the line begun on kOut and kErr
  Clock::time_point started;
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
    Child c;
    c.index = index;
    c.pid = pid;
    for (int i = 0; i < 3; ++i) c.pipes[i] = fds[i][0];
    c.exit_fd = open_exit_watch(pid);
    c.started = Clock::now();
    if (settings_.timeout) c.stop_at = c.started + *settings_.timeout;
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
        take(c, s, std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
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

  void take(Child& c, Stream s, std::string_view bytes) {
    if (s == kResult) {
      c.results += bytes;
      std::string text;
      c.results.erase(0, take_output_records(c.results, text));
      c.captured += text;
      c.streams.out += text;
    } else if (context_.options->capture) {
      c.captured += bytes;
      (s == kOut ? c.streams.out : c.streams.err) += bytes;
    } else {
      c.partial[s] += bytes;
      pass_on(c, s, false);
    }
  }

  // Capture off: the whole lines of `s` go to the runner's own stream, each with the
  // case's name when cases run side by side; at the end, the unfinished line too (a
  // line of its own then, unless there is one worker and so no other case's line to
  // run into).
  void pass_on(Child& c, Stream s, bool at_end) {
    std::string& pending = c.partial[s];
    const std::size_t last = pending.rfind('\n');
    const std::size_t whole = at_end ? pending.size() : last == std::string::npos ? 0 : last + 1;
    if (whole == 0) return;
    Console& console = s == kOut ? *context_.out : *context_.err;
    if (context_.options->test_threads <= 1) {
      console.write(std::string_view(pending).substr(0, whole));
    } else {
      const std::string prefix = "[" + std::string(cases_[c.index]->name) + "] ";
      std::string lines;
      std::size_t begin = 0;
      while (begin < whole) {
        const std::size_t end = std::min(pending.find('\n', begin), whole - 1) + 1;
        lines += prefix;
        lines.append(pending, begin, end - begin);
        if (lines.back() != '\n') lines += '\n';
        begin = end;
      }
      console.write(lines);
    }
    pending.erase(0, whole);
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
    if (!context_.options->capture) {
      pass_on(c, kOut, true);
      pass_on(c, kErr, true);
    }
    CaseResult& r = results_[c.index];
    r = CaseResult{};
    r.test_case = cases_[c.index];
    ChildMessages m = decode_child_messages(c.results);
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
      c.streams.out += m.output + report;
      r.captured = std::move(c.captured) + m.output + report;
      r.streams = std::move(c.streams);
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
