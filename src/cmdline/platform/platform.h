// SPDX-License-Identifier: MIT
// File: cmdline/platform/platform.h
//
// What the engine asks of the system it runs on, in one place: whether a stream is a
// terminal and how wide, getting a terminal ready for colour codes, reading a file whole
// with its identity, how a program's path is spelled, and the program's own arguments.
// One implementation a platform (platform_posix.cpp, platform_windows.cpp), chosen by the
// build; the logic above asks these and never which platform it is on. Texts cross this
// edge as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::cmdline::platform {

// --- terminals ---

// Whether `fd` is a terminal (on Windows, a console).
[[nodiscard]] bool is_terminal(int fd) noexcept;
// The width in columns of the terminal `fd`, or 0 when the system does not say.
[[nodiscard]] std::size_t terminal_columns(int fd) noexcept;
// Readies the terminal `fd` to show colour codes as colour; false when it cannot, and
// codes would show as text.
[[nodiscard]] bool ready_for_color(int fd) noexcept;

// --- files ---

// What tells one file from another however its path is spelled.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file open for reading its bytes as they are (no text mode), closed with the object.
// Errors are errno values, for std::strerror.
class InputFile {
 public:
  // `path` as the command line gave it; opening fails with EISDIR for a folder.
  explicit InputFile(const std::string& path) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // 0 when open, else why not.
  [[nodiscard]] int open_error() const noexcept { return open_error_; }
  // The file's identity into `id`; 0, or the errno of the failure. A folder that opened
  // is reported here as EISDIR.
  [[nodiscard]] int identify(FileIdentity& id) const noexcept;
  // Up to `size` bytes into `into`: their number (0 at the end), or -1 with the errno in
  // `error`; an interrupted read is tried again here.
  [[nodiscard]] std::ptrdiff_t read(char* into, std::size_t size, int& error) const noexcept;

 private:
  int fd_ = -1;
  int open_error_ = 0;
};

// --- programs ---

// How a path to a program is spelled: the characters that end a folder's name, and the
// ending of a program's file name that its users do not type (empty: none).
struct ProgramPathForm {
  std::string_view separators;
  std::string_view program_suffix;
};
inline constexpr ProgramPathForm kPosixPrograms{"/", ""};
inline constexpr ProgramPathForm kWindowsPrograms{"\\/", ".exe"};
// This platform's: a constant, so that the name every parse shows costs no call, and
// the one place outside the implementation files that names the platform.
#ifdef _WIN32
inline constexpr ProgramPathForm kProgramPaths = kWindowsPrograms;
#else
inline constexpr ProgramPathForm kProgramPaths = kPosixPrograms;
#endif

// The program's arguments as the system holds them, where those are not argv itself:
// each appended to `text` as UTF-8 with a terminating zero byte. Their number, or 0 where
// argv is the arguments (POSIX) or they cannot be read. Throws std::bad_alloc.
[[nodiscard]] std::size_t system_arguments(std::string& text);

}  // namespace vesk::cmdline::platform
