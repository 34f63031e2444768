// SPDX-License-Identifier: MIT
#include "detail/backtrace.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace vesk::harness::detail {
namespace {

// Collects the calling thread's return addresses and later renders them as text. capture_frames
// does not consult this flag; make_failure checks it first and then drops further frames of its
// own. Symbol lookup and demangling wait until format_backtrace, so a failure that is never
// rendered does not pay for them.
std::atomic<bool> enabled{false};

std::string demangle(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
  // A name that is not a mangled C++ one, such as a plain C function's, makes demangling fail and
  // is shown as it is.
  return status == 0 && plain ? std::string(plain.get()) : symbol;
}

std::string hex(std::uintptr_t value) {
  // Room for "0x", two digits per byte and the terminator: 19 characters for an 8-byte value.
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
  const int n = platform::stack_frames(frames, kMaxFrames);
  // Frame 0 is this function, so a single frame leaves nothing to return.
  if (n <= 1) return {};
  return std::vector<void*>(frames + 1, frames + n);
}

std::string format_backtrace(const std::vector<void*>& frames) {
  std::string out = "stack backtrace:\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const platform::CodeLocation where = platform::locate_code(frames[i]);
    std::string line = std::to_string(i);
    // Right-aligns the index to four columns: 7 gets three spaces, 12 gets two, and 12345 none.
    line.insert(0, line.size() < 4 ? 4 - line.size() : 0, ' ');
    line += ": ";
    if (!where.symbol.empty()) {
      const std::string name = demangle(where.symbol);
      // Below the case wrapper the frames are the runner's own: not worth reading.
      if (name.starts_with("harness::call_case")) break;
      line += name;
    } else {
      line += "<unknown>";
    }
    if (!where.module.empty()) {
      line += "\n             at ";
      line += where.module;
      line += '+';
      line += hex(where.offset);
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace vesk::harness::detail
