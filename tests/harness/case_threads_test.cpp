// SPDX-License-Identifier: MIT
// The kept stacks of the case threads: a thread gets a full-sized stack, stacks are
// reused, and never one whose thread is still running.
#include "detail/case_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <set>
#include <string>

namespace {

using vesk::harness::detail::CaseThreads;

struct Probe {
  void* stack = nullptr;
  std::size_t stack_size = 0;
  std::atomic<bool>* gate = nullptr;  // when set, the thread waits until it is true
};

void* probe_thread(void* arg) {
  auto& p = *static_cast<Probe*>(arg);
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &p.stack, &p.stack_size);
    pthread_attr_destroy(&attr);
  }
  // A deep frame: the stack must hold what a thread of the system's own would.
  volatile char deep[1 << 20];
  deep[0] = 1;
  deep[sizeof deep - 1] = deep[0];
  while (p.gate != nullptr && !p.gate->load()) {
  }
  return nullptr;
}

std::size_t default_stack_size() {
  std::size_t size = 0;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return size;
}

TEST(CaseThreads, ThreadsRunOnFewReusedStacksOfTheDefaultSize) {
  CaseThreads threads(2);
  Probe probes[6];
  std::set<void*> stacks;
  for (Probe& p : probes) {
    std::string error;
    const int h = threads.start(&probe_thread, &p, error);
    ASSERT_GE(h, 0) << error;
    threads.join(h);
    stacks.insert(p.stack);
    EXPECT_GE(p.stack_size, default_stack_size());
  }
  EXPECT_LE(stacks.size(), 2u);
}

TEST(CaseThreads, AStackIsNotHandedOnWhileItsThreadRuns) {
  CaseThreads threads(2);
  std::atomic<bool> gate{false};
  Probe held;
  held.gate = &gate;
  Probe quick[4];
  std::string error;
  const int h = threads.start(&probe_thread, &held, error);
  ASSERT_GE(h, 0) << error;
  // The held thread keeps its stack; the others share the one stack left.
  for (Probe& p : quick) {
    const int q = threads.start(&probe_thread, &p, error);
    ASSERT_GE(q, 0) << error;
    threads.join(q);
  }
  gate = true;
  threads.join(h);
  for (const Probe& p : quick) {
    EXPECT_NE(p.stack, held.stack);
    EXPECT_EQ(p.stack, quick[0].stack);
  }
}

}  // namespace
