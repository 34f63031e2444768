// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/description_file.h
//
// A description of a command line read from the file a program wrote (its JSON), for
// the pages, the reference and the diff alike.
#pragma once

#include <optional>
#include <string>

#include <vesk/cmdline/description.h>

namespace vesk_docs {

// The description in the file at `path`; none when it cannot be read or is not one, with
// a message naming the file on standard error and `status` set to 2.
std::optional<vesk::cmdline::Description> load_description(const std::string& path, int& status);

}  // namespace vesk_docs
