// SPDX-License-Identifier: MIT
// The harness on Linux with glibc.
#include "platform/platform.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vesk::harness::platform {
namespace {

constexpr std::size_t kFallbackStackSize = std::size_t{8} << 20;

std::size_t page_size() {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t round_up(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

std::string error_text(int code) {
  return std::generic_category().message(code);
}

static_assert(sizeof(pthread_t) <= sizeof(ThreadHandle));

}  // namespace

std::vector<std::string> command_line(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void prepare_standard_streams() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool colour_terminal(int fd) {
  return ::isatty(fd) == 1;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int open_for_writing(const std::string& path, bool truncate) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0666);
}

void close_file(int fd) {
  ::close(fd);
}

void unset_variable(const char* name) {
  ::unsetenv(name);
}

std::uint64_t thread_id() {
  return static_cast<std::uint64_t>(::gettid());
}

void name_thread(std::string_view name) {
  char buffer[16] = {};
  name.copy(buffer, sizeof buffer - 1);
  ::pthread_setname_np(::pthread_self(), buffer);
}

// The size a thread started without attributes would get (from the stack limit of
// the process), so a case has the stack it would have on a thread of its own.
std::size_t default_stack_size() {
  std::size_t size = 0;
  pthread_attr_t attr;
  if (::pthread_getattr_default_np(&attr) == 0) {
    ::pthread_attr_getstacksize(&attr, &size);
    ::pthread_attr_destroy(&attr);
  }
  if (size < static_cast<std::size_t>(PTHREAD_STACK_MIN)) size = kFallbackStackSize;
  return round_up(size, page_size());
}

bool make_stack(std::size_t size, CaseStack& stack, std::string& error) {
  const std::size_t total = page_size() + size;
  void* p = ::mmap(nullptr, total, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) {
    error = error_text(errno);
    return false;
  }
  // The stack grows down: an overflow hits the guard page and stops the process.
  if (::mprotect(p, page_size(), PROT_NONE) != 0) {
    error = error_text(errno);
    ::munmap(p, total);
    return false;
  }
  stack.mapping = p;
  stack.mapping_size = total;
  return true;
}

void release_stack(CaseStack& stack) {
  if (stack.mapping != nullptr) ::munmap(stack.mapping, stack.mapping_size);
  stack = CaseStack{};
}

bool start_thread(ThreadEntry entry, void* arg, const CaseStack& stack, std::size_t size,
                  ThreadHandle& handle, std::string& error) {
  pthread_t thread{};
  pthread_attr_t attr;
  int rc = ::pthread_attr_init(&attr);
  if (rc == 0) {
    rc = ::pthread_attr_setstack(&attr, static_cast<char*>(stack.mapping) + page_size(), size);
    if (rc == 0) rc = ::pthread_create(&thread, &attr, entry, arg);
    ::pthread_attr_destroy(&attr);
  }
  if (rc != 0) {
    error = error_text(rc);
    return false;
  }
  handle = static_cast<ThreadHandle>(thread);
  return true;
}

void join_thread(ThreadHandle handle) {
  ::pthread_join(static_cast<pthread_t>(handle), nullptr);
}

// noinline keeps this frame, so the one frame left out is always this one.
[[gnu::noinline]] int stack_frames(void** frames, int max) {
  constexpr int kMost = 128;
  void* all[kMost + 1];
  const int n = ::backtrace(all, std::min(max, kMost) + 1);
  if (n <= 1) return 0;
  std::copy(all + 1, all + n, frames);
  return n - 1;
}

CodeLocation locate_code(void* return_address) {
  // Return addresses point after the call; step back one byte to land inside it.
  void* address = static_cast<char*>(return_address) - 1;
  Dl_info info{};
  CodeLocation where;
  if (::dladdr(address, &info) == 0) return where;
  if (info.dli_sname != nullptr) where.symbol = info.dli_sname;
  if (info.dli_fname != nullptr) {
    where.module = info.dli_fname;
    where.offset = reinterpret_cast<std::uintptr_t>(return_address) -
                   reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  return where;
}

int inherited_pipe(int fd, const char*) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return -1;
  // Whatever the case starts must not hold the runner's pipe open.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

void prepare_case_process() {
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}

}  // namespace vesk::harness::platform
