// SPDX-License-Identifier: MIT
// File: harness/detail/console.h
//
// The runner's only way to the console. Writes are serialised by a lock, go straight
// to the file descriptor (no stdio buffer, so lines appear as cases finish), and
// never crash the process: the first error is kept, later writes are dropped, and the
// runner asks failed() to end the run with a message.
#pragma once

#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>

namespace vesk::harness::detail {

class Console {
 public:
  explicit Console(int fd) : fd_(fd) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void write(std::string_view text);
  bool failed() const;
  // The error in its diagnostic form, e.g. "No space left on device (os error 28)".
  std::string error_text() const;

 private:
  mutable std::mutex mutex_;
  int fd_;
  int error_ = 0;
};

// An errno value in the diagnostic form reports use: "No such file or directory (os error 2)".
std::string os_error_text(int error);

// A stream buffer that hands whole lines to a Console; a case with capture off writes
// through one, so its lines do not tear the runner's lines apart.
class ConsoleLineBuf : public std::streambuf {
 public:
  explicit ConsoleLineBuf(Console& console) : console_(console) {}
  ~ConsoleLineBuf() override { flush_pending(); }
  void flush_pending();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  Console& console_;
  std::string pending_;
};

}  // namespace vesk::harness::detail
