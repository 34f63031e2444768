// SPDX-License-Identifier: MIT
// File: cmdline/errors/message.h
//
// What the factories make their errors with (error_factory.cpp, record_errors.cpp).
#pragma once

#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include <vesk/cmdline/error.h>

namespace vesk::cmdline::detail {

// The pieces of a message one after the other: one call and one allocation, where a chain
// of std::string additions puts a temporary and its clean-up in every factory.
std::string joined(std::initializer_list<std::string_view> pieces);

// Runs `make`, which builds the error; an allocation that fails makes it OutOfMemory.
template <class Make>
Error made(Make&& make) noexcept {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    return Error::out_of_memory();
  }
}

}  // namespace vesk::cmdline::detail
