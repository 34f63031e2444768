# SPDX-License-Identifier: MIT
# cmake -DOUTPUT=<file> "-DCOMMAND=<program>;<arg>..." [-DENV=NAME=value] -P WriteCommandOutput.cmake
#
# Runs COMMAND (with the variable ENV set for it, if given) and writes what it prints on
# standard output to OUTPUT, only when it succeeds: a failed run leaves OUTPUT as it was.
if(DEFINED ENV)
  string(FIND "${ENV}" "=" equals)
  string(SUBSTRING "${ENV}" 0 ${equals} name)
  math(EXPR after "${equals} + 1")
  string(SUBSTRING "${ENV}" ${after} -1 value)
  set(ENV{${name}} "${value}")
endif()
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "'${COMMAND}' failed (${status}); ${OUTPUT} is left as it was")
endif()
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
