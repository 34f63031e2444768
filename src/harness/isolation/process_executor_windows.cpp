// SPDX-License-Identifier: MIT
// The runner's side of --isolate on Windows: each execution is a child process of this
// very executable, in a job object of its own, so a time limit (or the runner's end)
// ends whatever the case started too. The child inherits exactly three handles: the
// writing ends of its result pipe and of its standard output and error. Anonymous
// pipes cannot be waited on, so one thread per pipe reads and hands what comes to the
// runner's loop, and the system's thread pool says when the process has exited; the
// loop feeds an IsolatedCase, as on POSIX.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <vesk/text/command_line.h>

#include "detail/child_protocol.h"
#include "detail/executor.h"
#include "detail/isolated_case.h"
#include "platform/platform.h"
#include "platform/windows_text.h"

namespace vesk::harness::detail {
namespace {

constexpr std::uint8_t kExited = 3;  // in an event's place of a Stream: the process exited
constexpr DWORD kPipeSize = 1 << 16;
// What a process stopped at its time limit (or left behind by its case) ends with.
constexpr UINT kStoppedStatus = 1;

std::string windows_error_text(DWORD code) {
  return "Windows error " + std::to_string(code);
}

struct NamedStatus {
  DWORD code;
  const char* name;
};

// The statuses a crashed process commonly ends with, by the names Windows gives them.
constexpr NamedStatus kNamedStatuses[] = {
    {0xC0000005, "access violation"},     {0xC0000006, "in-page error"},
    {0xC000001D, "illegal instruction"},  {0xC000008C, "array bounds exceeded"},
    {0xC000008E, "float divide by zero"}, {0xC0000094, "integer divide by zero"},
    {0xC0000095, "integer overflow"},     {0xC0000096, "privileged instruction"},
    {0xC00000FD, "stack overflow"},       {0xC0000374, "heap corruption"},
    {0xC0000409, "stack buffer overrun"}, {0xC000013A, "Ctrl+C"},
    {0x80000003, "breakpoint"},           {platform::kAbortExitCode, "abort"},
};

// How an exit code reads in a note: an exception as "exception 0xC0000005 (access
// violation)", the way POSIX shows a signal; anything else is an exit status.
ProcessEnd process_end(DWORD code) {
  ProcessEnd end;
  const auto named = std::find_if(std::begin(kNamedStatuses), std::end(kNamedStatuses),
                                  [&](const NamedStatus& s) { return s.code == code; });
  if (named == std::end(kNamedStatuses) && (code & 0xF0000000) != 0xC0000000) {
    end.exit_status = static_cast<int>(code);
    return end;
  }
  char hex[11];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  end.killed_by = "exception " + std::string(hex);
  if (named != std::end(kNamedStatuses)) end.killed_by += " (" + std::string(named->name) + ")";
  return end;
}

std::wstring own_path() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The environment block every child starts from: this process's variables, less the
// protocol's own. Entries end in a zero each; the child's own and one zero more follow.
std::wstring inherited_environment() {
  std::wstring block;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* e = strings; *e != L'\0'; e += std::wcslen(e) + 1) {
    if (passed_to_child(platform::utf8(e))) {
      block += e;
      block += L'\0';
    }
  }
  ::FreeEnvironmentStringsW(strings);
  return block;
}

// Closes what it holds when it goes: the handles of a start that failed half-way.
struct OwnedHandle {
  HANDLE h = nullptr;
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : h(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { reset(); }
  void reset() {
    if (h != nullptr && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    h = nullptr;
  }
  HANDLE release() { return std::exchange(h, nullptr); }
};

// A pipe whose writing end may be inherited (by the one child it is listed for).
bool open_pipe(OwnedHandle& read, OwnedHandle& write, std::string& error) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  if (::CreatePipe(&read.h, &write.h, &sa, kPipeSize) == 0) {
    error = windows_error_text(::GetLastError());
    return false;
  }
  ::SetHandleInformation(read.h, HANDLE_FLAG_INHERIT, 0);
  return true;
}

class ProcessExecutor;

struct Child {
  Child(IsolatedCase o, std::uint64_t i) : output(std::move(o)), id(i) {}
  IsolatedCase output;
  std::uint64_t id;  // the events' name for it, never reused
  ProcessExecutor* executor = nullptr;
  HANDLE process = nullptr;
  HANDLE job = nullptr;
  HANDLE exit_wait = nullptr;  // the thread pool's wait for the process's exit
  std::array<std::thread, 3> readers;
  std::array<bool, 3> open{true, true, true};  // by Stream: its reader has not ended
  std::optional<Clock::time_point> stop_at;    // the time limit
  bool timed_out = false;
  bool exited = false;
};

class ProcessExecutor final : public Executor {
 public:
  ProcessExecutor(std::span<const Case* const> cases, std::span<CaseResult> results,
                  const ExecutionContext& context, ChildSettings settings)
      : cases_(cases),
        results_(results),
        context_(context),
        settings_(std::move(settings)),
        application_(own_path()),
        environment_(inherited_environment()) {
    std::string line;
    for (std::size_t i = 0; i < settings_.args.size(); ++i) {
      if (i > 0) line += ' ';
      vesk::text::append_windows_argument(line, settings_.args[i]);
    }
    command_line_ = platform::wide(line);
  }

  ProcessExecutor(const ProcessExecutor&) = delete;
  ProcessExecutor& operator=(const ProcessExecutor&) = delete;

  // A run cut short leaves no process behind.
  ~ProcessExecutor() override {
    for (auto& c : children_) {
      ::TerminateJobObject(c->job, kStoppedStatus);
      release(*c);
    }
  }

  bool start(std::size_t index, std::string& error) override {
    std::array<OwnedHandle, 3> reads;
    std::array<OwnedHandle, 3> writes;
    for (int s = kResult; s <= kErr; ++s) {
      if (!open_pipe(reads[s], writes[s], error)) return false;
    }
    // What a case reads is no concern of the runner's console.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    OwnedHandle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (input.h == INVALID_HANDLE_VALUE) {
      error = windows_error_text(::GetLastError());
      return false;
    }

    std::wstring env = environment_;
    env += platform::wide(child_case_entry(cases_[index]->name));
    env += L'\0';
    env += platform::wide(std::string(kResultHandleVariable) + "=" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(writes[kResult].h)));
    env += L'\0';
    env += L'\0';
    std::wstring line = command_line_;

    // Only these handles go to the child: a pipe end of another case's child, made
    // inheritable meanwhile on another thread, would keep that case's pipe open.
    HANDLE inherited[] = {writes[kResult].h, writes[kOut].h, writes[kErr].h, input.h};
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (::InitializeProcThreadAttributeList(list, 1, 0, &size) == 0) {
      error = windows_error_text(::GetLastError());
      return false;
    }
    const bool listed =
        ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                    sizeof inherited, nullptr, nullptr) != 0;
    OwnedHandle job(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!listed || job.h == nullptr ||
        ::SetInformationJobObject(job.h, JobObjectExtendedLimitInformation, &limits,
                                  sizeof limits) == 0) {
      error = windows_error_text(::GetLastError());
      ::DeleteProcThreadAttributeList(list);
      return false;
    }

    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    si.StartupInfo.hStdInput = input.h;
    si.StartupInfo.hStdOutput = writes[kOut].h;
    si.StartupInfo.hStdError = writes[kErr].h;
    si.lpAttributeList = list;
    PROCESS_INFORMATION pi{};
    // Suspended until it is in its job, so nothing it starts escapes the job.
    const BOOL started = ::CreateProcessW(
        application_.c_str(), line.data(), nullptr, nullptr, TRUE,
        CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT, env.data(),
        nullptr, &si.StartupInfo, &pi);
    const DWORD start_error = ::GetLastError();
    ::DeleteProcThreadAttributeList(list);
    if (started == 0) {
      error = windows_error_text(start_error);
      return false;
    }
    OwnedHandle thread(pi.hThread);
    OwnedHandle process(pi.hProcess);
    if (::AssignProcessToJobObject(job.h, process.h) == 0) {
      error = windows_error_text(::GetLastError());
      ::TerminateProcess(process.h, kStoppedStatus);
      return false;
    }
    ::ResumeThread(thread.h);
    // The child's ends are the child's now: each pipe ends when the last of its
    // processes does.
    for (auto& w : writes) w.reset();

    auto c = std::make_unique<Child>(IsolatedCase(index, *cases_[index], context_), next_id_++);
    c->executor = this;
    c->process = process.release();
    c->job = job.release();
    if (settings_.timeout) c->stop_at = c->output.started() + *settings_.timeout;
    if (::RegisterWaitForSingleObject(&c->exit_wait, c->process, &ProcessExecutor::on_exit, c.get(),
                                      INFINITE, WT_EXECUTEONLYONCE) == 0) {
      error = windows_error_text(::GetLastError());
      c->exit_wait = nullptr;
      ::TerminateJobObject(c->job, kStoppedStatus);
      release(*c);
      return false;
    }
    for (int s = kResult; s <= kErr; ++s) {
      c->readers[s] = std::thread(&ProcessExecutor::read_pipe, this, reads[s].release(), c->id,
                                  static_cast<std::uint8_t>(s));
    }
    children_.push_back(std::move(c));
    return true;
  }

  void wait(Clock::time_point deadline, std::vector<std::size_t>& finished) override {
    finished.clear();
    while (true) {
      {
        std::unique_lock lock(mutex_);
        auto until = deadline;
        for (const auto& c : children_) {
          if (c->stop_at && !c->timed_out) until = std::min(until, *c->stop_at);
        }
        if (events_.empty()) {
          if (until == Clock::time_point::max()) {
            ready_.wait(lock, [&] { return !events_.empty(); });
          } else {
            ready_.wait_until(lock, until, [&] { return !events_.empty(); });
          }
        }
        taken_.swap(events_);
      }
      for (Event& e : taken_) handle(e);
      taken_.clear();
      enforce_time_limits();
      for (auto it = children_.begin(); it != children_.end();) {
        Child& c = **it;
        if (c.exited && !c.open[kOut] && !c.open[kErr] && !c.open[kResult]) {
          finish(c);
          finished.push_back(c.output.index());
          it = children_.erase(it);
        } else {
          ++it;
        }
      }
      if (!finished.empty() || Clock::now() >= deadline) return;
    }
  }

 private:
  struct Event {
    std::uint64_t child;
    std::uint8_t what;  // a Stream, or kExited
    bool end = false;   // a Stream's reader has ended
    std::string bytes;
  };

  void push(Event e) {
    {
      const std::lock_guard lock(mutex_);
      events_.push_back(std::move(e));
    }
    ready_.notify_one();
  }

  // On a thread of its own, until the pipe ends: every process that holds its writing
  // end has ended.
  void read_pipe(HANDLE pipe, std::uint64_t child, std::uint8_t stream) {
    std::vector<char> buffer(kPipeSize);
    DWORD n = 0;
    while (::ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) != 0 &&
           n > 0) {
      push(Event{child, stream, false, std::string(buffer.data(), n)});
    }
    ::CloseHandle(pipe);
    push(Event{child, stream, true, {}});
  }

  static void CALLBACK on_exit(void* child, BOOLEAN) {
    const auto* c = static_cast<Child*>(child);
    c->executor->push(Event{c->id, kExited, false, {}});
  }

  void handle(Event& e) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c->id == e.child; });
    if (it == children_.end()) return;
    Child& c = **it;
    if (e.what == kExited) {
      ended(c);
    } else if (e.end) {
      c.open[e.what] = false;
    } else {
      c.output.take(static_cast<Stream>(e.what), e.bytes);
    }
  }

  // The case's process has exited: what it started and left running ends with it,
  // which ends the pipes they still held.
  static void ended(Child& c) {
    c.exited = true;
    ::TerminateJobObject(c.job, kStoppedStatus);
  }

  void enforce_time_limits() {
    const auto now = Clock::now();
    for (auto& c : children_) {
      if (c->stop_at && !c->timed_out && now >= *c->stop_at) {
        c->timed_out = true;
        // Windows has no polite request to end: the job's processes end at once.
        ::TerminateJobObject(c->job, kStoppedStatus);
      }
    }
  }

  // Waits for the child's threads and the pool's wait, and closes its handles.
  static void release(Child& c) {
    if (c.exit_wait != nullptr) ::UnregisterWaitEx(c.exit_wait, INVALID_HANDLE_VALUE);
    c.exit_wait = nullptr;
    for (auto& r : c.readers) {
      if (r.joinable()) r.join();
    }
    ::CloseHandle(c.job);
    ::CloseHandle(c.process);
  }

  void finish(Child& c) {
    DWORD code = 0;
    ::GetExitCodeProcess(c.process, &code);
    release(c);
    ProcessEnd end = process_end(code);
    end.timed_out = c.timed_out;
    c.output.finish(end, settings_.timeout, results_[c.output.index()]);
  }

  std::span<const Case* const> cases_;
  std::span<CaseResult> results_;
  const ExecutionContext& context_;
  ChildSettings settings_;
  std::wstring application_;
  std::wstring command_line_;
  std::wstring environment_;
  std::vector<std::unique_ptr<Child>> children_;
  std::uint64_t next_id_ = 0;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> events_;  // guarded by mutex_
  std::deque<Event> taken_;   // the loop's own, kept from round to round
};

}  // namespace

std::unique_ptr<Executor> make_process_executor(std::span<const Case* const> cases,
                                                std::span<CaseResult> results,
                                                const ExecutionContext& context,
                                                ChildSettings settings) {
  return std::make_unique<ProcessExecutor>(cases, results, context, std::move(settings));
}

}  // namespace vesk::harness::detail
