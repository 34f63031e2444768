// SPDX-License-Identifier: MIT
// File: cmdline/platform/platform_posix.cpp
//
// The engine's system calls on POSIX systems (platform.h).
#include "platform/platform.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk::cmdline::platform {

bool is_terminal(int fd) noexcept {
  return ::isatty(fd) == 1;
}

std::size_t terminal_columns(int fd) noexcept {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) return size.ws_col;
  return 0;
}

bool ready_for_color(int) noexcept {
  return true;  // a terminal here reads the codes itself
}

InputFile::InputFile(const std::string& path) noexcept
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ < 0) open_error_ = errno;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

int InputFile::identify(FileIdentity& id) const noexcept {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  // A folder opens fine and fails only at read; say so at once.
  if (S_ISDIR(info.st_mode)) return EISDIR;
  id = FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                    static_cast<std::uint64_t>(info.st_ino)};
  return 0;
}

std::ptrdiff_t InputFile::read(char* into, std::size_t size, int& error) const noexcept {
  for (;;) {
    const ssize_t n = ::read(fd_, into, size);
    if (n >= 0) return n;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

std::size_t system_arguments(std::string&) {
  return 0;  // argv holds the arguments as they were given
}

}  // namespace vesk::cmdline::platform
