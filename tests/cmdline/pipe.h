// SPDX-License-Identifier: MIT
// File: tests/cmdline/pipe.h
//
// A pipe and what the terminal tests do with file descriptors, on POSIX and on Windows
// (whose C library names the same calls with a leading '_').
#pragma once

#include <cstddef>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace test_support {

// Both ends of a pipe, closed with the object; -1 where it could not be made.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
#ifdef _WIN32
    if (::_pipe(fds, 1 << 16, _O_BINARY) != 0) return;
#else
    if (::pipe(fds) != 0) return;
#endif
    read_end = fds[0];
    write_end = fds[1];
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_write();
    if (read_end >= 0) close_fd(read_end);
  }
  void close_write() {
    if (write_end >= 0) close_fd(write_end);
    write_end = -1;
  }
  // What is left to read, up to the end (the write end closed).
  std::string drain() const {
    std::string out;
    char buffer[4096];
    for (int n; (n = read_fd(read_end, buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

  static int read_fd(int fd, char* into, std::size_t size) {
#ifdef _WIN32
    return ::_read(fd, into, static_cast<unsigned>(size));
#else
    return static_cast<int>(::read(fd, into, size));
#endif
  }
  static void close_fd(int fd) {
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
  }
};

// Points the descriptor `fd` at `to` while it lives, and back after.
class Redirect {
 public:
  Redirect(int fd, int to) : fd_(fd) {
#ifdef _WIN32
    saved_ = ::_dup(fd);
    ::_dup2(to, fd);
#else
    saved_ = ::dup(fd);
    ::dup2(to, fd);
#endif
  }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;
  ~Redirect() {
#ifdef _WIN32
    ::_dup2(saved_, fd_);
#else
    ::dup2(saved_, fd_);
#endif
    Pipe::close_fd(saved_);
  }

 private:
  int fd_;
  int saved_;
};

// The null device opened for writing: a character device, but no terminal.
inline int open_null_device() {
#ifdef _WIN32
  return ::_open("NUL", _O_WRONLY);
#else
  return ::open("/dev/null", O_WRONLY);
#endif
}

}  // namespace test_support
