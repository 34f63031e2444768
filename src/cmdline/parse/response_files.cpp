// SPDX-License-Identifier: MIT
// File: cmdline/parse/response_files.cpp
//
// Reading "@path" words into the words of their files (response_files.h). Files are read
// whole, byte for byte, and kept in the parse's arena, since the Matches view them.
#include "parse/response_files.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <vesk/cmdline/command.h>
#include "platform/platform.h"

namespace vesk::cmdline::detail {
namespace {

bool is_blank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Expansion {
 public:
  explicit Expansion(Arena& arena) noexcept : arena_(arena) {}

  // Appends `words` to the result, each "@path" before a "--" replaced by its file's
  // words; `depth` is the nesting of the file they come from (0: the line). False when
  // it fails, with the error kept.
  bool add(std::span<const std::string_view> words, std::size_t depth) {
    for (const std::string_view word : words) {
      if (!ended_ && word.size() > 1 && word[0] == '@') {
        if (!add_file(word.substr(1), depth + 1)) return false;
        continue;
      }
      if (word == "--") ended_ = true;
      out_.push_back(word);
    }
    return true;
  }

  std::span<const std::string_view> result() {
    auto* list = arena_.allocate<std::string_view>(out_.size());
    std::uninitialized_copy(out_.begin(), out_.end(), list);
    return {list, out_.size()};
  }

  Error take_error() { return std::move(*error_); }

 private:
  // A file being read, by identity, and as the word named it.
  struct Open {
    platform::FileIdentity identity;
    std::string_view path;
  };

  bool fail(Error error) {
    error_.emplace(std::move(error));
    return false;
  }
  bool unreadable(std::string_view path, int error) {
    return fail(Error::response_file_unreadable(path, std::strerror(error)));
  }

  bool add_file(std::string_view path, std::size_t depth);
  // Reads the open `file` whole into the arena; false with the error kept.
  bool read_whole(const platform::InputFile& file, std::string_view path, std::span<char>& text);

  Arena& arena_;
  std::vector<std::string_view> out_;
  std::vector<Open> chain_;  // the files being read, outermost first
  std::size_t reads_ = 0;
  bool ended_ = false;  // a "--" was met: no later word is expanded
  std::optional<Error> error_;
};

bool Expansion::add_file(std::string_view path, std::size_t depth) {
  if (++reads_ > kResponseFileMaxReads)
    return fail(Error::response_files_too_many(path, kResponseFileMaxReads));
  const std::string name(path);  // open needs its terminating zero
  const platform::InputFile file(name);
  if (const int error = file.open_error(); error != 0) return unreadable(path, error);
  platform::FileIdentity identity;
  if (const int error = file.identify(identity); error != 0) return unreadable(path, error);
  for (const Open& open : chain_) {
    if (open.identity == identity) {
      const Open& current = chain_.back();
      const bool direct = current.identity == identity;
      return fail(Error::response_file_loop(path, direct ? std::string_view() : current.path));
    }
  }
  if (depth > Command::kResponseFileDepth)
    return fail(Error::response_file_too_deep(path, Command::kResponseFileDepth));
  std::span<char> text;
  if (!read_whole(file, path, text)) return false;
  std::vector<std::string_view> words;
  if (const std::size_t line = split_response_text(text, words); line != 0)
    return fail(Error::response_file_open_quote(path, line));
  chain_.push_back(Open{identity, path});
  if (!add(words, depth)) return false;
  chain_.pop_back();
  return true;
}

bool Expansion::read_whole(const platform::InputFile& file, std::string_view path,
                           std::span<char>& text) {
  // Into a string first: the size a stat gives is only a hint (a pipe has none), and the
  // arena keeps only what was read.
  std::string bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t had = bytes.size();
    if (had > kResponseFileMaxBytes) return unreadable(path, EFBIG);
    bytes.resize(had + kChunk);
    int error = 0;
    const std::ptrdiff_t n = file.read(bytes.data() + had, kChunk, error);
    if (n < 0) return unreadable(path, error);
    bytes.resize(had + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  char* kept = arena_.allocate<char>(bytes.size());
  if (!bytes.empty()) std::memcpy(kept, bytes.data(), bytes.size());
  text = std::span<char>(kept, bytes.size());
  return true;
}

}  // namespace

vesk::expected<std::span<const std::string_view>, Error> expand_response_files(
    Arena& arena, std::span<const std::string_view> words) {
  if (!names_response_file(words)) return words;
  Expansion expansion(arena);
  if (!expansion.add(words, 0)) return vesk::unexpected<Error>(expansion.take_error());
  return expansion.result();
}

std::size_t split_response_text(std::span<char> text, std::vector<std::string_view>& words) {
  // Each word is written over its own spelling: `out` never passes `in`.
  char* in = text.data();
  char* const end = in + text.size();
  std::size_t line = 1;
  bool line_start = true;
  // A backslash before a line end (LF or CRLF) continues the line: both are dropped.
  const auto continues = [&](const char* at) {
    if (at < end && *at == '\n') return 1;
    if (at + 1 < end && at[0] == '\r' && at[1] == '\n') return 2;
    return 0;
  };
  for (;;) {
    while (in < end && is_blank(*in)) {
      if (*in == '\n') {
        ++line;
        line_start = true;
      }
      ++in;
    }
    if (in == end) return 0;
    if (line_start && *in == '#') {
      while (in < end && *in != '\n') ++in;
      continue;
    }
    line_start = false;
    char* const start = in;
    char* out = in;
    bool quoted = false;  // '' and "" make a word though they hold nothing
    while (in < end && !is_blank(*in)) {
      const char c = *in++;
      if (c == '\\') {
        if (in == end) {
          *out++ = c;  // nothing left to escape: the backslash is itself
        } else if (const int skip = continues(in); skip != 0) {
          in += skip;
          ++line;
        } else {
          *out++ = *in++;
        }
      } else if (c == '\'') {
        const std::size_t opened = line;
        while (in < end && *in != '\'') {
          if (*in == '\n') ++line;
          *out++ = *in++;
        }
        if (in == end) return opened;
        ++in;
        quoted = true;
      } else if (c == '"') {
        const std::size_t opened = line;
        while (in < end && *in != '"') {
          if (*in == '\\' && in + 1 < end) {
            if (in[1] == '"' || in[1] == '\\') {
              *out++ = in[1];
              in += 2;
              continue;
            }
            if (const int skip = continues(in + 1); skip != 0) {
              in += 1 + skip;
              ++line;
              continue;
            }
          }
          if (*in == '\n') ++line;
          *out++ = *in++;
        }
        if (in == end) return opened;
        ++in;
        quoted = true;
      } else {
        *out++ = c;
      }
    }
    if (out != start || quoted) words.emplace_back(start, static_cast<std::size_t>(out - start));
  }
}

}  // namespace vesk::cmdline::detail
