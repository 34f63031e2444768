// SPDX-License-Identifier: MIT
// File: cmdline/complete/shell_words.h
//
// A word of a bash command line as the shell would pass it to the program (its quoting
// taken off, nothing expanded), and a candidate written back in a form bash inserts as
// that one word. The bash adaptor sends the words as typed, quotes and all.
#pragma once

#include <string>
#include <string_view>

namespace vesk::cmdline::detail {

// How a word being typed ends: outside any quote, or inside one still open.
struct OpenQuote {
  char quote = '\0';        // '\0', '\'', '"', or '$' for $'...'
  bool opens_word = false;  // the open quote is the word's first character
};

struct BashWord {
  std::string text;  // the word as the program would get it
  OpenQuote open;    // where the word stands at its end
};

// Takes off backslashes, '...', "..." and $'...' quoting; a quote still open at the end
// (the word being typed) runs to the end. "$HOME", "~" and globs stay as they are.
BashWord bash_unquote(std::string_view word);

// Appends `candidate` as text for readline to insert in place of a word that ends as
// `open` says: backslash-escaped outside quotes, or fitted to the quote readline keeps
// open (and closes). Appends nothing and returns false when no safe form is known:
// inside a quote that does not begin the word, inside $'...', or a '!' inside "..."
// (history expansion).
bool append_bash_insertion(std::string& out, std::string_view candidate, OpenQuote open);

}  // namespace vesk::cmdline::detail
