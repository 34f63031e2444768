# SPDX-License-Identifier: MIT
# Regenerates the Unicode tables from the data into OUTPUT and fails, saying how to
# update them, when they differ from the committed COMMITTED.
execute_process(COMMAND ${TABLEGEN} ${DATA_DIR}/UnicodeData.txt
                        ${DATA_DIR}/DerivedCoreProperties.txt ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vesk_unicode_tablegen failed (${status})")
endif()
file(READ ${COMMITTED} committed)
file(READ ${OUTPUT} generated)
if(NOT committed STREQUAL generated)
  message(FATAL_ERROR "${COMMITTED} is not what the Unicode data in ${DATA_DIR} gives; "
                      "regenerate it with: cmake --build build --target vesk_unicode_tables_update")
endif()
