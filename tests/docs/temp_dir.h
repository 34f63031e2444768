// SPDX-License-Identifier: MIT
// File: tests/docs/temp_dir.h
//
// A folder of its own for one test, removed afterwards, and the files the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace docs_test {

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A path as a program's argument: UTF-8, with '/' between its parts on every platform
// (Windows takes it), so that a message that quotes it reads the same as the argument.
inline std::string arg(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// A name no other test run picks at the same time: the test's name, the clock and a count.
inline std::string unique_name(const std::string& stem) {
  static std::atomic<unsigned> count{0};
  return stem + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
         "-" + std::to_string(count++);
}

struct TempDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      unique_name(std::string("vesk-docs-test-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The names in `dir`, sorted.
  std::vector<std::string> files(const std::filesystem::path& dir) const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      out.push_back(arg(entry.path().filename()));
    std::ranges::sort(out);
    return out;
  }
  // Writes `text` to the file `name` in the folder and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
};

}  // namespace docs_test
