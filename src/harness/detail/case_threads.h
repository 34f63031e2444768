// SPDX-License-Identifier: MIT
// File: harness/detail/case_threads.h
//
// The threads the cases run on: still one new thread per case, but on stacks that the
// runner maps once and hands from one thread to the next. A thread on a stack of the
// system's own is given a stack whose pages were released when the previous thread
// ended, so every page the case touches (a parse keeps tens of KiB on the stack)
// faults in again, and each ended thread costs a release call; a kept stack stays
// resident. Each stack has the default thread-stack size and an inaccessible guard
// page below it, as a system stack would. (On Windows each thread still gets a stack of
// the system's own, of that size: platform.h.)
//
// A stack goes back into use only once its thread has been joined. The runner joins a
// thread as soon as its case is done: a thread left to exit while the next one is
// created makes the scheduler place the new thread away from the runner, often behind
// another process's work (measured: runs with one worker became 5-10 times slower).
//
// Used from the runner's coordinating thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk::harness::detail {

class CaseThreads {
 public:
  using Entry = void* (*)(void*);

  // Keeps at most `max_stacks` stacks, so at most that many threads at once.
  explicit CaseThreads(std::size_t max_stacks);
  CaseThreads(const CaseThreads&) = delete;
  CaseThreads& operator=(const CaseThreads&) = delete;
  // Joins every thread still running, then unmaps the stacks.
  ~CaseThreads();

  // Starts `entry(arg)` on a new joinable thread; returns its handle, or -1 with the
  // reason in `error` (the thread was not started).
  int start(Entry entry, void* arg, std::string& error);

  // Waits for the thread of `handle` to end; its stack is then free for the next.
  void join(int handle);

 private:
  struct Slot {
    platform::CaseStack stack;
    bool has_stack = false;
    platform::ThreadHandle thread{};
    bool running = false;
  };

  int free_slot();

  std::size_t max_stacks_;
  std::size_t stack_size_;
  std::vector<Slot> slots_;
};

}  // namespace vesk::harness::detail
