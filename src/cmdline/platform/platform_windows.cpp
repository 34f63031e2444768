// SPDX-License-Identifier: MIT
// File: cmdline/platform/platform_windows.cpp
//
// The engine's system calls on Windows (platform.h): the console API for terminals,
// wide paths and the wide command line converted from and to UTF-8 here and nowhere else.
#include "platform/platform.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <io.h>

// The C++ library may have set them already.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/wide_text.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace vesk::cmdline::platform {
namespace {

HANDLE handle_of(int fd) noexcept {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

}  // namespace

void append_utf8(std::string& out, std::wstring_view wide) {
  if (wide.empty()) return;
  const int length = static_cast<int>(wide.size());
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  const std::size_t had = out.size();
  out.resize(had + static_cast<std::size_t>(size));
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data() + had, size, nullptr, nullptr);
}

bool to_wide(std::string_view text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;
  const int length = static_cast<int>(text.size());
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return false;
  wide.resize(static_cast<std::size_t>(size));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                               size) == size;
}

// A console, not only a character device: the NUL device is one too, and isatty says
// yes to it.
bool is_terminal(int fd) noexcept {
  DWORD mode = 0;
  return ::GetConsoleMode(handle_of(fd), &mode) != 0;
}

std::size_t terminal_columns(int fd) noexcept {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(handle_of(fd), &info) == 0) return 0;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

// A console reads colour codes only once asked to (Windows 10 and later); an older one
// would print them.
bool ready_for_color(int fd) noexcept {
  const HANDLE handle = handle_of(fd);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

InputFile::InputFile(const std::string& path) noexcept {
  std::wstring wide;
  try {
    if (!to_wide(path, wide)) {
      open_error_ = EILSEQ;
      return;
    }
  } catch (...) {
    open_error_ = ENOMEM;
    return;
  }
  fd_ = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd_ >= 0) return;
  open_error_ = errno;
  // A folder cannot be opened as a file here, and the system says only "access denied".
  if (open_error_ == EACCES) {
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      open_error_ = EISDIR;
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::_close(fd_);
}

// The volume and the file index: a file's inode, which the C library's stat leaves 0.
int InputFile::identify(FileIdentity& id) const noexcept {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(handle_of(fd_), &info) == 0) return EIO;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  id = FileIdentity{info.dwVolumeSerialNumber,
                    (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return 0;
}

std::ptrdiff_t InputFile::read(char* into, std::size_t size, int& error) const noexcept {
  const int n = ::_read(fd_, into, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
  if (n >= 0) return n;
  error = errno;
  return -1;
}

// argv holds the arguments in the ANSI code page, which loses what it cannot spell: the
// wide command line holds them as typed.
std::size_t system_arguments(std::string& text) {
  int count = 0;
  LPWSTR* const args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (args == nullptr) return 0;
  struct Release {
    LPWSTR* args;
    ~Release() { ::LocalFree(args); }
  } const release{args};
  for (int i = 0; i < count; ++i) {
    append_utf8(text, args[i]);
    text += '\0';
  }
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

}  // namespace vesk::cmdline::platform
