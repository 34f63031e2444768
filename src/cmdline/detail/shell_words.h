// File: cmdline/detail/shell_words.h
//
// A word of a bash command line as the shell would pass it to the program: its quoting
// taken off, nothing expanded. The bash adaptor sends the words as typed, quotes and all.
#pragma once

#include <string>
#include <string_view>

namespace cmdline::detail {

// Takes off backslashes, '...', "..." and $'...' quoting; a quote still open at the end
// (the word being typed) runs to the end. "$HOME", "~" and globs stay as they are.
std::string bash_unquote(std::string_view word);

}  // namespace cmdline::detail
