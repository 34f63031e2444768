// SPDX-License-Identifier: MIT
#include "detail/case_threads.h"

#include <cerrno>
#include <system_error>

namespace vesk::harness::detail {

// Runs each case on a new thread over a reusable stack, with the slot's index as the handle. start
// takes an idle slot, makes its stack on first use and marks it running once the thread exists;
// join clears the mark, which frees the slot.
CaseThreads::CaseThreads(std::size_t max_stacks)
    : max_stacks_(max_stacks > 0 ? max_stacks : 1), stack_size_(platform::default_stack_size()) {
  // free_slot never grows the vector beyond this, so slots do not move.
  slots_.reserve(max_stacks_);
}

CaseThreads::~CaseThreads() {
  // A stack must outlive its thread, even one still running when the run is cut short.
  for (Slot& s : slots_) {
    if (s.running) platform::join_thread(s.thread);
    if (s.has_stack) platform::release_stack(s.stack);
  }
}

int CaseThreads::start(Entry entry, void* arg, std::string& error) {
  const int handle = free_slot();
  if (handle < 0) {
    error = std::generic_category().message(EAGAIN);
    return -1;
  }
  Slot& s = slots_[static_cast<std::size_t>(handle)];
  if (!s.has_stack) {
    if (!platform::make_stack(stack_size_, s.stack, error)) return -1;
    s.has_stack = true;
  }
  // On failure the slot stays idle and keeps its stack for the next start.
  if (!platform::start_thread(entry, arg, s.stack, stack_size_, s.thread, error)) return -1;
  s.running = true;
  return handle;
}

void CaseThreads::join(int handle) {
  Slot& s = slots_[static_cast<std::size_t>(handle)];
  platform::join_thread(s.thread);
  s.running = false;
}

int CaseThreads::free_slot() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The lowest idle slot wins, so stacks already made are reused first.
    if (!slots_[i].running) return static_cast<int>(i);
  }
  if (slots_.size() == max_stacks_) return -1;
  slots_.emplace_back();
  return static_cast<int>(slots_.size() - 1);
}

}  // namespace vesk::harness::detail
