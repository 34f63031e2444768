// SPDX-License-Identifier: MIT
#include "detail/console.h"

#include <cstring>

#include "platform/platform.h"

namespace vesk::harness::detail {

// Carries text to the console's descriptor and keeps lines whole on the way. Console writes under
// its mutex and holds on to the first nonzero code from write_all, after which each write returns
// at once. ConsoleLineBuf gathers stream output in pending_ and passes on everything up to the
// last newline. An unfinished line waits there for its newline, a sync or the destructor.
void Console::write(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (error_ != 0) return;
  error_ = platform::write_all(fd_, text);
}

bool Console::failed() const {
  std::lock_guard lock(mutex_);
  return error_ != 0;
}

std::string Console::error_text() const {
  std::lock_guard lock(mutex_);
  return os_error_text(error_);
}

std::string os_error_text(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

void ConsoleLineBuf::flush_pending() {
  if (pending_.empty()) return;
  // pending_ is cleared even when the console drops the text after an error, so a failed console
  // does not make the buffer grow.
  console_.write(pending_);
  pending_.clear();
}

ConsoleLineBuf::int_type ConsoleLineBuf::overflow(int_type ch) {
  // No character comes with eof, so nothing is stored; not_eof returns a value that the stream
  // does not take for failure.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  pending_ += c;
  if (c == '\n') flush_pending();
  return ch;
}

std::streamsize ConsoleLineBuf::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  // With pending_ "a" and incoming "b\ncd", "ab\n" goes out and "cd" stays. The complete lines go
  // in one write, under one lock, so another thread's console write cannot fall between them.
  if (const auto last = pending_.rfind('\n'); last != std::string::npos) {
    console_.write(std::string_view(pending_).substr(0, last + 1));
    pending_.erase(0, last + 1);
  }
  return n;
}

int ConsoleLineBuf::sync() {
  flush_pending();
  return 0;
}

}  // namespace vesk::harness::detail
