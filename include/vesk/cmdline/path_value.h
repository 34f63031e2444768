// File: vesk/cmdline/path_value.h
//
// std::filesystem::path as a value type: any non-empty word (it need not be UTF-8),
// completed with the shell's file names. Apart from the other built-in types, so that
// only a program with path arguments pays for <filesystem>.
//
// Example:
//   Arg("out").long_name("out").value_type<std::filesystem::path>()
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline {

template <>
struct ValueTraits<std::filesystem::path> {
  static constexpr std::string_view name = "Path";
  static constexpr ValueCompletion completion = ValueCompletion::Files;
  static constexpr bool quoted = true;
  [[nodiscard]] static ReadError check(std::string_view word) noexcept {
    return word.empty() ? ReadError(ValueFault::EmptyPath) : ReadError(ValueFault::None);
  }
  [[nodiscard]] static std::expected<std::filesystem::path, ReadError> read(std::string_view word) {
    if (word.empty()) return std::unexpected(ReadError(ValueFault::EmptyPath));
    return std::filesystem::path(word);
  }
  static void write(std::string& out, const std::filesystem::path& value) { out += value.native(); }
};

}  // namespace vesk::cmdline
