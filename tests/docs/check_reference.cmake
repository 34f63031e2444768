# Fails, saying how to regenerate it, when the committed reference COMMITTED is not what
# VESK_DOCS prints for the grammar as it stands.
execute_process(COMMAND ${VESK_DOCS} markdown OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vesk-docs markdown failed (${status})")
endif()
file(READ ${COMMITTED} committed)
if(NOT committed STREQUAL generated)
  message(FATAL_ERROR "${COMMITTED} is not what the grammar gives; regenerate it with: "
                      "cmake --build ${BUILD_DIR} --target vesk_reference_update")
endif()
