# SPDX-License-Identifier: MIT
# Fails, saying how to regenerate it, when the committed file COMMITTED is not what
# `VESK_DOCS SUBCOMMAND` (markdown by default) prints for the grammar as it stands.
if(NOT DEFINED SUBCOMMAND)
  set(SUBCOMMAND markdown)
  set(UPDATE_TARGET vesk_reference_update)
endif()
execute_process(COMMAND ${VESK_DOCS} ${SUBCOMMAND} OUTPUT_VARIABLE generated
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vesk-docs ${SUBCOMMAND} failed (${status})")
endif()
file(READ ${COMMITTED} committed)
if(NOT committed STREQUAL generated)
  message(FATAL_ERROR "${COMMITTED} is not what the grammar gives; regenerate it with: "
                      "cmake --build ${BUILD_DIR} --target ${UPDATE_TARGET}")
endif()
