// SPDX-License-Identifier: MIT
#include "detail/case_threads.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vesk::harness::detail {
namespace {

constexpr std::size_t kFallbackStackSize = std::size_t{8} << 20;

std::size_t round_up(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

// The size a thread started without attributes would get (from the stack limit of
// the process), so a case has the stack it would have on a thread of its own.
std::size_t default_stack_size(std::size_t page_size) {
  std::size_t size = 0;
  pthread_attr_t attr;
  if (::pthread_getattr_default_np(&attr) == 0) {
    ::pthread_attr_getstacksize(&attr, &size);
    ::pthread_attr_destroy(&attr);
  }
  if (size < static_cast<std::size_t>(PTHREAD_STACK_MIN)) size = kFallbackStackSize;
  return round_up(size, page_size);
}

std::string error_text(int code) {
  return std::generic_category().message(code);
}

}  // namespace

CaseThreads::CaseThreads(std::size_t max_stacks)
    : max_stacks_(max_stacks > 0 ? max_stacks : 1),
      page_size_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
  stack_size_ = default_stack_size(page_size_);
  slots_.reserve(max_stacks_);
}

CaseThreads::~CaseThreads() {
  // A stack must outlive its thread, even one still running when the run is cut short.
  for (Slot& s : slots_) {
    if (s.running) ::pthread_join(s.thread, nullptr);
    if (s.mapping != nullptr) ::munmap(s.mapping, s.mapping_size);
  }
}

int CaseThreads::start(Entry entry, void* arg, std::string& error) {
  const int handle = free_slot();
  if (handle < 0) {
    error = error_text(EAGAIN);
    return -1;
  }
  Slot& s = slots_[static_cast<std::size_t>(handle)];
  if (s.mapping == nullptr && !map_stack(s, error)) return -1;

  pthread_attr_t attr;
  int rc = ::pthread_attr_init(&attr);
  if (rc == 0) {
    rc = ::pthread_attr_setstack(&attr, static_cast<char*>(s.mapping) + page_size_, stack_size_);
    if (rc == 0) rc = ::pthread_create(&s.thread, &attr, entry, arg);
    ::pthread_attr_destroy(&attr);
  }
  if (rc != 0) {
    error = error_text(rc);
    return -1;
  }
  s.running = true;
  return handle;
}

void CaseThreads::join(int handle) {
  Slot& s = slots_[static_cast<std::size_t>(handle)];
  ::pthread_join(s.thread, nullptr);
  s.running = false;
}

int CaseThreads::free_slot() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].running) return static_cast<int>(i);
  }
  if (slots_.size() == max_stacks_) return -1;
  slots_.emplace_back();
  return static_cast<int>(slots_.size() - 1);
}

bool CaseThreads::map_stack(Slot& slot, std::string& error) const {
  const std::size_t size = page_size_ + stack_size_;
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) {
    error = error_text(errno);
    return false;
  }
  // The stack grows down: an overflow hits the guard page and stops the process.
  if (::mprotect(p, page_size_, PROT_NONE) != 0) {
    error = error_text(errno);
    ::munmap(p, size);
    return false;
  }
  slot.mapping = p;
  slot.mapping_size = size;
  return true;
}

}  // namespace vesk::harness::detail
