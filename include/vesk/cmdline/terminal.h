// SPDX-License-Identifier: MIT
// File: vesk/cmdline/terminal.h
//
// How help, usage and error texts meet a terminal: the width they wrap to and whether
// they are in colour. Output to a file or a pipe always gets the default layout (100
// columns, no colour), so what a script or a test reads never depends on the terminal
// it was started from.
//
// A parse renders help and usage for the stream its error goes to (standard output for
// help and version, standard error otherwise) and Error::print writes it there; a
// program that shows texts itself asks style_for() for the stream it writes to.
//
// Example:
//   auto m = root.try_parse(argv);
//   if (!m) return m.error().print() ? m.error().exit_code() : 1;
//   // a program with its own --[no-]color flag reads it from the line, unchecked:
//   //   m.error().print(root.typed_color(argv, "color"));
#pragma once

#include <cstddef>
#include <cstdint>

#include <vesk/build_config.h>

namespace vesk::cmdline {

// Whether texts are coloured: by the terminal and the environment (Auto), or always or
// never whatever they say (a program's own --color option, say).
enum class ColorChoice : std::uint8_t { Auto, Always, Never };

// What texts are wrapped at when they are not shown on a terminal, and at most on one:
// lines longer than this are harder to read however wide the window.
inline constexpr std::size_t kDefaultWidth = 100;

struct TextStyle {
  std::size_t width = kDefaultWidth;  // columns to wrap at
  bool color = false;                 // headings, names, "error:" and "tip:" in colour
  bool terminal = false;              // the stream is a terminal (error messages wrap too)
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The style for output to the file descriptor `fd`. The width: when `fd` is a terminal,
// COLUMNS when it holds a positive number, else the size the system reports for it,
// at most kDefaultWidth; otherwise kDefaultWidth. The colour: never with Never, always
// with Always; with Auto, never when NO_COLOR is set (to anything but the empty text),
// always when CLICOLOR_FORCE is set to anything but "0" (or empty), else when `fd` is a
// terminal whose TERM is not "dumb". On Windows a terminal is a console, which this turns
// to reading colour codes when it gives colour; one that cannot has none.
[[nodiscard]] TextStyle style_for(int fd, ColorChoice choice = ColorChoice::Auto) noexcept;

}  // namespace vesk::cmdline
