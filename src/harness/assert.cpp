// SPDX-License-Identifier: MIT
#include <vesk/harness/assert.h>
#include <vesk/harness/skip.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "detail/backtrace.h"
#include "detail/recorded_failures.h"

namespace vesk::harness {
namespace detail {
namespace {

thread_local std::vector<Failure>* case_failures = nullptr;
std::atomic<bool> runner_active{false};
// Whether the list below has anything, so that the end of every case need not lock.
std::atomic<bool> any_stray{false};

std::mutex& stray_mutex() {
  static std::mutex m;
  return m;
}
std::vector<Failure>& stray_failures() {
  static std::vector<Failure> failures;
  return failures;
}

}  // namespace

void set_case_failures(std::vector<Failure>* failures) noexcept {
  case_failures = failures;
}

void set_runner_active(bool active) noexcept {
  runner_active.store(active, std::memory_order_release);
}

std::vector<Failure> take_stray_failures() {
  if (!any_stray.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(stray_mutex());
  any_stray.store(false, std::memory_order_relaxed);
  return std::exchange(stray_failures(), {});
}

// noinline, and called only from fail and record_failure (noinline too), so a
// backtrace taken here always has two frames of ours to skip: the report starts at
// the failing check.
[[gnu::noinline]] Failure make_failure(std::string message, std::source_location where) {
  Failure failure{std::move(message), where, {}};
  if (backtrace_enabled()) {
    failure.frames = capture_frames();
    const auto ours = std::min<std::size_t>(failure.frames.size(), 2);
    failure.frames.erase(failure.frames.begin(), failure.frames.begin() + ours);
  }
  return failure;
}

}  // namespace detail

[[gnu::noinline]] void fail(std::string message, std::source_location where) {
  throw detail::make_failure(std::move(message), where);
}

[[gnu::noinline]] void record_failure(std::string message, std::source_location where) {
  Failure failure = detail::make_failure(std::move(message), where);
  if (detail::case_failures != nullptr) {
    detail::case_failures->push_back(std::move(failure));
  } else if (detail::runner_active.load(std::memory_order_acquire)) {
    std::lock_guard lock(detail::stray_mutex());
    detail::stray_failures().push_back(std::move(failure));
    detail::any_stray.store(true, std::memory_order_release);
  } else {
    throw failure;
  }
}

void skip(std::string reason) {
  throw Skip{std::move(reason)};
}

namespace detail {

void fail_condition(std::string_view condition_text, std::source_location where) {
  fail("assertion failed: " + std::string(condition_text), where);
}

void record_condition(std::string_view condition_text, std::source_location where) {
  record_failure("assertion failed: " + std::string(condition_text), where);
}

void fail_unwrap_absent(std::source_location where) {
  fail("called `unwrap` on an absent value", where);
}

}  // namespace detail
}  // namespace vesk::harness
