// SPDX-License-Identifier: MIT
// File: cmdline/parse/system_args.cpp
//
// The program's command line as UTF-8 words (system_args.h): argv viewed, or the words
// the platform holds in its own spelling, converted.
#include <vesk/cmdline/system_args.h>

#include <new>
#include <string>

#include "platform/platform.h"

namespace vesk::cmdline {

vesk::expected<SystemArgs, Error> args_from_system(int argc, const char* const* argv) noexcept {
  try {
    SystemArgs args;
    std::string text;
    if (const std::size_t count = platform::system_arguments(text); count > 0) {
      args.text_.assign(text.begin(), text.end());
      args.words_.reserve(count);
      args.pointers_.reserve(count + 1);
      const char* at = args.text_.data();
      for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word(at);
        args.words_.push_back(word);
        args.pointers_.push_back(at);
        at += word.size() + 1;
      }
      args.pointers_.push_back(nullptr);
      args.argv_ = args.pointers_.data();
      return args;
    }
    if (argc > 0 && argv != nullptr) args.words_.assign(argv, argv + argc);
    args.argv_ = argv;
    return args;
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
