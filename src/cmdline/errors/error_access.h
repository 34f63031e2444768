// SPDX-License-Identifier: MIT
// File: cmdline/errors/error_access.h
//
// What the parse adds to the errors it makes, besides their words: where a help text
// and a usage are coloured.
#pragma once

#include <utility>

#include <vesk/cmdline/error.h>

namespace vesk::cmdline::detail {

struct ErrorAccess {
  static void set_message_tones(Error& error, std::vector<ToneSpan> tones) noexcept {
    error.message_tones_ = std::move(tones);
  }
  // As complete_with_usage: only an error without a usage (and not OutOfMemory) takes it.
  static void complete_with_usage(Error& error, StyledText usage) noexcept {
    error.take_usage(std::move(usage));
  }
};

}  // namespace vesk::cmdline::detail
