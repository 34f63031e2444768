// File: cmdline/completion_scripts.cpp
//
// The registration script of each shell: a small fixed adaptor that hands the words of
// the line to the program and gives the shell what it answers. The program's name, the
// function's name and the variable are filled in; the caller has checked that they
// hold only characters that mean nothing to a shell.
#include "detail/completion_scripts.h"

#include <string>

namespace cmdline::detail {
namespace {

// @PROGRAM@: the program's name; @FUNCTION@: a shell function name made from it;
// @VARIABLE@: the environment variable that switches the program to answering.

constexpr std::string_view kBash =
    R"script(# bash completion for @PROGRAM@: the program answers each Tab itself.
# Load it with:  source <(@VARIABLE@=bash @PROGRAM@)
@FUNCTION@() {
    local cur cword
    local -a words
    if declare -F _get_comp_words_by_ref >/dev/null 2>&1; then
        # bash-completion keeps "--name=value" and "a:b" one word, as the program reads them.
        _get_comp_words_by_ref -n =: cur words cword
    else
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        cur=${COMP_WORDS[COMP_CWORD]}
    fi
    local program=${words[0]}
    [[ $program == "~/"* ]] && program=$HOME/${program:2}
    local -a answer
    mapfile -t answer < <(@VARIABLE@=bash "$program" "$((cword - 1))" "${words[@]:1}" 2>/dev/null)
    COMPREPLY=()
    (( ${#answer[@]} > 0 )) || return 0
    if [[ ${answer[0]} == files ]]; then
        # With file names on, bash quotes every candidate itself.
        compopt -o filenames 2>/dev/null
        COMPREPLY=("${answer[@]:1}")
        local -a files
        mapfile -t files < <(compgen -f -- "$cur")
        COMPREPLY+=("${files[@]}")
    else
        local candidate quoted
        for candidate in "${answer[@]:1}"; do
            printf -v quoted '%q' "$candidate"
            COMPREPLY+=("$quoted")
        done
    fi
    if declare -F __ltrim_colon_completions >/dev/null 2>&1; then
        __ltrim_colon_completions "$cur"
    fi
    return 0
}
complete -o nosort -F @FUNCTION@ @PROGRAM@
)script";

constexpr std::string_view kZsh = R"script(#compdef @PROGRAM@
# zsh completion for @PROGRAM@: the program answers each Tab itself.
# Load it with:  source <(@VARIABLE@=zsh @PROGRAM@)   (after compinit),
# or save it as _@PROGRAM@ in a folder of $fpath.
_@PROGRAM@() {
    local -a answer candidates
    # (Q) takes the quoting off each word as typed without running anything in it.
    local program=${(Q)words[1]}
    [[ $program == "~/"* ]] && program=$HOME/${program:2}
    answer=("${(@f)$(@VARIABLE@=zsh "$program" $((CURRENT - 2)) "${(@Q)words[2,-1]}" 2>/dev/null)}")
    candidates=("${(@)answer[2,-1]}")
    local ret=1
    if (( ${#candidates} )); then
        _describe -V -t values @PROGRAM@ candidates && ret=0
    fi
    if [[ ${answer[1]} == files ]]; then
        _files && ret=0
    fi
    return ret
}
if [[ ${funcstack[1]} == _@PROGRAM@ ]]; then
    _@PROGRAM@ "$@"
else
    compdef _@PROGRAM@ @PROGRAM@
fi
)script";

constexpr std::string_view kFish =
    R"script(# fish completion for @PROGRAM@: the program answers each Tab itself.
# Load it with:  @VARIABLE@=fish @PROGRAM@ | source
function @FUNCTION@
    set -l words (commandline -opc)
    set -l program (string replace -r '^~/' "$HOME/" -- $words[1])
    set -e words[1]
    set -l current (commandline -ct)
    set -l answer (env @VARIABLE@=fish $program (count $words) $words $current 2>/dev/null)
    or return
    set -l directive $answer[1]
    set -e answer[1]
    string join \n -- $answer
    if test "$directive" = files
        __fish_complete_path $current
    end
end
complete -c @PROGRAM@ -f -k -a '(@FUNCTION@)'
)script";

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

}  // namespace

std::string completion_script_text(Shell shell, std::string_view program,
                                   std::string_view variable) {
  std::string function = "_";
  for (const char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    function += plain ? c : '_';
  }
  function += "_complete";

  std::string text(shell == Shell::Bash ? kBash : shell == Shell::Zsh ? kZsh : kFish);
  replace_all(text, "@FUNCTION@", function);
  replace_all(text, "@PROGRAM@", program);
  replace_all(text, "@VARIABLE@", variable);
  return text;
}

}  // namespace cmdline::detail
