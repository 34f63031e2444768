// SPDX-License-Identifier: MIT
// File: vesk/text/error.h
//
// Why a text primitive refused its input: a kind and a fixed message. The shape is the
// engine's and the harness's (kind(), message()), but with nothing to allocate: an
// error is one byte and its message a static text, since number reading sits on the
// parse's hot path. There is no subject: the caller holds the text it asked about, and
// a view into it would only double the error's size and outlive nothing useful.
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

enum class ErrorKind : std::uint8_t {
  EmptyNumber,   // no digits at all
  InvalidDigit,  // any byte but 0-9, even after an overflow
  TooLarge,      // above the caller's maximum
};

class Error {
 public:
  constexpr explicit Error(ErrorKind kind) noexcept : kind_(kind) {}

  [[nodiscard]] constexpr ErrorKind kind() const noexcept { return kind_; }
  // What a user is told, e.g. after "invalid value '12x' for '--n <N>': ".
  [[nodiscard]] std::string_view message() const noexcept;

  friend constexpr bool operator==(Error, Error) noexcept = default;

 private:
  ErrorKind kind_;
};

}  // namespace vesk::text
