// SPDX-License-Identifier: MIT
// File: cmdline/complete/completion_scripts.cpp
//
// The registration script of each shell: a small fixed adaptor that hands the words of
// the line to the program and gives the shell what it answers. The program's name, the
// function's name and the variable are filled in; the caller has checked that they
// hold only characters that mean nothing to a shell.
#include "complete/completion_scripts.h"

#include <string>

#include "docs/text_forms.h"

namespace vesk::cmdline::detail {
namespace {

// @PROGRAM@: the program's name; @FUNCTION@: a shell function name made from it;
// @VARIABLE@: the environment variable that switches the program to answering.

constexpr std::string_view kBash =
    R"script(# bash completion for @PROGRAM@: the program answers each Tab itself.
# Load it with:  source <(@VARIABLE@=bash @PROGRAM@)
@FUNCTION@() {
    # The words as typed, with '=' and ':' joined back to their neighbours: bash splits
    # the line at them (COMP_WORDBREAKS), the program reads them as part of one word.
    local -a words=() answer=() files=()
    local cword=0 i word rest=$COMP_LINE glued
    for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
        word=${COMP_WORDS[i]}
        glued=0
        if [[ $rest == [[:space:]]* ]]; then
            rest=${rest#"${rest%%[![:space:]]*}"}
        elif ((i > 0)); then
            glued=1
        fi
        rest=${rest#"$word"}
        if ((glued)) && [[ $word == [=:]* || ${words[-1]} == *[=:] ]]; then
            words[-1]+=$word
        else
            words+=("$word")
        fi
        ((i == COMP_CWORD)) && cword=$((${#words[@]} - 1))
    done
    local program=${words[0]}
    [[ $program == "~/"* ]] && program=$HOME/${program:2}
    mapfile -t answer < <(@VARIABLE@=bash "$program" "$((cword - 1))" "${words[@]:1}" 2>/dev/null)
    COMPREPLY=()
    ((${#answer[@]} > 0)) || return 0

    # The program writes each candidate for the quote the word stands in; bash replaces
    # only the part after the last '=' or ':' it split at (none inside quotes).
    local cur=${words[cword]} breaks=${COMP_WORDBREAKS//[!=:]/} head="" candidate quoted
    [[ -n $breaks && $cur != *[\'\"\\]* ]] && head=${cur%"${cur##*[$breaks]}"}
    for candidate in "${answer[@]:1}"; do
        COMPREPLY+=("${candidate#"$head"}")
    done

    # "files<TAB>NAME[<TAB>HEAD]": file names too, for NAME without its quoting, which
    # follows HEAD ("--out=") in the word.
    if [[ ${answer[0]} == files$'\t'* ]]; then
        local fields=${answer[0]#files$'\t'} fhead="" name full
        name=${fields%%$'\t'*}
        [[ $fields == *$'\t'* ]] && fhead=${fields#*$'\t'}
        mapfile -t files < <(compgen -f -- "$name")
        if ((${#COMPREPLY[@]} == 0)) && [[ $fhead == "$head" ]]; then
            # Only file names, and bash replaces just the name: it quotes them and marks
            # folders itself.
            compopt -o filenames 2>/dev/null
            COMPREPLY=("${files[@]}")
        elif [[ $cur != *[\'\"\\]* ]]; then
            # Quoted here, past the part bash does not replace; a folder marked with '/'.
            for candidate in "${files[@]}"; do
                full=$fhead$candidate
                printf -v quoted '%q' "${full#"$head"}"
                [[ -d $candidate ]] && quoted+=/
                COMPREPLY+=("$quoted")
            done
            [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
        fi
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
    local -a answer candidates displays
    # (Q) takes the quoting off each word as typed without running anything in it.
    local program=${(Q)words[1]}
    [[ $program == "~/"* ]] && program=$HOME/${program:2}
    # The word being completed as zsh reads it inside any open quote: PREFIX and SUFFIX.
    local -a line=("${(@Q)words[2,CURRENT-1]}" "$PREFIX$SUFFIX")
    answer=("${(@f)$(@VARIABLE@=zsh "$program" $((CURRENT - 2)) "${line[@]}" 2>/dev/null)}")
    # Each candidate is "word<TAB>description" or the word alone. One unsorted group
    # with a display line each keeps the program's order; the descriptions line up.
    local entry ret=1
    integer width=0
    for entry in "${(@)answer[2,-1]}"; do
        candidates+=("${entry%%$'\t'*}")
        [[ $entry == *$'\t'* ]] && (( ${#candidates[-1]} > width )) && width=${#candidates[-1]}
    done
    if (( ${#candidates} )); then
        if (( width )); then
            for entry in "${(@)answer[2,-1]}"; do
                if [[ $entry == *$'\t'* ]]; then
                    displays+=("${(r:width:)${entry%%$'\t'*}} -- ${entry#*$'\t'}")
                else
                    displays+=("${entry}")
                fi
            done
            compadd -V @FUNCTION@ -l -d displays -a candidates && ret=0
        else
            compadd -V @FUNCTION@ -a candidates && ret=0
        fi
    fi
    # "files[<TAB>HEAD]": file names after HEAD ("--out="), which stays as typed.
    if [[ ${answer[1]} == files(|$'\t'*) ]]; then
        [[ ${answer[1]} == *$'\t'* ]] && compset -P "${(b)answer[1]#*$'\t'}"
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

// Once the program's own name is erased from words, the count of those left is the zero-based
// index of the current word: for "prog add --x" the call passes 1, add, --x. A failed call ends
// the function with no candidates. fish itself splits "word<TAB>description", so the lines after
// the directive are printed unchanged. string sub counts from 1, hence the + 1: after the head
// "--out=", 6 characters long, the file name starts at 7, and with no head it starts at 1.
// Registering with -f keeps fish's own file names out, so paths appear only on the "files"
// directive; -k keeps the program's order.
constexpr std::string_view kFish =
    R"script(# fish completion for @PROGRAM@: the program answers each Tab itself.
# Load it with:  @VARIABLE@=fish @PROGRAM@ | source
function @FUNCTION@
    set -l words (commandline -opc)
    set -l program (string replace -r '^~/' "$HOME/" -- $words[1])
    set -e words[1]
    # The earlier words come unescaped; the current one is taken as typed, so unescape it.
    set -l current (commandline -ct)
    set -l plain (string unescape -- $current); or set plain $current
    set -l answer (env @VARIABLE@=fish $program (count $words) $words $plain 2>/dev/null)
    or return
    # "files[<TAB>HEAD]": file names after HEAD ("--out="), which stays as typed.
    set -l directive (string split \t -- $answer[1])
    set -e answer[1]
    string join \n -- $answer
    if test "$directive[1]" = files
        set -l head $directive[2]
        set -l name (string sub -s (math (string length -- "$head") + 1) -- "$plain")
        for path in (__fish_complete_path "$name")
            printf '%s%s\n' "$head" $path
        end
    end
end
complete -c @PROGRAM@ -f -k -a '(@FUNCTION@)'
)script";

// Edits text in place, left to right. The from string must not be empty, since an empty one
// matches at every position and the loop would not end. The to view must not point into text,
// because a replacement can move or reallocate its characters.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Resume behind the inserted text, so a replacement that contains the search string is not
    // expanded again. With a match at 10 and 7 characters inserted, the next search starts at 17.
    at += to.size();
  }
}

}  // namespace

// Builds the whole script in memory and returns it. Both names go in exactly as given, with no
// quoting or escaping added here, so they must already be fit for every place the templates use
// them, including inside zsh and bash words.
std::string completion_script_text(Shell shell, std::string_view program,
                                   std::string_view variable) {
  // The leading underscore also keeps the name from starting with a digit: "2do" becomes
  // "_2do_complete".
  std::string function = "_";
  for (const char c : program) {
    // Characters such as '-' or '.' may stand in a program's name but become '_' here: "my-tool"
    // gives "_my_tool_complete". The zsh script uses this result only as its candidate group's
    // name; its function is named from the unchanged program name.
    function += is_ascii_alnum(c) ? c : '_';
  }
  function += "_complete";

  // The templates are constants, so the chosen one is copied before it is filled in. Any value
  // other than Bash and Zsh gets the fish script, so a new shell needs its own branch here.
  std::string text(shell == Shell::Bash ? kBash : shell == Shell::Zsh ? kZsh : kFish);
  // Each later pass also scans what earlier passes inserted. The function name holds only letters,
  // digits and underscores, so it cannot bring in another @...@ marker.
  replace_all(text, "@FUNCTION@", function);
  replace_all(text, "@PROGRAM@", program);
  replace_all(text, "@VARIABLE@", variable);
  return text;
}

}  // namespace vesk::cmdline::detail
