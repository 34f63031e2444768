// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/platform/files.h
//
// What vesk-docs asks of the system, one implementation per platform: a path as the
// UTF-8 text messages show, a file opened by such a text, a file replaced whole, and
// the day of a time in UTC.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vesk_docs {

// The path as text: its bytes on POSIX, its UTF-8 form on Windows.
std::string path_text(const std::filesystem::path& path);

// fopen of the file `path` (UTF-8) names, in binary mode; null with errno set when it
// cannot be opened.
std::FILE* open_to_read(const std::string& path);

// Writes `text` to `dir`/`name` through a temporary file in `dir`, flushed to the disk
// and then renamed over whatever had that name, so the name never shows half a file.
// The file gets the permissions new files get (the umask's, on POSIX).
std::error_code replace_file(const std::filesystem::path& dir, const std::string& name,
                             std::string_view text);

// The calendar day of `when` in UTC; false when the system cannot tell it.
bool utc_day(std::time_t when, std::tm& out);

// Standard output and error take the bytes as written (no "\r\n" for "\n" on Windows).
void binary_standard_streams();

}  // namespace vesk_docs
