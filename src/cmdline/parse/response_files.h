// SPDX-License-Identifier: MIT
// File: cmdline/parse/response_files.h
//
// Response files: a word "@path" on a command line stands for the words of the file at
// `path`, for lines too long for a shell or kept in a file. Only a root that asks for
// them (Command::response_files) has its line expanded, before the reader sees it.
//
// What is expanded: every word "@path" (at least one character after '@') before the
// first word "--", on the line or in a file read for it; "--" inside a file ends the
// expansion for every later word too, as if it had been typed there. A lone "@" is an
// ordinary word. A relative path is taken from the current working directory, inside a
// file as on the line (as a shell would), not from the folder of the file that names it.
// A file is known by its identity (device and inode; volume and file index on Windows),
// so a file that names itself again through any chain is refused however it is spelled, and so is
// nesting deeper than Command::kResponseFileDepth.
//
// The text of a file: words separated by blanks (space, tab, newline, carriage return),
// any number a line, quoted as in a shell:
//   '...'   literal up to the next '
//   "..."   a backslash escapes '"' and '\'; backslash-newline is dropped (a line
//           continuation); any other backslash stays
//   \c      outside quotes, the character c itself; backslash-newline is dropped
// An empty quoted word ('' or "") is a word. A line whose first non-blank character is
// '#' is a comment; a '#' anywhere else is an ordinary character (so "--color=#fff" is one
// word). Nothing else is special: no variables, no globs.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline::detail {

// The largest response file read, and the most files one line may read (a file named
// twice counts twice): past them a line is refused rather than read without end.
inline constexpr std::size_t kResponseFileMaxBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kResponseFileMaxReads = 4096;

// Whether `words` hold a word "@path" before "--": the one test a line pays when its root
// asks for response files and it names none.
inline bool names_response_file(std::span<const std::string_view> words) noexcept {
  for (const std::string_view word : words) {
    if (word.size() > 1 && word[0] == '@') return true;
    if (word == "--") return false;
  }
  return false;
}

// `words` with every "@path" replaced by the words of its file. The file texts and the
// word list live in `arena`, so the result outlives the files; words that were not
// expanded still view the caller's. `words` itself when it names no file. The error (of
// kind ResponseFile) has no usage yet. Throws std::bad_alloc.
vesk::expected<std::span<const std::string_view>, Error> expand_response_files(
    Arena& arena, std::span<const std::string_view> words);

// Splits `text` into its words, removing quotes and backslashes in place (a word is never
// longer than its spelling), and appends views of them into `text` to `words`. Returns 0,
// or the line (from 1) where a quote opens that the text never closes; `words` then holds
// the words before it. Throws std::bad_alloc.
std::size_t split_response_text(std::span<char> text, std::vector<std::string_view>& words);

}  // namespace vesk::cmdline::detail
