// SPDX-License-Identifier: MIT
#include "detail/backtrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vesk::harness::detail {
namespace {

std::atomic<bool> enabled{false};

std::string demangle(const char* symbol) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(symbol);
}

std::string hex(std::uintptr_t value) {
  char buffer[2 + 2 * sizeof(value) + 1];
  std::snprintf(buffer, sizeof buffer, "0x%zx", static_cast<std::size_t>(value));
  return buffer;
}

}  // namespace

bool backtrace_enabled() noexcept {
  return enabled.load(std::memory_order_relaxed);
}
void set_backtrace_enabled(bool on) noexcept {
  enabled.store(on, std::memory_order_relaxed);
}

// noinline keeps this frame, so the one frame skipped is always our own.
[[gnu::noinline]] std::vector<void*> capture_frames() {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int n = ::backtrace(frames, kMaxFrames);
  if (n <= 1) return {};
  return std::vector<void*>(frames + 1, frames + n);
}

std::string format_backtrace(const std::vector<void*>& frames) {
  std::string out = "stack backtrace:\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Return addresses point after the call; step back one byte to land inside it.
    void* address = static_cast<char*>(frames[i]) - 1;
    Dl_info info{};
    std::string line = std::to_string(i);
    line.insert(0, line.size() < 4 ? 4 - line.size() : 0, ' ');
    line += ": ";
    if (::dladdr(address, &info) != 0 && info.dli_sname != nullptr) {
      const std::string name = demangle(info.dli_sname);
      // Below the case wrapper the frames are the runner's own: not worth reading.
      if (name.starts_with("harness::call_case")) break;
      line += name;
    } else {
      line += "<unknown>";
    }
    if (info.dli_fname != nullptr) {
      const auto offset = reinterpret_cast<std::uintptr_t>(frames[i]) -
                          reinterpret_cast<std::uintptr_t>(info.dli_fbase);
      line += "\n             at ";
      line += info.dli_fname;
      line += '+';
      line += hex(offset);
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace vesk::harness::detail
