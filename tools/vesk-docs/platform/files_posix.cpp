// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/platform/files_posix.cpp
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vesk_docs {

// Carries out the file operations with POSIX calls, passing paths through as raw bytes with no
// conversion. A replacement goes through create, set mode, write, sync, close and rename; the
// first error skips the later steps, but the descriptor is still closed and the temporary file
// removed.
std::string path_text(const std::filesystem::path& path) {
  return path.native();
}

std::FILE* open_to_read(const std::string& path) {
  return std::fopen(path.c_str(), "rb");
}

std::error_code replace_file(const std::filesystem::path& dir, const std::string& name,
                             std::string_view text) {
  // For vesk.1 the template is ".vesk.1.XXXXXX"; mkstemp fills in the X's in place, so temp then
  // holds the real name for the rename or unlink.
  std::string temp = (dir / ("." + name + ".XXXXXX")).native();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return {errno, std::generic_category()};
  // mkstemp makes the file private; a page is for everyone, as the umask allows.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 the mode becomes 0644.
  int error = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  while (error == 0 && !text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      text.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), (dir / name).c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return {error, std::generic_category()};
}

bool utc_day(std::time_t when, std::tm& out) {
  return ::gmtime_r(&when, &out) != nullptr;
}

void binary_standard_streams() {}

}  // namespace vesk_docs
