// SPDX-License-Identifier: MIT
// Cases on threads of the runner's process: one new thread per case, on the stacks
// CaseThreads keeps, each handing its finished result back through a queue.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "detail/case_threads.h"
#include "detail/executor.h"

namespace vesk::harness::detail {
namespace {

// Cases hand the positions of their finished results to the coordinating thread
// through this queue; the coordinator alone talks to the reporter, which keeps console
// output in one order. Room for every case is reserved up front, so a hand-off does not
// allocate.
class ResultQueue {
 public:
  explicit ResultQueue(std::size_t capacity) { done_.reserve(capacity); }

  void push(std::size_t index) {
    {
      std::lock_guard lock(mutex_);
      done_.push_back(index);
    }
    ready_.notify_one();
  }

  // Waits until a result is there or `deadline` passes, then swaps the finished
  // positions into `into` (which must have the same capacity reserved).
  void wait(Clock::time_point deadline, std::vector<std::size_t>& into) {
    into.clear();
    std::unique_lock lock(mutex_);
    const auto has_result = [&] { return !done_.empty(); };
    // No deadline: a plain wait, since the largest time point overflows some clocks.
    if (deadline == Clock::time_point::max()) {
      ready_.wait(lock, has_result);
    } else {
      ready_.wait_until(lock, deadline, has_result);
    }
    done_.swap(into);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::size_t> done_;
};

class ThreadExecutor final : public Executor {
 public:
  ThreadExecutor(std::span<const Case* const> cases, std::span<CaseResult> results,
                 const ExecutionContext& context, std::size_t most_at_once)
      : cases_(cases),
        results_(results),
        context_(context),
        queue_(cases.size()),
        handles_(cases.size(), -1),
        threads_(most_at_once) {
    jobs_.reserve(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) jobs_.push_back(Job{this, i});
  }

  bool start(std::size_t index, std::string& error) override {
    handles_[index] = threads_.start(&ThreadExecutor::case_thread, &jobs_[index], error);
    return handles_[index] >= 0;
  }

  void wait(Clock::time_point deadline, std::vector<std::size_t>& finished) override {
    queue_.wait(deadline, finished);
    // Joined at once: see CaseThreads on why a thread is not left to end by itself.
    for (const std::size_t index : finished) threads_.join(handles_[index]);
  }

 private:
  // What a case thread is handed; one per execution, made before the run.
  struct Job {
    ThreadExecutor* executor;
    std::size_t index;
  };

  static void* case_thread(void* arg) noexcept {
    const Job& job = *static_cast<const Job*>(arg);
    ThreadExecutor& self = *job.executor;
    const Case& c = *self.cases_[job.index];
    name_current_thread(c.name);
    self.results_[job.index] = execute_case(c, self.context_);
    self.queue_.push(job.index);
    return nullptr;
  }

  std::span<const Case* const> cases_;
  std::span<CaseResult> results_;
  const ExecutionContext& context_;
  ResultQueue queue_;
  std::vector<Job> jobs_;
  std::vector<int> handles_;  // CaseThreads handle by execution
  // Last: its destructor joins any thread still there before the rest goes away.
  CaseThreads threads_;
};

}  // namespace

std::unique_ptr<Executor> make_thread_executor(std::span<const Case* const> cases,
                                               std::span<CaseResult> results,
                                               const ExecutionContext& context,
                                               std::size_t most_at_once) {
  return std::make_unique<ThreadExecutor>(cases, results, context, most_at_once);
}

}  // namespace vesk::harness::detail
