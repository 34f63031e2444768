// SPDX-License-Identifier: MIT
// File: cmdline/help/command_texts.cpp
//
// A command's help, usage and version as texts (Command::render_help, render_usage,
// render_version), rendered by help.cpp and usage.cpp. Apart from the building of the
// tree (define/command.cpp), so that a program that only shows what a parse returns links
// none of them.
#include <new>
#include <string>

#include <vesk/cmdline/command.h>

#include "define/node_access.h"
#include "help/render.h"

namespace vesk::cmdline {

vesk::expected<std::string, Error> Command::render_usage() const noexcept try {
  return detail::render_usage(node_, detail::default_bin_name(node_));
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<std::string, Error> Command::render_usage(const TextStyle& style) const noexcept
    try {
  detail::StyledText usage;
  detail::append_usage(usage, node_, detail::default_bin_name(node_), style);
  return detail::toned(usage.text, usage.tones, style.color);
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<std::string, Error> Command::render_help() const noexcept {
  return render_help(TextStyle{});
}

vesk::expected<std::string, Error> Command::render_help(const TextStyle& style) const noexcept try {
  const detail::StyledText help =
      detail::render_help(node_, detail::default_bin_name(node_), style);
  return detail::toned(help.text, help.tones, style.color);
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

vesk::expected<std::string, Error> Command::render_version() const noexcept try {
  const detail::CommandNode* root = detail::root_of(node_);
  return detail::render_version(root, detail::default_bin_name(root));
} catch (const std::bad_alloc&) {
  return vesk::unexpected(Error::out_of_memory());
}

}  // namespace vesk::cmdline
