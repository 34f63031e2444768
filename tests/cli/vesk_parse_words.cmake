# SPDX-License-Identifier: MIT
# Runs vesk-parse (PROGRAM: a list, an emulator first in a cross build) with words of
# accented and CJK characters, and with one that fails, and compares what it prints and
# its status whole. Windows writes line ends as CRLF: taken as LF.
#   cmake -DPROGRAM=<program> -P vesk_parse_words.cmake

function(expect words status out err)
  execute_process(COMMAND ${PROGRAM} ${words}
                  RESULT_VARIABLE got_status OUTPUT_VARIABLE got_out ERROR_VARIABLE got_err)
  string(REPLACE "\r\n" "\n" got_out "${got_out}")
  string(REPLACE "\r\n" "\n" got_err "${got_err}")
  if(NOT got_status STREQUAL status OR NOT got_out STREQUAL out OR NOT got_err STREQUAL err)
    message(FATAL_ERROR "vesk-parse ${words}:\n"
                        "status ${got_status} (expected ${status})\n"
                        "stdout [${got_out}] (expected [${out}])\n"
                        "stderr [${got_err}] (expected [${err}])")
  endif()
endfunction()

expect("ring;x;日本語" 0 "Ring { target: \"x\", from: Some(\"日本語\") }\n" "")
expect("ring;café" 0 "Ring { target: \"café\", from: None }\n" "")
expect("sned;ü" 2 ""
       "error: unrecognized subcommand 'sned'\n\n  tip: a similar subcommand exists: 'send'\n\nUsage: vesk-parse [COMMAND]\n\nFor more information, try '--help'.\n")
