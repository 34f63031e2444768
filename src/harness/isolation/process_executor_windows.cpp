// SPDX-License-Identifier: MIT
// --isolate on Windows: not there yet. The options refuse --isolate and --timeout
// before a run begins (platform::process_isolation_missing), so these are reached only
// by a process started with the child variable set by hand.
#include <string>

#include "detail/child_protocol.h"
#include "detail/console.h"
#include "detail/executor.h"

namespace vesk::harness::detail {
namespace {

constexpr int kFailureStatus = 101;

class UnavailableExecutor final : public Executor {
 public:
  bool start(std::size_t, std::string& error) override {
    error = "child processes are not available on Windows";
    return false;
  }
  void wait(Clock::time_point, std::vector<std::size_t>& finished) override { finished.clear(); }
};

}  // namespace

std::unique_ptr<Executor> make_process_executor(std::span<const Case* const>, std::span<CaseResult>,
                                                const ExecutionContext&, ChildSettings) {
  return std::make_unique<UnavailableExecutor>();
}

int run_case_child(std::span<const Case>, std::string_view, const Options&) {
  Console err(2);
  err.write("error: " + std::string(kChildVariable) +
            " is set, but a test in a process of its own is not available on Windows\n");
  return kFailureStatus;
}

}  // namespace vesk::harness::detail
