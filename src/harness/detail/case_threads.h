// File: harness/detail/case_threads.h
//
// The threads the cases run on: still one new thread per case, but on stacks that the
// runner maps once and hands from one thread to the next. A thread on a stack of the
// system's own is given a stack whose pages were released when the previous thread
// ended, so every page the case touches (a parse keeps tens of KiB on the stack)
// faults in again, and each ended thread costs a release call; a kept stack stays
// resident. Each stack has the default thread-stack size and an inaccessible guard
// page below it, as a system stack would.
//
// A finished thread is joined lazily: its stack goes back into use only once the
// thread has fully ended, which by the time the stack is wanted again it almost always
// has, so the runner seldom waits for a thread's exit.
//
// Used from the runner's coordinating thread only.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <string>
#include <vector>

namespace harness::detail {

class CaseThreads {
 public:
  using Entry = void* (*)(void*);

  // Keeps at most `max_stacks` stacks; more threads than that at once are not possible.
  explicit CaseThreads(std::size_t max_stacks);
  CaseThreads(const CaseThreads&) = delete;
  CaseThreads& operator=(const CaseThreads&) = delete;
  // Joins every thread still unjoined, then unmaps the stacks.
  ~CaseThreads();

  // Starts `entry(arg)` on a new joinable thread; returns its handle, or -1 with the
  // reason in `error` (the thread was not started).
  int start(Entry entry, void* arg, std::string& error);

  // The thread of `handle` has done its work and is ending: its stack may be reused
  // once the thread is joined.
  void finished(int handle);

  // Joins every finished thread.
  void join_all();

 private:
  enum class State : unsigned char { idle, running, ending };
  struct Slot {
    void* mapping = nullptr;  // guard page and stack
    std::size_t mapping_size = 0;
    pthread_t thread{};
    State state = State::idle;
    unsigned long long ended_at = 0;  // order of finished(), to join the oldest first
  };

  int free_slot();
  bool map_stack(Slot& slot, std::string& error) const;

  std::size_t max_stacks_;
  std::size_t stack_size_;
  std::size_t page_size_;
  unsigned long long finished_count_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace harness::detail
