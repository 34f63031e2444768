// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/description_file.cpp
#include "description_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "messages.h"
#include "platform/files.h"

namespace vesk_docs {
namespace {

// Descriptions are a few hundred KiB; anything far larger is not one.
constexpr std::size_t kMaxFile = 64u << 20;

// The file's bytes, or why it cannot be read.
std::optional<std::string> read_file(const std::string& path, std::string& why) {
  std::FILE* file = open_to_read(path);
  if (file == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
    // The size is checked after each append, so memory use stays near the limit plus one 64 KiB
    // buffer even for an endless input. A file of exactly 64 MiB still passes.
    if (text.size() > kMaxFile) {
      std::fclose(file);
      why = "larger than 64 MiB";
      return std::nullopt;
    }
  }
  // fread returns 0 both at the end of the file and on an error, so ferror has to tell them apart,
  // and it must be asked before fclose ends the stream.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    why = "read error";
    return std::nullopt;
  }
  return text;
}

}  // namespace

// Writes status only on failure, so callers test the returned optional and read status just when
// it is empty.
std::optional<vesk::cmdline::Description> load_description(const std::string& path, int& status) {
  std::string why;
  const auto text = read_file(path, why);
  if (!text) {
    status = fail("cannot read " + shown(path) + ": " + why, 2);
    return std::nullopt;
  }
  auto description = vesk::cmdline::description_from_json(*text);
  if (!description) {
    status = fail(
        shown(path) + " is not a command-line description: " + description.error().message(), 2);
    return std::nullopt;
  }
  return std::move(*description);
}

}  // namespace vesk_docs
