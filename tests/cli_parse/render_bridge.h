// File: cli_parse/render_bridge.h
//
// Makes failure messages show records and field values the way the grammar renders
// them for diagnostics (texts quoted and escaped, None / Some(...), [..] lists), and a
// parse error in its one-line form. The grammar's own types need nothing here: the
// harness finds vesk::cli::render next to them. The standard types it renders differ from
// the harness's built-in forms and can only be specialised, so every file that raises
// or inspects failures must include this before its first check, so all of them use
// the same renderings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <vesk/cli/commands.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/error.h>
#include <vesk/harness/render.h>

namespace vesk::harness {

namespace detail {

// One specialisation body for every type the grammar renders itself.
template <class T>
struct RenderThroughCli {
  static void render(std::string& out, const T& value) { vesk::cli::render(out, value); }
};

}  // namespace detail

template <>
struct Render<std::string> : detail::RenderThroughCli<std::string> {};
template <>
struct Render<std::optional<std::string>> : detail::RenderThroughCli<std::optional<std::string>> {};
template <>
struct Render<std::uint64_t> : detail::RenderThroughCli<std::uint64_t> {};
template <>
struct Render<std::uint32_t> : detail::RenderThroughCli<std::uint32_t> {};
template <>
struct Render<std::optional<std::uint64_t>>
    : detail::RenderThroughCli<std::optional<std::uint64_t>> {};
template <>
struct Render<std::vector<std::string>> : detail::RenderThroughCli<std::vector<std::string>> {};

// An expected "absent" written as std::nullopt renders like an absent record value.
template <>
struct Render<std::nullopt_t> {
  static void render(std::string& out, std::nullopt_t) { out += "None"; }
};

template <>
struct Render<vesk::cmdline::Error> {
  static void render(std::string& out, const vesk::cmdline::Error& error) {
    out += error.debug_string();
  }
};

}  // namespace vesk::harness
