// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/platform/files_windows.cpp
#include "files.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace vesk_docs {
namespace {

// Carries out the same operations with Windows calls. Text is UTF-8 on the callers' side and wide
// characters at the system's, so names are converted on the way in and out. A replacement creates,
// writes, flushes, closes and then moves a temporary file, keeping the first error and deleting
// the temporary file if there is one.
std::filesystem::path from_utf8(const std::string& text) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// Must be called straight after the call that failed, since a later system call may overwrite the
// thread's error code.
std::error_code last_error() {
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

}  // namespace

std::string path_text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::FILE* open_to_read(const std::string& path) {
  return ::_wfopen(from_utf8(path).c_str(), L"rb");
}

std::error_code replace_file(const std::filesystem::path& dir, const std::string& name,
                             std::string_view text) {
  // A name no other writer picks: this process's id and a count of its own files.
  static std::atomic<unsigned> count{0};
  // For vesk.1 in process 1234 the first name is ".vesk.1.1234.0".
  const std::filesystem::path temp =
      dir / from_utf8("." + name + "." + std::to_string(::GetCurrentProcessId()) + "." +
                      std::to_string(count++));
  // CREATE_NEW fails when the name exists rather than overwriting that file, and the share mode of
  // 0 keeps others from opening it while it is written.
  const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  std::error_code error;
  while (!error && !text.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit length, so the text goes out in pieces of at most 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    if (!::WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0)
      error = last_error();
    else
      text.remove_prefix(written);
  }
  if (!error && !::FlushFileBuffers(file)) error = last_error();
  // The close has to come before the move, because a file opened without sharing cannot be renamed
  // while its handle is open.
  if (!::CloseHandle(file) && !error) error = last_error();
  // rename() refuses an existing target here; MoveFileEx replaces it in one step.
  if (!error && !::MoveFileExW(temp.c_str(), (dir / from_utf8(name)).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = last_error();
  if (error) ::DeleteFileW(temp.c_str());
  return error;
}

bool utc_day(std::time_t when, std::tm& out) {
  return ::gmtime_s(&out, &when) == 0;
}

void binary_standard_streams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace vesk_docs
