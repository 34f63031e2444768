# SPDX-License-Identifier: MIT
# cmake -DSOURCE=<this folder> -DBINARY=<scratch folder> -DVESK_CMAKE_DIR=<cmake/> -P check.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" "-DVESK_CMAKE_DIR=${VESK_CMAKE_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the project on the old names did not configure:\n${out}\n${err}")
endif()
# CMake wraps its warnings to the terminal's width.
string(REGEX REPLACE "[ \n]+" " " err_flat "${err}")
foreach(name relative_source_paths prefix_map_flag discover_cases)
  if(NOT err_flat MATCHES "harness_${name}\\(\\) is deprecated: use vesk_${name}\\(\\)")
    message(FATAL_ERROR "harness_${name} said nothing of its deprecation:\n${err}")
  endif()
endforeach()
if(NOT EXISTS "${BINARY}/user_tests_cases.cmake")
  message(FATAL_ERROR "harness_discover_cases wrote no discovery script")
endif()
file(READ "${BINARY}/user_tests_cases.cmake" script)
if(NOT script MATCHES "--show-output" OR NOT script MATCHES "TIMEOUT")
  message(FATAL_ERROR "the arguments did not reach vesk_discover_cases:\n${script}")
endif()
